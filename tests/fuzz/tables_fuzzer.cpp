// Reads any bytes as a stored context, as a change list and as a data file, then uses what was accepted. What
// it holds at once must follow the input's size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "foundation/io/text_stream.h"
#include "foundation/objects/archive.h"
#include "tests/calc/support/table_notation.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/fuzz/memory_budget.h"
#include "tests/support/test_app.h"

namespace murvel {
namespace {

constexpr char kTables[] = "t: a s x[1] x[2] | 1 'text' 2 3 | 4 '' 5 6";

template <typename T>
bool Load(T& object, std::string_view bytes) {
    try {
        LoadFromBytes(bytes, [&](CVersionArchive& archive) { object.Serialize(archive); });
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

std::string Store(CMultiVarTable& context) {
    return StoreToBytes([&](CVersionArchive& archive) { context.Serialize(archive); });
}

// The stored form holds every cell of a table, as peers read it, so a data file of a header of n / 64 columns
// and n / 4 lines cut after their first cell stores n² / 256 cells of at least 12 bytes each. Its bytes, the
// table loaded from them and the bytes stored again may take this much memory for each cell at once.
constexpr std::int64_t kHeldPerStoredCell = 160;

// Whether the input's memory budget can hold the context's stored form and its copies.
bool FitsStoredForm(const CMultiVarTable& context, std::size_t inputSize) {
    std::int64_t cells = 0;
    for (int index = 0; index < context.GetTableCount(); ++index) {
        const CVarTable& table = context.GetTable(index);
        cells += std::int64_t{table.GetVariableCount()} * table.GetRecordCount();
    }
    return cells * kHeldPerStoredCell <= test::MemoryBudget::Limit(inputSize) / 2;
}

// Whatever state a context has reached, a peer must be able to read it: it is tried with each context whose
// stored form the input's budget can hold.
void RequireRoundTrip(CMultiVarTable& context, std::size_t inputSize) {
    if (!FitsStoredForm(context, inputSize)) {
        return;
    }
    const std::string bytes = Store(context);
    CMultiVarTable loaded;
    if (!Load(loaded, bytes) || Store(loaded) != bytes) {
        std::abort();
    }
}

void UseAsContext(std::string_view bytes) {
    CMultiVarTable received;
    if (!Load(received, bytes)) {
        return;
    }
    RequireRoundTrip(received, bytes.size());
    received.SetArrayElement("x", received.GetNumber("a"), CValueReal(1));

    CMultiVarTable context = test::MakeContext(kTables, "t:1");
    for (int index = 0; index < received.GetTableCount(); ++index) {
        context.CopyRecordIntoScope(received.GetTable(index), 0);
    }
    context.CopyDeclaredFrom(CMultiVarTable(context), received);
    RequireRoundTrip(context, bytes.size());
}

void UseAsChanges(std::string_view bytes) {
    QIVDBModificationArray changes;
    if (!Load(changes, bytes)) {
        return;
    }
    CMultiVarTable context = test::MakeContext(kTables);
    QIVDBTrialer trial(context);
    context.ApplyModifications(changes);
    trial.Commit();
    context.ApplyModifications(changes);
    RequireRoundTrip(context, bytes.size());
}

void UseAsDataFile(std::string_view bytes, const LoadOptions& options) {
    MemorySource source(bytes);
    LineReader file(source);
    CMultiVarTable context = test::MakeContext(kTables);
    while (context.LoadTable(file, options)) {
    }
    RequireRoundTrip(context, bytes.size());
}

// A header of many columns, with lines cut after their first cell and one whole line at the end.
std::string WideAndCut(std::size_t size) {
    const std::size_t columns = size / 64;
    std::string header = "w";
    std::string whole = "w";
    for (std::size_t column = 0; column < columns; ++column) {
        header += "\tv" + std::to_string(column);
        whole += "\t1";
    }
    return test::Repeated(header + '\n', "w\t2\n", size - whole.size()) + whole + '\n';
}

std::string SmallTables(std::size_t size) {
    std::string file;
    for (int table = 0; file.size() < size; ++table) {
        const std::string name = fmt::format("s{}", table);
        file += name + "\ta\n" + name + "\t1\n";
    }
    return file;
}

// The same shapes as they travel: a stored context, and a change list of long names in many rows.
std::string StoredContext(std::string_view dataFile) {
    MemorySource source(dataFile);
    LineReader file(source);
    CMultiVarTable context;
    while (context.LoadTable(file)) {
    }
    return Store(context);
}

std::string Changes(std::size_t size) {
    const std::string table(1000, 't');
    const std::string variable(1000, 'v');
    const auto stored = [&](int rows) {
        QIVDBModificationArray changes;
        for (int record = 0; record < rows; ++record) {
            changes.push_back({table, variable, record, CValueReal(record)});
        }
        return StoreToBytes([&](CVersionArchive& archive) { changes.Serialize(archive); });
    };
    const std::size_t row = stored(2).size() - stored(1).size();
    return stored(static_cast<int>(std::max<std::size_t>(1, size / row)));
}

std::vector<test::Seed> LongSeeds() {
    const test::TestApp testApp;
    std::vector<test::Seed> seeds;
    test::AddSized(seeds, "wide_and_cut", WideAndCut);
    test::AddSized(seeds, "small_tables", SmallTables);
    test::AddSized(seeds, "stored_wide",
                   [](std::size_t size) { return StoredContext(WideAndCut(size / 4)); });
    test::AddSized(seeds, "stored_small_tables",
                   [](std::size_t size) { return StoredContext(SmallTables(size / 4)); });
    test::AddSized(seeds, "changes", Changes);
    return seeds;
}

}  // namespace
}  // namespace murvel

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked(murvel::LongSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static murvel::test::TestApp testApp;
    const murvel::test::MemoryBudget budget(size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    murvel::UseAsContext(bytes);
    murvel::UseAsChanges(bytes);
    murvel::UseAsDataFile(bytes, {.append = true});
    murvel::UseAsDataFile(bytes, {.leadingColumns = true, .keepOld = true});
    testApp.TakeMessages();
    return 0;
}
