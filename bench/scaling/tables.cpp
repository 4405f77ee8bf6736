// The table loader ("Reload database", the server's table transfer, the batch simulation's tables) against
// wide tables of cut lines and far full lines, and Mirrel's tables against table changes that name far
// records.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/scaling/scaling.h"
#include "calc/context/multi_var_table.h"
#include "calc/language/text_functions.h"
#include "calc/tables/var_table_cursor.h"
#include "client/document/client_tables.h"
#include "client/screen/boxes/selection_rows.h"
#include "foundation/app/random.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "messaging/events/treatment_events.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

std::string Header(int columns) {
    std::string header = "t";
    for (int column = 0; column < columns; ++column) {
        header += fmt::format("\tv{}", column);
    }
    return header + "\n";
}

std::string FullLine(int columns) {
    std::string line = "t";
    for (int column = 0; column < columns; ++column) {
        line += "\t1";
    }
    return line + "\n";
}

// A third of the bytes for the header and the full line, the rest for lines cut after their first cell.
std::string WideTableWithFullLineLast(std::size_t bytes) {
    const int columns = static_cast<int>(bytes / 3 / 9);
    std::string text = Header(columns);
    while (text.size() < bytes - 2 * static_cast<std::size_t>(columns)) {
        text += "t\t2\n";
    }
    return text + FullLine(columns);
}

// Full lines of a hundred columns, each far behind the last after a run of empty lines of one cell.
std::string FarFullLines(std::size_t bytes) {
    constexpr int kColumns = 100;
    std::string text = Header(kColumns);
    while (text.size() < bytes) {
        for (int line = 0; line < 300; ++line) {
            text += "t\t\n";
        }
        text += FullLine(kColumns);
    }
    return text;
}

void Load(const std::string& input) {
    const test::TestApp app;
    CMultiVarTable context;
    MemorySource source(input);
    LineReader file(source);
    while (context.LoadTable(file, {})) {
    }
}

// One table change to a message, each naming a record a million behind the table's end, as 146 bytes
// would on the wire.
std::string FarRecordMessages(std::size_t bytes) {
    std::string text;
    for (std::size_t message = 1; text.size() < bytes; ++message) {
        text += fmt::format("{:<145}\n", message * CMultiVarTable::kMaxRecordGap);
    }
    return text;
}

// Records named one after another, one message each.
std::string NextRecordMessages(std::size_t bytes) {
    std::string text;
    for (std::size_t message = 0; text.size() < bytes; ++message) {
        text += fmt::format("{:<145}\n", message);
    }
    return text;
}

void ApplyToMirrelsTables(const std::string& input) {
    test::TestApp app;
    RandomGenerator random(1);
    ClientTables tables(ClockAndGenerator{app.world.Outside().clock, random});
    CVarTable values;
    values.AddVariable("P", CValueReal(1));
    values.AddRecord();
    for (const std::string_view line : Split(input, '\n')) {
        if (const std::optional<double> record = ParseNumber(Trim(line))) {
            CDBModification modification{
                .table = "big", .recordNrs = {static_cast<int>(*record)}, .values = values};
            tables.Apply(std::vector{std::move(modification)}, 0);
        }
    }
}

// A table of the most records that a stored table without variables may have, to a line of 146 bytes as
// a message that sends it would about take, each time shown in a sorted list with its rows.
std::string RecordsWithoutVariables(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += fmt::format("{:<145}\n", 10'000'000);
    }
    return text;
}

// One table, so that what the lines cost is the lists' alone.
void ListRecordsWithoutVariables(const std::string& input) {
    const ExpressionText kCell("2 * 3");
    test::TestApp app;
    RandomGenerator random(1);
    CMultiVarTable context;
    context.SetClockAndGenerator(ClockAndGenerator{app.world.Outside().clock, random});
    CVarTable& table = context.CreateTable("t");
    for (const std::string_view line : Split(input, '\n')) {
        if (const std::optional<double> records = ParseNumber(Trim(line))) {
            table.SetRecordCount(static_cast<int>(*records));
            CVarTableCursor cursor("t", "1 < 2", "-1");
            cursor.Refresh(context);
        }
    }
}

const bool registered = AddScalingCases({
    {"Reload database, wide table with cut lines and a full line last", WideTableWithFullLineLast, Load},
    {"Reload database, full lines far behind cut ones", FarFullLines, Load},
    {"Mirrel's tables, table changes that name far records", FarRecordMessages, ApplyToMirrelsTables},
    {"Mirrel's tables, many table changes of the next record", NextRecordMessages, ApplyToMirrelsTables},
    {"Mirrel's sorted lists, tables of many records without variables", RecordsWithoutVariables,
     ListRecordsWithoutVariables},
});

}  // namespace
}  // namespace murvel::bench
