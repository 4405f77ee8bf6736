/*
 * Runs ExpandTimefile on tables and time files written by the tests and compares the expanded
 * table and the messages with exact texts. Pulse and Event build single rows, Expand puts the
 * header before them and runs the tool, and Column reads one column of the result back. The
 * fixture's request is the shared state: a test changes its fields before it calls Expand, which
 * uses them as they stand. Two cases also measure memory, with a meter that starts only after the
 * inputs are written. The last case calls CheckExpandRequest instead of the tool.
 */
#include "tools/expand_timefile.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "foundation/text/text.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/tools/support/tool_test.h"

namespace murvel::test {
namespace {

// Pulse and Event fill these twelve names in this order, so a column added here needs a field in
// both.
constexpr char kHeader[] =
    "TreatmentNumber|Subject|ClientName|Period|Year|Month|Day|Hour|Min|Sec|Event|Parameters";

// Treatment 1 has a practice period, which the tables number 0 and the time file 1.
constexpr char kTables[] = "S|1|globals|Period|G|V|\nS|1|globals|0|g0|hidden|\n"
                           "S|1|subjects|Period|Subject|V|\nS|1|subjects|0|1|a|\nS|1|subjects|0|2|b|\n"
                           "S|1|globals|Period|G|V|\nS|1|globals|1|g1|hidden|\n"
                           "S|1|subjects|Period|Subject|V|\nS|1|subjects|1|1|c|\nS|1|subjects|1|2|d|\n"
                           "S|2|globals|Period|G|\nS|2|globals|1|g2|\n"
                           "S|2|subjects|Period|Subject|V|\nS|2|subjects|1|1|e|\n"
                           "S|2|globals|Period|G|\nS|2|globals|2|g3|\n"
                           "S|2|subjects|Period|Subject|V|\nS|2|subjects|1|2|f|\n";

// The second is passed as text so that a test fixes its digits, as in "08.100". Date, hour and
// minute are constant, hence two pulses lie exactly as far apart as their seconds. The subject is
// 2, the one that the request selects.
std::string Pulse(int treatment, std::string_view second, int count, int period = 1) {
    return fmt::format("{}|2|pc|{}|2014|03|07|10|00|{}|triggercount|{}\n", treatment, period, second, count);
}

// dateAndTime has to bring six fields, from the year to the seconds, with separators between them.
// The closing separator leaves Parameters empty.
std::string Event(std::string_view dateAndTime, std::string_view period = "1") {
    return fmt::format("1|2|pc|{}|{}|State|\n", period, dateAndTime);
}

class ExpandTimefileTest : public LineEndTest {
protected:
    // Each call replaces the time file, so one test can try several inputs in a row.
    void Expand(const std::string& rows) {
        // The inner parentheses make a std::string first; kHeader + '\n' alone would move a char
        // pointer by ten places.
        Input(request.timeFile, kHeader + ('\n' + rows));
        ExpandTimefile(request);
    }

    // Returns one text per row, or no texts at all if the header lacks the name. A test can thus
    // tell a missing column, Texts{}, from one with empty cells. Where two columns share the name,
    // the first is read.
    Texts Column(std::string_view name) const {
        // The views in rest and names point into this copy, so it has to live as long as they do.
        // at() throws if the tool wrote no file of this name.
        const std::string output = Outputs().at("in/S_1_2_xtime.xls");
        std::string_view rest = output;
        const auto names = Split(TakeUntil(rest, '\n'), '|');
        const auto column = static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
        Texts cells;
        while (!rest.empty() && column < names.size()) {
            cells.emplace_back(Split(TakeUntil(rest, '\n'), '|').at(column));
        }
        return cells;
    }

    // The tables are written while the fixture is built, but the time file exists only once a test
    // calls Expand or Input. Members stand in the order of their declaration, as designated
    // initializers require.
    ExpandRequest request{
        .timeFile = "in/time.xls",
        .dataFile = Input("tables.xls", kTables),
        .rows = {.treatment = "1", .subject = "2", .startTreatment = "1", .startTrigger = "5"},
        .triggerStep = "2"};
};

INSTANTIATE_TEST_SUITE_P(, ExpandTimefileTest, kBothLineEnds, LineEndName);

// The first pulse sets offset 0. The one at 3.100 s comes 1.1 s after its predecessor, which does
// not fit the step of 2 s, so it gets no TC. The next, at 6.100 s, is measured from the last
// numbered pulse: 4.1 s is about two steps, hence TC 2 + 2 = 4 and 3 counts as missed. CTC at
// 3.100 s is 2 + 1.1 * 2 / 4.1 = 2.5366. The row of subject 1 is left out.
TEST_P(ExpandTimefileTest, NumbersThePulsesAndAddsEachPeriodsData) {
    Expand(Pulse(1, "05.000", 5) + "1|1|other|1|2014|03|07|10|00|06.000|State|\n" + Pulse(1, "07.000", 6) +
           Pulse(1, "08.100", 7) + Pulse(1, "11.100", 8, 2) + Event("2014|03|07|10|00|13.150", "2"));

    // The line goes through (2, 2) and (6.1, 4).
    EXPECT_EQ(Outputs(),
              (Files{{"in/S_1_2_xtime.xls",
                      fmt::format("S|{}|Offset|TC|CTC|G|V|\n", kHeader) +
                          "S|1|2|pc|1|2014|03|07|10|00|05.000|triggercount|5|0.000|||g0|b|\n"
                          "S|1|2|pc|1|2014|03|07|10|00|07.000|triggercount|6|2.000|2|2.0000|g0|b|\n"
                          "S|1|2|pc|1|2014|03|07|10|00|08.100|triggercount|7|3.100||2.5366|g0|b|\n"
                          "S|1|2|pc|2|2014|03|07|10|00|11.100|triggercount|8|6.100|4|4.0000|g1|d|\n"
                          "S|1|2|pc|2|2014|03|07|10|00|13.150|State||8.150|-|5.0000|g1|d|\n"}}));
    EXPECT_EQ(TakeMessages(), Texts{"Triggers skipped (Parameters): 7.\nTriggers missed (TC): 3.\n"});
}

// Counting starts at the pulse with parameter 5 in treatment 0, although only rows of treatment 1
// are written. Pulses 5, 6 and 7 take the numbers 1 to 3, so pulse 8 gets 4; pulse 4 lies before
// the start and does not count.
TEST_P(ExpandTimefileTest, CountsThePulsesBeforeTheFirstRowOnce) {
    request.rows.startTreatment = "0";

    Expand(Pulse(0, "01.000", 4) + Pulse(0, "03.000", 5) + Pulse(0, "05.000", 6) + Pulse(0, "07.000", 7) +
           Pulse(1, "09.000", 8));

    EXPECT_EQ(Column("TC"), Texts{"4"});
    EXPECT_EQ(Column("CTC"), Texts{}) << "one pulse makes no line";
    EXPECT_EQ(TakeMessages(), Texts{});
}

// With a step of 100 ms, gaps of 80 and 120 ms still count as one step, while 79 and 121 ms do
// not. The pulse at 00.421 is measured from 00.300, the last numbered one, not from the skipped
// 00.379. The last gap of 600 ms is six steps, so 4 becomes 10. Binary fractions of a second
// cannot hold such bounds exactly.
TEST_P(ExpandTimefileTest, ComparesGapsInWholeMilliseconds) {
    request.triggerStep = "0.1";

    Expand(Pulse(1, "00.000", 5) + Pulse(1, "00.100", 6) + Pulse(1, "00.180", 7) + Pulse(1, "00.300", 8) +
           Pulse(1, "00.379", 9) + Pulse(1, "00.421", 10) + Pulse(1, "00.900", 11));

    EXPECT_EQ(Column("TC"), (Texts{"", "2", "3", "4", "", "", "10"}));
    EXPECT_EQ(TakeMessages(),
              Texts{"Triggers skipped (Parameters): 9, 10.\nTriggers missed (TC): 5, 6, 7, 8, 9.\n"});
}

// The gap is 365 days, which is 31,536,000,000 steps of 1 ms, so the number exceeds 32 bits. The
// list of missed numbers starts at 2 and breaks off after 1001, its thousandth entry, so neither
// time nor memory grows with the gap.
TEST_P(ExpandTimefileTest, SurvivesBillionsOfMissedPulses) {
    request.triggerStep = "0.001";

    Expand(Pulse(1, "00.000", 5) + "1|2|pc|1|2015|03|07|10|00|00.000|triggercount|6\n");

    EXPECT_EQ(Column("TC"), (Texts{"", "31536000001"}));
    EXPECT_THAT(TakeMessages(), testing::ElementsAre(testing::EndsWith("1000, 1001, ....\n")));
}

TEST_P(ExpandTimefileTest, MeasuresOffsetsByDateAndTime) {
    // An empty step is a valid entry and leaves out the TC column altogether.
    request.triggerStep = "";
    Expand(Event("2014|03|07|09|59|59.9995") + Pulse(1, "05.000", 5) + Event("2014|03|07|10|01|02.5004"));
    // The first event lies 5.0005 s before the pulse and is written as -5.001, and 57.5004 s
    // becomes 57.500.
    EXPECT_EQ(Column("Offset"), (Texts{"-5.001", "0.000", "57.500"}));
    EXPECT_EQ(Column("TC"), Texts{});

    // Without a pulse the offsets count from midnight of the first row's day: 23:59:50 is 86390 s,
    // and ten seconds past the next midnight is 86410 s, not 10 s. Once a pulse is there, offsets
    // count from it, across the turn of the year as well.
    const std::string aroundMidnight = Event("2013|12|31|23|59|50.000") + Event("2014|01|01|00|00|10.000");
    Expand(aroundMidnight);
    EXPECT_EQ(Column("Offset"), (Texts{"86390.000", "86410.000"}));
    Expand(aroundMidnight + "1|2|pc|1|2014|01|01|00|00|15.000|triggercount|5\n");
    EXPECT_EQ(Column("Offset"), (Texts{"-25.000", "-5.000", "0.000"}));
}

// Neither the unreadable period "x" nor period 0 matches a period of the tables here, yet both
// rows stay in the output with their offsets and with empty data cells. Neither causes a message.
TEST_P(ExpandTimefileTest, RowsBeforeTheFirstPeriodGetNoData) {
    Expand(Event("2014|03|07|10|00|01.000", "x") + Event("2014|03|07|10|00|02.000", "0") +
           Pulse(1, "05.000", 5) + Pulse(1, "07.000", 6, 2));

    EXPECT_EQ(TakeMessages(), Texts{});
    EXPECT_EQ(Column("Offset"), (Texts{"-4.000", "-3.000", "0.000", "2.000"}));
    EXPECT_EQ(Column("V"), (Texts{"", "", "b", "d"}));
}

// The header's extra names are columns of every row, but the short rows hold nothing for them, wherever the
// wide rows that fill them stand. Of two columns with one name the later counts, also where a row has no
// field for it.
TEST_P(ExpandTimefileTest, ExtraHeaderNamesTakeNoMemoryInRowsThatLackThem) {
    constexpr int kExtraNames = 5'000;
    constexpr int kShortRows = 1'000;
    std::string header = kHeader;
    std::string wideRow = "1|2|pc|1|2014|03|07|10|00|01.000|State|";
    for (int name = 0; name < kExtraNames; ++name) {
        header += fmt::format("|x{}", name);
        wideRow += "|w";
    }
    // A second column named Event follows the 5,000 extra names. The wide rows fill it with "e"
    // and the short rows end before it, which is why the check below expects an empty cell there
    // and not "State".
    header += "|Event\n";
    wideRow += "|e\n";
    std::string shortRows;
    for (int row = 0; row < kShortRows; ++row) {
        shortRows += Event("2014|03|07|10|00|01.000");
    }
    const struct {
        const char* wideRows;
        std::string text;
        std::vector<std::size_t> wideRowNumbers;
    } cases[] = {
        {"none", header + shortRows, {}},
        {"last", header + shortRows + wideRow, {kShortRows}},
        {"first and last", header + wideRow + shortRows + wideRow, {0, kShortRows + 1}},
    };
    for (const auto& [wideRows, text, wideRowNumbers] : cases) {
        SCOPED_TRACE(wideRows);
        Input(request.timeFile, text);
        // Started after Input, so that building the test's own texts does not count.
        const AllocationMeter meter;
        ExpandTimefile(request);
        // A row keeps no text for an extra name that it lacks; one for each would be 160 MB.
        EXPECT_LT(meter.Bytes(), std::size_t{20} << 20);
        const std::size_t rows = kShortRows + wideRowNumbers.size();
        Texts extra(rows, "");
        Texts event(rows, "");
        for (const std::size_t row : wideRowNumbers) {
            extra[row] = "w";
            event[row] = "e";
        }
        EXPECT_EQ(Column("x0"), extra);
        EXPECT_EQ(Column("x4999"), extra);
        EXPECT_EQ(Column("Event"), event);
        EXPECT_EQ(Column("ClientName"), Texts(rows, "pc"));
        EXPECT_EQ(Column("V"), Texts(rows, "b"));
    }
}

// Every row of a period gets all of its values, so the output is variables times rows; what the tool holds
// is what it reads.
TEST_P(ExpandTimefileTest, ManyVariablesInManyRowsTakeWhatTheInputsTake) {
    constexpr int kVariables = 2'000;
    constexpr int kRows = 1'000;
    std::string names;
    std::string values;
    for (int variable = 0; variable < kVariables; ++variable) {
        names += fmt::format("v{}|", variable);
        values += fmt::format("{}|", variable % 10);
    }
    const std::string tables = "S|1|globals|Period|" + names + "\nS|1|globals|1|" + values +
                               "\nS|1|subjects|Period|Subject|W|\nS|1|subjects|1|2|w|\n";
    // These tables have no period 0 for treatment 1, so period 1 of the time file is also period 1
    // here, unlike with kTables.
    Input(request.dataFile, tables);
    std::string rows;
    for (int row = 0; row < kRows; ++row) {
        rows += Event("2014|03|07|10|00|01.000");
    }
    Input(request.timeFile, kHeader + ('\n' + rows));
    // About 55 kB, which sets the limit below near 5.5 MB, far under the cost of one text per
    // cell.
    const std::size_t inputBytes = tables.size() + rows.size();

    const AllocationMeter meter;
    ExpandTimefile(request);
    // A text for each of the 2,000,000 cells would take 65 MB. And while a time row takes a few blocks, the
    // names of the columns lie together in a few that grow, not in a block of their own each.
    EXPECT_LT(meter.Bytes(), 100 * inputBytes);
    EXPECT_LT(meter.Blocks(), 3 * kRows);
    EXPECT_EQ(TakeMessages(), Texts{});
    EXPECT_EQ(Column("v0"), Texts(kRows, "0"));
    EXPECT_EQ(Column("v1999"), Texts(kRows, "9"));
    EXPECT_EQ(Column("W"), Texts(kRows, "w"));
}

// Rows are checked before they are selected: the first two cases fail although they belong to
// another subject. In treatment 1 the time file's periods 1 and 2 stand for 0 and 1 of the tables,
// so period 3 has no data. A period that goes back from 2 to 1 is refused too.
TEST_P(ExpandTimefileTest, WritesNothingWhenARowOrItsDataCannotBeRead) {
    const std::string time = "2014|03|07|10|00|00.000";
    const std::pair<std::string, const char*> cases[] = {
        {"9|9|pc|1|" + time + "\n", "timefile"},
        {"1|9|pc|1|" + time + "|triggercount|\n", "timefile"},
        {Event("2014|13|07|10|00|00.000"), "timefile"},
        {Event(time, "?"), "datafile"},
        {Event(time, "3"), "datafile"},
        {Event(time, "2") + Event(time, "1"), "datafile"},
    };
    for (const auto& [rows, file] : cases) {
        Expand(rows);
        EXPECT_EQ(TakeMessages(), Texts{fmt::format("Error: Could not read {}.", file)}) << rows;
    }

    // The subject's row of another period does not stand in for a missing one.
    request.rows.treatment = "2";
    Expand(Pulse(2, "00.000", 1));
    EXPECT_EQ(TakeMessages(), Texts{"Error: Could not read datafile."});
    EXPECT_EQ(Outputs(), Files{});
}

// The session name "../S" would lead out of the folder, so its slash becomes an underscore in the
// file name, while the text keeps it. Without rows the output is the session name alone.
TEST_P(ExpandTimefileTest, KeepsItsOutputBesideTheTimeFile) {
    Input(request.dataFile, "../S|1|summary|\n");

    Expand("");

    EXPECT_EQ(Outputs(), (Files{{"in/.._S_1_2_xtime.xls", "../S|\n"}}));
}

// Everything starts out faulty and is mended one entry at a time, so each message also proves that
// the entries before it now pass and that the check stops at the first fault.
TEST_P(ExpandTimefileTest, TheCheckNamesTheFirstFaultyEntry) {
    request = {"time", "data", {"", "", "-1", "a"}, "1,5"};
    const auto expectRefusal = [&](const char* message) {
        EXPECT_FALSE(CheckExpandRequest(request));
        EXPECT_EQ(TakeMessages(), Texts{message});
    };
    expectRefusal("cannot open timefile.");
    Input("time", "");
    expectRefusal("cannot open datefile.");
    Input("data", "");

    // Each step expects the message for the present state and then stores the next value. The
    // second member is a reference into request, so the assignment in the loop changes the request
    // itself. An empty start treatment or start trigger passes; a step of .001 passes while 0.0009
    // and a number of 400 digits do not.
    const std::tuple<const char*, std::string&, std::string> steps[] = {
        {"treatment not entered", request.rows.treatment, "1."},
        {"treatment must be an positiv numeric value", request.rows.treatment, "1"},
        {"subject not entered", request.rows.subject, " 2"},
        {"subject must be an positiv numeric value", request.rows.subject, "2"},
        {"start treatment must be an positiv numeric value", request.rows.startTreatment, ""},
        {"start trigger must be an positiv numeric value", request.rows.startTrigger, ""},
        {"trigger step must be an positiv numeric value", request.triggerStep, "0.0009"},
        {"trigger step must be an positiv numeric value", request.triggerStep, std::string(400, '9')},
        {"trigger step must be an positiv numeric value", request.triggerStep, ".001"},
    };
    for (const auto& [message, entry, next] : steps) {
        expectRefusal(message);
        entry = next;
    }
    EXPECT_TRUE(CheckExpandRequest(request));
}

}  // namespace
}  // namespace murvel::test
