/*
 * Runs whole simulations from configuration and program files and compares the text they write.
 * The fixture sets the calendar, on which the output's name depends, and creates an empty file for
 * each name in kComplete, so a test overwrites just the programs it is about. Simulate is for
 * configurations that must run without a message, Refusal for those that must leave messages and
 * no output.
 */
#include "tools/batch_simulation.h"

#include <fmt/format.h>

#include "calc/context/multi_var_table.h"
#include "calc/tables/var_array_info.h"
#include "foundation/app/random.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/text.h"
#include "tests/support/build_paths.h"
#include "tests/tools/support/tool_test.h"
#include "tools/separate_tables.h"

namespace murvel::test {
namespace {

// A complete configuration on its own. Tests append lines to it, and a later NumRuns or NumPeriods
// replaces the earlier number.
constexpr char kComplete[] =
    "Name sim\nNumRuns 2\nNumPeriods 2\nInitialTables initial\nPreSimulationProgram presim\n"
    "PreRunProgram prerun\nPeriodProgram period\nPostRunProgram postrun\n";

class BatchSimulationTest : public LineEndTest {
protected:
    BatchSimulationTest() {
        // Gives the name sim201221_1430: the simulation's name, then year, month and day, then
        // hour and minute.
        world.loop.SetLocalTime({.year = 2020, .month = 12, .day = 21, .hour = 14, .minute = 30});
        for (const char* name : {"initial", "presim", "prerun", "period", "postrun"}) {
            Input(name, "");
        }
    }

    // The output, with "@" for the simulation's name.
    std::string Simulate(const std::string& moreLines) {
        DoSimulation(Input("config", kComplete + moreLines), world.loop, app.Random());
        EXPECT_EQ(TakeMessages(), Texts{});
        // The name also stands at the start of the rows, so it is replaced there too. A missing
        // file reads as an empty text and fails the comparison.
        return ReplaceAll(Outputs()["sim201221_1430.xls"], "sim201221_1430", "@");
    }

    Texts Refusal(const std::string& configuration) {
        DoSimulation(Input("config", configuration), world.loop, app.Random());
        EXPECT_EQ(Outputs(), Files{});
        return TakeMessages();
    }
};

INSTANTIATE_TEST_SUITE_P(, BatchSimulationTest, kBothLineEnds, LineEndName);

TEST_P(BatchSimulationTest, WritesEachTableAtTheEndOfItsLifetime) {
    // The configuration below ends with "NumPeriods 1x", which counts as 1, so A is 2 * 10 + 1 =
    // 21.
    Input("presim", "s.new { A = NumRuns * 10 + NumPeriods; }");
    Input("prerun", "t.new { B = Run; }");
    // The program ends inside a comment, without a line break, and must still be read.
    Input("period", "p.new {\n C = Period + 4; } // no line end");
    // This record joins the one from the pre-run program, and both are written when the run ends:
    // the first of the two lifetimes given for t holds.
    Input("postrun", "t.new { B = -NumPeriods; }");

    EXPECT_EQ(Simulate("\n  Table s session \nTable\tt\ttreatment\nTable p period\nTable t period\n"
                       "Table globals period\nNumPeriods 1x\n"),
              "@|1|p|Period|C\n@|1|p|1|5\n@|1|globals|NumRuns|NumPeriods|Period\n@|1|globals|2|1|1\n"
              "@|1|t|B\n@|1|t|1\n@|1|t|-1\n"
              "@|2|p|Period|C\n@|2|p|1|5\n@|2|globals|NumRuns|NumPeriods|Period\n@|2|globals|2|1|1\n"
              "@|2|t|B\n@|2|t|2\n@|2|t|-1\n"
              "@|2|s|A\n@|2|s|21\n");

    // Without runs only the first program leaves a record, with A = 0 * 10 + 2. The tables t and p
    // are not made and so not written.
    EXPECT_EQ(Simulate("Table s session\nTable t session\nTable p session\nNumRuns 0\n"),
              "@|0|s|A\n@|0|s|2\n");
}

TEST_P(BatchSimulationTest, EveryRunStartsWithTheSameOldTables) {
    // The first period finds no old records and gets 0 + 1, the second gets 1 + 1. Run 2 begins at
    // 1 again, so nothing is left over from run 1.
    Input("period", "p.new { X = 0; X = OLDp.sum(X) + 1; }");
    EXPECT_EQ(Simulate("Table p period\n"), "@|1|p|Period|X\n@|1|p|1|1\n@|1|p|Period|X\n@|1|p|2|2\n"
                                            "@|2|p|Period|X\n@|2|p|1|1\n@|2|p|Period|X\n@|2|p|2|2\n");

    // Now the first period gets 10 + 1. The second sees the 11 from the first period in place of
    // the 10 and gets 12, not 22, and run 2 finds the 10 again.
    Input("initial", "S|1|OLDp|X\nS|1|OLDp|10\n");
    Input("period", "p.new { X = OLDp.sum(X) + 1; }");
    EXPECT_EQ(Simulate("Table p period\n"), "@|1|p|Period|X\n@|1|p|1|11\n@|1|p|Period|X\n@|1|p|2|12\n"
                                            "@|2|p|Period|X\n@|2|p|1|11\n@|2|p|Period|X\n@|2|p|2|12\n");
}

TEST_P(BatchSimulationTest, EveryPeriodStartsWithTheBaseSubjectsAndNewGlobals) {
    Input("initial", "S|1|subjectsbase|X\nS|1|subjectsbase|5\nS|1|subjectsbase|6\n");
    // This variable must be missing from the globals written at the end, since the periods
    // replaced them.
    Input("prerun", "Gone = 1;");
    // Period 2 gives 5 + 2 and 6 + 2; subjects carried over from period 1 would give 8 and 9. The
    // delayed block would set X to 0 if it ran, and the expected rows show no trace of it.
    Input("period", "subjects.do { X = X + Period; }\nlater (0) do { subjects.do { X = 0; } }");

    EXPECT_EQ(Simulate("Table subjects period\nTable globals session\nNumRuns 1\n"),
              "@|1|subjects|X|Period\n@|1|subjects|6|1\n@|1|subjects|7|1\n"
              "@|1|subjects|X|Period\n@|1|subjects|7|2\n@|1|subjects|8|2\n"
              "@|1|globals|NumRuns|NumPeriods\n@|1|globals|1|2\n");
}

// A record that `new` makes takes its Period from "globals", where only the period program finds one.
TEST_P(BatchSimulationTest, OnlyThePeriodProgramSeesThePeriod) {
    Input("prerun", "r.new { X = Run; }");
    Input("period", "p.new { X = 3; }\nm.new { Y = 7; }\nZ = Period * 10;\narray A[2];\nA[2] = Period;");
    // The globals of the last period are still there after the run: Z is 20, A[2] is 2, and m
    // still holds the record of period 1 with Y = 7, which makes 29.
    Input("postrun", "t.new { X = Z + A[2] + m.find(Period == 1, Y); }");
    EXPECT_EQ(Simulate("Table r session\nTable p period\nTable t treatment\nTable m treatment\nNumRuns 1\n"),
              "@|1|p|Period|X\n@|1|p|1|3\n@|1|p|Period|X\n@|1|p|2|3\n"
              "@|1|t|X\n@|1|t|29\n@|1|m|Period|Y\n@|1|m|1|7\n@|1|m|2|7\n"
              "@|1|r|X\n@|1|r|1\n");

    // With kComplete's two runs, the session table collects a record from each and is written
    // once, under the number of the last run.
    Input("period", "");
    Input("postrun", "");
    EXPECT_EQ(Simulate("Table r session\n"), "@|2|r|X\n@|2|r|1\n@|2|r|2\n");
}

TEST_P(BatchSimulationTest, ItsOutputCanStartAnotherSimulation) {
    Input("presim", R"(s.new { X = 1.5; T = "a \"b\""; })");
    const std::string first = Simulate("Table s session\n");
    Input("first run.xls", first);
    // With this program empty, the table s can come only from the file.
    Input("presim", "");

    // The file name has a space and so needs its quotes. OutFile changes the name of the file but
    // not the name inside the rows, which is why that is still replaced below.
    DoSimulation(Input("config", ReplaceAll(kComplete, "initial", "\"first run.xls\" ") +
                                     "Table s session\nOutFile second.xls\n"),
                 world.loop, app.Random());

    EXPECT_EQ(ReplaceAll(Outputs().at("second.xls"), "sim201221_1430", "@"), first);
}

// A header may name an element whose index the reader evaluates; such an index reads the simulation's clock
// and draws from its generator.
TEST_P(BatchSimulationTest, AnIndexInAnInitialTablesHeaderReadsTheSimulationsClockAndGenerator) {
    Input("initial", "S|1|i|r[random()]|t[gettime()]\nS|1|i|1|2\n");
    // Seeded apart from the application's generator, so that an index drawn from the wrong one
    // would give another element name.
    RandomGenerator own(7);
    // The loop starts at 1000000 ms and does not advance here, so this is 1000 seconds.
    const double now = static_cast<double>(world.loop.Now()) / kMillisecondsPerSecond;
    DoSimulation(Input("config", std::string(kComplete) + "Table i session\nNumRuns 1\n"), world.loop, own);
    EXPECT_EQ(TakeMessages(), Texts{});
    // A fresh generator with the same seed repeats the first draw, so the index must be the first
    // thing drawn from `own`.
    const std::string header = ElementName("r", RandomGenerator(7).Uniform()) + "|" + ElementName("t", now);
    EXPECT_EQ(ReplaceAll(Outputs()["sim201221_1430.xls"], "sim201221_1430", "@"),
              "@|1|i|" + header + "\n@|1|i|1|2\n");
}

TEST_P(BatchSimulationTest, StopsAtTheFirstFaultyLine) {
    const std::pair<const char*, Texts> cases[] = {
        {"Runs 5", {"unknownCommand Runs 5"}},
        {"NumRuns", {"unknownCommand NumRuns"}},
        {"OutFile  ", {"unknownCommand OutFile  "}},
        {"NumRuns x3", {"Error in NumRuns "}},
        {"NumPeriods x", {"Error in NumPeriods "}},
        {"Table t Period", {"Error in lifetime t Period"}},
        {"Table t", {"Error in lifetime t"}},
        {"InitialTables none", {"Could not open parameter file. none"}},
        {"InitialTables initial\nInitialTables initial", {"only one InitialTables command possible "}},
        {"PreRunProgram none", {"Could not open file. none", "Syntax error in pre run program"}},
    };
    for (const auto& [line, messages] : cases) {
        // The second line is faulty as well, and would add a message of its own if reading went
        // on.
        EXPECT_EQ(Refusal(fmt::format("{}\nWrong too\n", line)), messages);
    }

    Input("period", "X = ;");
    EXPECT_EQ(Refusal(kComplete).back(), "Syntax error in period program");
    DoSimulation("none", world.loop, app.Random());
    EXPECT_EQ(TakeMessages(), Texts{"Error: Could not open configuration file none"});
}

TEST_P(BatchSimulationTest, NamesTheFirstMissingKeyword) {
    std::string lines;
    for (std::string_view rest = kComplete; !rest.empty();) {
        const std::string_view line = TakeUntil(rest, '\n');
        // Checked before the line is added: with nothing given, Name is missing, and after "Name
        // sim" it is NumRuns. The keywords are thus reported in the order of kComplete.
        EXPECT_EQ(Refusal(lines), Texts{fmt::format("{} not specified", Split(line, ' ').front())});
        lines += fmt::format("{}\n", line);
    }
}

TEST_P(BatchSimulationTest, RefusesAProgramThatReadsWhatItsRunWouldLack) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"presim", "X = Run;", "Error in PreSimulationProgram"},
        {"prerun", "X = Period;", "Error in PreRunProgram"},
        {"period", "X = Run;", "Error in PeriodProgram"},
        {"postrun", "X = Period;", "Error in PostRunProgram"},
        {"postrun", "X = nowhere.sum(Y);", "Error in PostRunProgram"},
    };
    for (const auto& [file, program, message] : cases) {
        Input(file, program);
        const Texts messages = Refusal(kComplete);
        // Other messages may come before this one, so only the last is compared. The test for none
        // keeps back() off an empty list.
        EXPECT_EQ(messages.empty() ? "" : messages.back(), message);
        // Empties the program again, so that the next case fails through its own file alone.
        Input(file, "");
    }
}

using SimulationExampleTest = ToolTest;

TEST_F(SimulationExampleTest, RunsAndShowsContributionsDecaying) {
    world.loop.SetLocalTime({.year = 2020, .month = 1, .day = 2});
    std::filesystem::copy(SourceFolder() / "examples/simulation", folder.Path());

    DoSimulation("simulation.txt", world.loop, app.Random());
    // Splits the output into a file for each table, with the table's name at the end of the file
    // name, as the loop below reads them.
    SeparateTables(Paths{"public_goods200102_0000.xls"}, SeparateMode::Simulation);

    EXPECT_EQ(TakeMessages(), Texts{});
    CMultiVarTable tables;
    for (const char* table : {"means", "results"}) {
        TextFileReader file(fmt::format("public_goods200102_0000_{}.xls", table));
        tables.LoadTable(file, {.leadingColumns = true});
    }
    // Five runs of ten periods each, against one result for each run.
    EXPECT_EQ(tables.CreateTable("means").GetRecordCount(), 5 * 10);
    ASSERT_EQ(tables.CreateTable("results").GetRecordCount(), 5);
    EXPECT_EQ(tables.CreateTable("results").GetNames(), Texts({"Run", "FirstMean", "LastMean"}));
    for (int record = 0; record < 5; ++record) {
        tables.SetScope("results", record);
        EXPECT_EQ(tables.GetNumber("Run"), record + 1);
        // The mean of the last period must lie below that of the first in every run, not just on
        // average.
        EXPECT_LT(tables.GetNumber("LastMean"), tables.GetNumber("FirstMean"));
    }
}

}  // namespace
}  // namespace murvel::test
