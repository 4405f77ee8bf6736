// Feeds damaged files of an earlier session to the reader that "Reload database" goes on from: the database
// file and the tables file that it names, which are merged. The input holds both, the database file first,
// separated by a form feed; without one there is no tables file.
//
// Each run writes files, so keep them in memory:
//     TMPDIR=/dev/shm scripts/fuzz saved_session_fuzzer 300
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/io/paths.h"
#include "server/recovery/saved_session.h"
#include "tests/fuzz/memory_budget.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app.h"

namespace murvel::test {
namespace {

struct Setup : TestApp {
    TempFolder folder;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

void Exercise(std::string_view input) {
    const TempFolder& folder = TheSetup().folder;
    const MemoryBudget budget(input.size());
    const std::size_t separator = input.find('\f');
    std::string database = "\r\n";
    if (separator != std::string_view::npos) {
        database.insert(0, PathToUtf8(folder.Write("old.xls", input.substr(separator + 1))));
    }
    database += input.substr(0, separator);
    ReadSavedSession(folder.Write("@db.txt", database), {TheSetup().world.loop, TheSetup().app.Random()});
    TheSetup().TakeMessages();
}

}  // namespace
}  // namespace murvel::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    murvel::test::Exercise({reinterpret_cast<const char*>(data), size});
    return 0;
}
