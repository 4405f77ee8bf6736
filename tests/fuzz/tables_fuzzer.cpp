// Reads any bytes as a stored context, as a change list and as a data file, then uses what was accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/context/guards.h"
#include "foundation/io/text_stream.h"
#include "foundation/objects/archive.h"
#include "tests/calc/support/table_notation.h"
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

// Whatever state a context has reached, a peer must be able to read it.
void RequireRoundTrip(CMultiVarTable& context) {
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
    RequireRoundTrip(received);
    received.SetArrayElement("x", received.GetNumber("a"), CValueReal(1));

    CMultiVarTable context = test::MakeContext(kTables, "t:1");
    for (int index = 0; index < received.GetTableCount(); ++index) {
        context.CopyRecordIntoScope(received.GetTable(index), 0);
    }
    context.CopyDeclaredFrom(CMultiVarTable(context), received);
    RequireRoundTrip(context);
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
    RequireRoundTrip(context);
}

void UseAsDataFile(std::string_view bytes, const LoadOptions& options) {
    MemorySource source(bytes);
    LineReader file(source);
    CMultiVarTable context = test::MakeContext(kTables);
    while (context.LoadTable(file, options)) {
    }
    RequireRoundTrip(context);
}

}  // namespace
}  // namespace murvel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static murvel::test::TestApp testApp;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    murvel::UseAsContext(bytes);
    murvel::UseAsChanges(bytes);
    murvel::UseAsDataFile(bytes, {.append = true});
    murvel::UseAsDataFile(bytes, {.leadingColumns = true, .keepOld = true});
    testApp.TakeMessages();
    return 0;
}
