// Readers that load many tables or blocks into a context: "Reload database", the treatment's table loader and
// the simulation's initial tables.
#include <cstddef>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "bench/scaling/scaling.h"
#include "calc/context/multi_var_table.h"
#include "foundation/io/byte_stream.h"
#include "foundation/io/text_stream.h"
#include "messaging/event_handler.h"
#include "server/recovery/saved_session.h"
#include "server/tables/session_tables.h"
#include "server/window_refresh.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

struct Setup : test::TestApp {
    test::TempFolder folder;
    CGEHandler handler;
    WindowRefresh windows{app, handler};
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// A block of one record: its header and its row.
std::string TinyBlock(std::string_view table, int value) {
    return fmt::format("old\t1\t{0}\tx\t\r\nold\t1\t{0}\t{1}\t\r\n", table, value);
}

// "session" with two subjects, then tables of one cell each, all of other names.
std::string ManyTinyTables(std::size_t bytes) {
    std::string text =
        "\r\nold\t1\tsession\tFinalProfit\t\r\nold\t1\tsession\t1\t\r\nold\t1\tsession\t2\t\r\n";
    for (int table = 0; text.size() < bytes; ++table) {
        text += TinyBlock(fmt::format("t{}", table), table);
    }
    return text;
}

// The same tables twice over, in the same order, so that every second block replaces one far back.
std::string RepeatedTinyTables(std::size_t bytes) {
    std::string text = ManyTinyTables(bytes / 2);
    const std::size_t blocks = (text.size() - 1) / TinyBlock("t0", 0).size();
    for (std::size_t table = 0; text.size() < bytes; table = (table + 1) % blocks) {
        text += TinyBlock(fmt::format("t{}", table), 1);
    }
    return text;
}

// Reload database: the saved session is read, and the session's tables take its tables.
void ReloadDatabase(const std::string& input) {
    Setup& setup = TheSetup();
    std::optional<SavedSession> saved =
        ReadSavedSession(setup.folder.Write("@db.txt", input), {setup.world.loop, setup.app.Random()});
    if (saved) {
        SessionTables(setup.windows).AdoptReloaded(std::move(saved->tables));
    }
    setup.TakeMessages();
}

// A treatment's table loader and the simulation's initial tables: every block into one context.
void LoadEveryBlock(const std::string& input) {
    MemorySource source(input);
    LineReader file(source);
    file.ReadLine();
    CMultiVarTable context;
    while (context.LoadTable(file, {.leadingColumns = true})) {
    }
}

const bool registered = AddScalingCases({
    {"Reload database, many tiny tables", ManyTinyTables, ReloadDatabase},
    {"Reload database, many tiny tables of repeated names", RepeatedTinyTables, ReloadDatabase},
    {"Table loader, many tiny tables", ManyTinyTables, LoadEveryBlock},
    {"Table loader, many tiny tables of repeated names", RepeatedTinyTables, LoadEveryBlock},
});

}  // namespace
}  // namespace murvel::bench
