// Feeds damaged streams to the archive reader. Whatever loads must survive cloning, storing and loading
// again, and a source that hands out the bytes in small chunks, as a socket does, must load the same. To
// cover the classes of a further layer, add its registration to Setup and its library to CMakeLists.txt.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "calc/changes/modification.h"
#include "calc/context/multi_var_table.h"
#include "foundation/io/byte_stream.h"
#include "foundation/io/text_stream.h"
#include "foundation/objects/archive.h"
#include "foundation/objects/arrays.h"
#include "foundation/objects/class_registry.h"
#include "foundation/objects/object_array.h"
#include "tests/calc/support/table_notation.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/fuzz/memory_budget.h"
#include "tests/support/test_app.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace murvel::test {
namespace {

// Has every kind of field that the foundation itself offers.
struct Sample : QIVObject {
    MURVEL_PERSISTENT("Sample")

    void Serialize(CVersionArchive& archive) override {
        archive.Text(text);
        archive.TextList(texts);
        archive.FloatArray(floats);
        archive.NumberArray(ids);
        numbers.Serialize(archive);
        grid.Serialize(archive);
        archive.ObjectArray(children);
        archive.Object(other, Nulls::Allowed);
    }

    std::string text;
    std::vector<std::string> texts;
    CFloatArray floats;
    std::vector<std::uint32_t> ids;
    CDouble2DArray numbers;
    Array2D<OwnedPtr<Sample>> grid;
    QIVObArray<Sample> children;
    OwnedPtr<QIVObject> other;
};

// Tables and changes are stored only as parts of other objects.
struct Tables : QIVObject {
    MURVEL_PERSISTENT("Tables")

    void Serialize(CVersionArchive& archive) override {
        changes.Serialize(archive);
        context.Serialize(archive);
    }

    static const CMultiVarTable& Example() {
        static const CMultiVarTable kExample =
            MakeContext("globals: n b | 2i TRUE; subjects: s x[1] x[2] | 'a' 1 2 | 'b' 3 4", "subjects:1");
        return kExample;
    }

    QIVDBModificationArray changes = {{"subjects", "x[1]", 0, MakeValue("0.5")}};
    CMultiVarTable context = Example();
};

struct Setup : TestApp {
    Setup() {
        RegisterClasses<Sample, Tables>();
        for (const std::string_view name : RegisteredClassNames()) {
            defaultRecords.push_back(ObjectToBytes(*CreateObject(name)));
        }
    }

    std::vector<std::string> defaultRecords;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// Gives any count from one byte up to a little more than the archive's buffer, as a socket may.
class ShortReadingSource : public ByteSource {
public:
    ShortReadingSource(std::string_view bytes, unsigned int seed) : m_rest(bytes), m_random(seed) {}

    std::size_t ReadSome(std::span<char> buffer) override {
        constexpr std::size_t kSmall = 16;
        const std::size_t limit = m_random() % 4 == 0 ? buffer.size() : kSmall;
        const std::size_t count = m_rest.copy(buffer.data(), 1 + m_random() % std::min(limit, buffer.size()));
        m_rest.remove_prefix(count);
        return count;
    }

private:
    std::string_view m_rest;
    std::minstd_rand m_random;
};

std::unique_ptr<QIVObject> LoadFrom(ByteSource& source) {
    try {
        CVersionArchive archive(source, kFileVersion);
        return ReadTaggedObject<QIVObject>(archive);
    } catch (const ArchiveError&) {
        return nullptr;
    }
}

std::string BytesOf(const std::unique_ptr<QIVObject>& object) {
    return object ? ObjectToBytes(*object) : std::string();
}

// The first byte picks the version, so that old layouts are reached as often as the newest.
std::unique_ptr<QIVObject> TryLoad(std::string_view input) {
    constexpr int kVersionChoices = 2 * kFileVersion;
    const auto first = static_cast<std::uint8_t>(input.front());
    const int version = std::min(first % kVersionChoices, kFileVersion);
    const std::string stream =
        StoreToBytes([&](CVersionArchive& archive) { archive.Write(version); }).append(input.substr(1));
    MemorySource whole(stream);
    std::unique_ptr<QIVObject> object = LoadFrom(whole);
    ShortReadingSource chunks(stream, static_cast<unsigned int>(input.size()) + first);
    if (BytesOf(LoadFrom(chunks)) != BytesOf(object)) {
        std::abort();
    }
    return object;
}

void Exercise(std::string_view input) {
    TheSetup().TakeMessages();
    const MemoryBudget budget(input.size());
    const std::unique_ptr<QIVObject> object = input.empty() ? nullptr : TryLoad(input);
    if (object == nullptr) {
        return;
    }
    // Loading an old layout may convert it, so only the second generation has to be stable.
    const std::string stored = ObjectToBytes(*ObjectFromBytes(ObjectToBytes(*object->Clone())));
    if (ObjectToBytes(*ObjectFromBytes(stored)) != stored) {
        std::abort();
    }
}

// Puts a well-formed record at the start, or somewhere inside while raising the count that may stand before
// it.
std::string WithRecord(std::string input, std::minstd_rand& random) {
    const std::vector<std::string>& records = TheSetup().defaultRecords;
    const std::string& record = records[random() % records.size()];
    const std::size_t place = random() % (input.size() + 1);
    if (place <= sizeof(std::int32_t)) {
        return static_cast<char>(kFileVersion) + record;
    }
    ++input[place - sizeof(std::int32_t)];
    return input.insert(place, record);
}

// Tables of a wide header and many records, and a long change list, as a record of the newest layout.
std::vector<Seed> LongSeeds() {
    TheSetup();
    std::vector<Seed> seeds;
    AddSized(seeds, "tables", [&](std::size_t size) {
        Tables tables;
        std::string file = "w";
        for (std::size_t column = 0; column < size / 256; ++column) {
            file += "\tv" + std::to_string(column);
        }
        file = Repeated(file + '\n', "w\t1\t2\n", size / 8);
        MemorySource source(file);
        LineReader lines(source);
        tables.context.LoadTable(lines);
        for (int record = 0; static_cast<std::size_t>(record) < size / 256; ++record) {
            tables.changes.push_back({"w", fmt::format("v{}", record), record, CValueReal(record)});
        }
        return static_cast<char>(kFileVersion) + ObjectToBytes(tables);
    });
    return seeds;
}

}  // namespace
}  // namespace murvel::test

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked(murvel::test::LongSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    murvel::test::Exercise({reinterpret_cast<const char*>(data), size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    constexpr unsigned int kOneRecordIn = 4;
    std::minstd_rand random(seed);
    if (random() % kOneRecordIn != 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    char* bytes = reinterpret_cast<char*>(data);
    return murvel::test::WithRecord({bytes, size}, random).copy(bytes, maxSize);
}
