// Feeds damaged files of an earlier session to the reader that "Reload database" goes on from: the database
// file and the tables file that it names, which are merged. The input holds both, the database file first,
// separated by a form feed; without one there is no tables file.
//
// Each run writes files, so keep them in memory:
//     TMPDIR=/dev/shm scripts/fuzz saved_session_fuzzer 300
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/io/file.h"
#include "foundation/io/paths.h"
#include "server/recovery/saved_session.h"
#include "tests/fuzz/long_seeds.h"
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

// The committed seeds' database files with tables files of their blocks again and again, of a wide header and
// cut lines, and of many small tables.
std::vector<Seed> LongSeeds() {
    std::vector<Seed> seeds;
    const std::string database =
        ReadWholeFile(SourceFolder() / "tests/fuzz/seeds/saved_session_fuzzer/finished");
    const std::string_view head = std::string_view(database).substr(0, database.find('\f') + 1);
    for (const Seed& seed : CommittedSeeds("saved_session_fuzzer")) {
        const std::string_view bytes = seed.bytes;
        if (const std::size_t separator = bytes.find('\f'); separator != std::string_view::npos) {
            AddSized(seeds, seed.name, [&](std::size_t size) {
                return Repeated(bytes.substr(0, separator + 1), bytes.substr(separator + 1), size);
            });
        }
    }
    AddSized(seeds, "wide_and_cut", [&](std::size_t size) {
        std::string header = "old\t1\tsubjects";
        std::string whole = "old\t1\tsubjects";
        for (std::size_t column = 0; column < size / 64; ++column) {
            header += "\tv" + std::to_string(column);
            whole += "\t1";
        }
        return Repeated(std::string(head) + header + "\r\n", "old\t1\tsubjects\t2\r\n", size - whole.size()) +
               whole + "\r\n";
    });
    AddSized(seeds, "small_tables", [&](std::size_t size) {
        std::string file(head);
        for (int table = 0; file.size() < size; ++table) {
            const std::string block = "old\t1\ts" + std::to_string(table);
            file += block + "\ta\r\n" + block + "\t1\r\n";
        }
        return file;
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
