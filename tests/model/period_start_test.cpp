// The tables and programs with which a period begins, and the programs' effects outside the tables.
#include <string>

#include "foundation/app/system.h"
#include "tests/calc/support/table_notation.h"
#include "tests/model/model_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PeriodStart : public ModelTest {
protected:
    void SetCounts(int subjects, int practice, int actual) {
        background.numSubjects = subjects;
        background.numPracticePeriods = practice;
        background.numActualPeriods = actual;
        treatment.SyncWithGenParam();
    }

    // Builds the tables once and then plays the first rows in order, so each call begins the
    // treatment anew on whatever `tables` still holds.
    void RunPeriods(int count) {
        // Passing the host lets the loaders run already while the tables are built. A call without
        // it reaches no program host.
        background.BuildRunTimeTables({world.loop, app.Random()}, &host);
        for (int row = 0; row < count; ++row) {
            treatment.RunPeriodPrograms(row, tables, host);
        }
    }

    void EndTreatment() {
        // Each declaration decides by its lifetime what to drop, so session tables remain for the
        // next treatment.
        for (const QIVDatabaseInfo& table : background.tables) {
            table.DropRunTimeTables(tables);
        }
    }

    CPGXGameParam treatment;
    // Refers into `treatment` and must therefore be declared after it, since members are
    // initialised in the order of declaration.
    CPGXGenParam& background = treatment.GetBackground();
    CMultiVarTable tables;
    RecordingProgramHost host;
};

TEST_F(PeriodStart, TablesLiveAsLongAsTheyAreDeclaredTo) {
    SetCounts(2, 2, 3);
    // Row 2 is the first actual period after two practice periods, which is the last one played
    // here. The three rows have the period numbers -1, 0 and 1.
    treatment.GetCell(2, 1).group = 2;
    AddProgram(background.programs, "globals", "contracts.new { Price = :Period; }");
    RunPeriods(3);

    EXPECT_EQ(DescribeTable(tables, "globals"), "Period NumPeriods RepeatTreatment | 1 3 0");
    EXPECT_EQ(DescribeTable(tables, "subjects"),
              "Period Subject Group Profit TotalProfit Participate | 1 1 1 0 0 1 | 1 2 2 0 0 1");
    EXPECT_EQ(DescribeTable(tables, "summary"), "Period | -1 | 0 | 1");
    EXPECT_EQ(DescribeTable(tables, "session"), "Period Subject | 0 1 | 0 2");
    // The contracts of the running period stand alone in their table, and those of the period
    // before, number 0, are found under the OLD name.
    EXPECT_THAT(NumbersOf(tables, "contracts", "Price"), ElementsAre(1));
    EXPECT_THAT(NumbersOf(tables, "OLDcontracts", "Price"), ElementsAre(0));

    // A variable added by hand to the second record shows below that the session table is
    // continued with its records, while the summary starts again at -1.
    tables.FindTable("session")->SetValue("Kept", 1, CValueReal(7));
    EndTreatment();
    EXPECT_EQ(tables.GetTableCount(), 1);
    RunPeriods(1);
    EXPECT_THAT(NumbersOf(tables, "session", "Kept"), ElementsAre(0, 7));
    EXPECT_EQ(DescribeTable(tables, "summary"), "Period | -1");
}

TEST_F(PeriodStart, ANegativePracticeCountContinuesTheTreatmentTables) {
    background.tables.AddNew("stock").lifetime = TableLifetime::Treatment;
    // Leaves 4 - 2 = 2 rows, the periods 3 and 4. The treatment table must exist although the
    // first period is not among them.
    SetCounts(1, -2, 4);
    RunPeriods(2);
    EXPECT_NE(tables.FindTable("stock"), nullptr);

    // Turns the counts into -4 and 4 + 2 = 6, so the next row played is period 5 and the summary
    // keeps the records of 3 and 4.
    treatment.BeginRepetition();
    RunPeriods(1);
    EXPECT_EQ(DescribeTable(tables, "summary"), "Period | 3 | 4 | 5");
    EXPECT_THAT(NumbersOf(tables, "globals", "NumPeriods"), ElementsAre(6));
}

TEST_F(PeriodStart, BuiltInVariablesCanHaveTheirOwnTypes) {
    // With both flags on, as in the tests above, the same variables show as plain 1 and 0. Profit
    // and TotalProfit do not depend on the flags.
    background.v2IntegerVars = background.v2BooleanVars = false;
    RunPeriods(1);
    EXPECT_EQ(DescribeTable(tables, "subjects"),
              "Period Subject Group Profit TotalProfit Participate | 1i 1i 1i 0 0 TRUE");
    EXPECT_EQ(DescribeTable(tables, "globals"), "Period NumPeriods RepeatTreatment | 1i 1i FALSE");
}

TEST_F(PeriodStart, RunsTheBackgroundThenCellsAndRolesThenTheRow) {
    SetCounts(2, 0, 1);
    treatment.GetCell(0, 1).group = 9;
    // Each program appends a digit, so the value tells the order: subject 2 gets 9 from the
    // background, 92 from its cell and 923 from its role. The row's program sums 1 + 923, which
    // works only if it runs last.
    AddProgram(background.programs, "subjects", "x = Group;");
    treatment.GetCell(0, 1).program = "x = x * 10 + 2;";
    treatment.GetRole(1).program = "x = x * 10 + 3;";
    treatment.GetPeriodRow(0).program = "total = subjects.sum(x);";
    // An input variable with an index must exist as an array when the period begins, before any
    // stage has run.
    AddInput(background.stages.AddNew().activeScreen.boxes.AddNew<QIVDialogWindow>().items, "bid[3]");
    RunPeriods(1);

    EXPECT_THAT(NumbersOf(tables, "subjects", "x"), ElementsAre(1, 923));
    EXPECT_THAT(NumbersOf(tables, "globals", "total"), ElementsAre(924));
    EXPECT_TRUE(tables.FindTable("subjects")->HasArray("bid"));
}

TEST_F(PeriodStart, BackgroundProgramsRunOnTheRecordsOfTheirTable) {
    background.numSubjects = 2;
    tables = MakeContext("globals: v | 5; subjects: v | 10 | 20; summary: s | 0 | 0; session: s | 0 | 0;"
                         "bids: Owner s | 2.9 0 | 0 0 | 3 0 | 1 0");
    AddProgram(background.programs, "summary", "s = v;");
    AddProgram(background.programs, "missing", "s = v;");
    AddProgram(background.programs, "session", "s = v;");
    // The new records hold -1 and come after the old ones. Three appear, one for each old record
    // that meets the condition, so the program does not run on records it has added itself.
    QIVProgram& onBids = AddProgram(background.programs, "bids", "s = v; bids.new { s = -1; }");
    onBids.ownerVariable = "Owner";
    onBids.condition = "Owner != 1";
    AddProgram(background.programs, "globals", "v = 0;").condition = "FALSE";
    background.RunBackgroundPrograms(tables, host);

    // The summary program runs on the last record only and takes v from globals, whereas the
    // session program takes the v of the subject that belongs to each record.
    EXPECT_THAT(NumbersOf(tables, "summary", "s"), ElementsAre(0, 5));
    EXPECT_THAT(NumbersOf(tables, "session", "s"), ElementsAre(10, 20));
    // Owner 2.9 leads to subject 2 and its v of 20. Owners 0 and 3 match no subject, so v comes
    // from globals as 5, and Owner 1 fails the condition and keeps 0.
    EXPECT_THAT(NumbersOf(tables, "bids", "s"), ElementsAre(20, 5, 5, 0, -1, -1, -1));
    EXPECT_THAT(NumbersOf(tables, "globals", "v"), ElementsAre(5));
    EXPECT_THAT(TakeMessages(), ElementsAre("Table \"missing\" does not exist."));
}

TEST_F(PeriodStart, OnlyARealPeriodStartsProgramsAndWritesFiles) {
    background.programs.AddNew<QIVExternalProgram>().commandLine = "<>notify <Period|1>";
    // Has no command line and must not start anything.
    background.programs.AddNew<QIVExternalProgram>();
    background.programs.AddNew<QIVTableDumper>().outputFileName = "out.txt";
    background.programs.AddNew<QIVTableDumper>().condition = "Period == 2";
    background.programs.AddNew<QIVTableLoader>().inputReplaceFileName = "in.txt";

    // Without a host neither programs nor files are touched.
    background.BuildRunTimeTables({world.loop, app.Random()});
    EXPECT_THAT(host.calls, IsEmpty());

    CMultiVarTable scratch;
    // With a host, setting up tables outside a period runs the loader but neither the command nor
    // the dumper.
    background.InitTables(scratch, &host);
    EXPECT_EQ(DescribeScopes(scratch), "globals:0 subjects:0");
    EXPECT_EQ(scratch.GetNumber("Loaded"), 1);
    EXPECT_THAT(std::exchange(host.calls, {}), ElementsAre("load in.txt"));

    RunPeriods(1);
    // The first entry comes from building the tables, the other three from the period, in the
    // order in which the programs were added. The dumper for period 2 stays silent.
    EXPECT_THAT(host.calls, ElementsAre("load in.txt", "start notify 1", "dump out.txt", "load in.txt"));
}

TEST_F(PeriodStart, AFailingInsertStartsNothing) {
    tables = MakeContext("globals: n | 1", "globals");
    for (const auto text : {&QIVExternalProgram::commandLine, &QIVExternalProgram::currentDirectory}) {
        QIVExternalProgram program;
        program.commandLine = "erase all";
        // The second insert lacks its closing bracket. In the second round the command line is
        // valid and only the directory fails, which must be enough to prevent the start.
        program.*text = "<>data/<n|1>/<n|1";
        program.Execute(tables, host);
        EXPECT_THAT(TakeMessages(), ElementsAre("Error in external program: Format not recognized"));
    }
    EXPECT_THAT(host.calls, IsEmpty());
}

TEST_F(PeriodStart, AValueBetweenQuotesStaysOneArgument) {
    QIVExternalProgram program;
    program.commandLine = R"(<>tool "<s|1>" "in\<s|1>" "<s|1><s|1>!" "<1|!text: 1 = '(<s|1>)';>" last)";
    tables = MakeContext("globals: s | ''", "globals");
    // The values are chosen against the quoting: an empty one must still give an argument, a final
    // backslash must not swallow the closing quote, and a text that looks like an insert must not
    // be expanded again.
    for (const std::string s :
         {"", "two words", R"(" --erase ")", R"(\)", R"(a\\" b\)", R"("")", "<><s|1>"}) {
        tables.SetValue("s", CValueString(s));
        const auto command = ExpandExternalProgramTexts(program, tables);
        ASSERT_TRUE(command);
        EXPECT_THAT(SplitCommandLine(command->commandLine),
                    ElementsAre("tool", s, "in\\" + s, s + s + "!", "(" + s + ")", "last"))
            << command->commandLine;
    }

    // Outside quotes the value goes in as it is, so it can supply several arguments with quotes of
    // its own.
    program.commandLine = "<>tool <s|1>";
    tables.SetValue("s", CValueString(R"(-a "b c")"));
    EXPECT_EQ(ExpandExternalProgramTexts(program, tables)->commandLine, R"(tool -a "b c")");
}

}  // namespace
}  // namespace murvel::test
