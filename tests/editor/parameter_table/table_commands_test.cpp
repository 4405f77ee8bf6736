/*
 * Checks copying, pasting, inserting, removing, importing and renaming in the parameter table,
 * first at rest and then during a run. Commands act on a grid over an open document, take their
 * answers from prepared prompts and files, and are judged by the names, groups and programs in the
 * cells, the messages shown and the document's modified state. Copied cells stay on a clipboard
 * between commands. In a run, the number of periods already begun decides which changes are
 * admitted.
 */
#include "editor/parameter_table/cell_commands.h"
#include "editor/parameter_table/parameter_clips.h"
#include "editor/trees/stage_tree.h"
#include "model/programs/program.h"
#include "tests/editor/parameter_table/table_test.h"

namespace murvel::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The names that the fixture gives the cells, used to show that a refused command left them alone.
constexpr char kUntouched[] = "a1 a2 a3 a4|b1 b2 b3 b4|c1 c2 c3 c4|d1 d2 d3 d4";

class TableCommandsTest : public TableTest {
protected:
    // Prepares the two answers the import needs, the name of the variable and the file, so both
    // must be set before the command runs.
    void Import(std::string_view contents) {
        world.dialogs.promptAnswers = {"v"};
        world.fileChooser.WillChoose(folder.Write("values.txt", contents));
        ImportVariableTable(grid);
    }
    std::string Program(GridCell place) const { return grid.BodyCell(place).program.Text(); }

    // For inserting and removing lines where no open window has to follow the change.
    const ParameterGrid::FollowLines noWindow = [](const GridLines&) {};
};

// The copied block has two rows and two columns besides its role heads. It is repeated across a
// wider selection and grows from a single cell to its full size. The group 2 of the copied cell
// does not travel with its entries.
TEST_F(TableCommandsTest, PasteTilesOrGrowsAndKeepsGroupsAndLabels) {
    grid.ChangeBodyCell({1, 1}).group = 2;
    grid.PeriodOfRow(1).prompt = "Wait";
    CopyEntries(grid, Block({0, 1}, {2, 2}));
    PasteEntries(grid, Block({3, 1}, {4, 4}));
    EXPECT_TRUE(document->IsModified());
    // The returned range spans rows 1 to 2 and columns 3 to 4, the area filled from the single
    // cell.
    EXPECT_EQ(PasteEntries(grid, Cell({1, 3})), (GridRange{{1, 2}, {3, 4}}));
    EXPECT_EQ(Names(), "a1 a2 a1 a2|b1 b2 b1 b2|a1 a2 a1 a2|b1 b2 b1 b2");
    EXPECT_EQ(Groups(), "2 1 1 1|1 1 1 1|1 1 1 1|1 1 1 1");

    // A period's head brings its prompt but leaves the label of the target, here 4, and the cells
    // of the row.
    CopyEntries(grid, Cell({1, 0}));
    PasteEntries(grid, WholeRows(4, 4));
    EXPECT_EQ(grid.PeriodOfRow(4).prompt, "Wait");
    EXPECT_EQ(grid.PeriodOfRow(4).text, "4");
    EXPECT_EQ(grid.BodyCell({4, 1}).text, "b1");

    CopyGroups(grid, Block({1, 0}, {1, 2}));
    // Copied groups are no entries, so this paste does nothing and shows no message. PasteGroups
    // then repeats 2 1 over both rows and all four columns.
    EXPECT_FALSE(PasteEntries(grid, Cell({2, 1})));
    PasteGroups(grid, WholeRows(3, 4));
    EXPECT_EQ(Groups(), "2 1 1 1|1 1 1 1|2 1 2 1|2 1 2 1");
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(TableCommandsTest, RefusalsNameTheirReasonAndChangeNothing) {
    const auto expectOne = [this](const char* part) {
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr(part)));
    };
    CopyEntries(grid, Block({1, 1}, {2, 2}));
    // Refused copies leave the clipboard alone: the pastes below still meet the block of two by
    // two.
    CopyEntries(grid, WholeRows(0, 0));
    expectOne("only role parameters");
    CopyGroups(grid, WholeColumns(0, 0));
    expectOne("only period parameters");

    // From row 4 or column 4 a block of two by two runs over the edge. Larger selections must hold
    // it a whole number of times, which three rows or three columns do not. A row of heads does
    // not count towards the rows.
    const std::pair<GridSelection, const char*> pastes[] = {
        {Cell({4, 1}), "too high"},
        {Cell({1, 4}), "too broad"},
        {Block({1, 4}, {2, 4}), "too broad"},
        {Block({1, 1}, {3, 2}), "number of rows"},
        {Block({0, 1}, {1, 2}), "number of rows"},
        {Block({1, 1}, {2, 3}), "number of colums"},
    };
    for (const auto& [selection, message] : pastes) {
        PasteEntries(grid, selection);
        expectOne(message);
    }
    PasteEntries(grid, Cell({4, 4}));
    EXPECT_THAT(TakeMessages(), ElementsAre("Clipboard too high", "Clipboard too broad"));

    // Selecting the margin in both directions selects the whole table.
    const GridSelection everything = Cell({kGridMargin, kGridMargin});
    const std::pair<GridSelection, const char*> removals[] = {{WholeRows(1, 4), "ALL rows"},
                                                              {WholeColumns(0, 4), "ALL subjects"},
                                                              {everything, "Only single rows"},
                                                              {Cell({1, 1}), "parts of rows"}};
    for (const auto& [selection, message] : removals) {
        grid.RemoveCells(selection, noWindow);
        expectOne(message);
    }
    grid.InsertCells(everything, noWindow);
    expectOne("Only single rows");
    grid.InsertCells(Cell({1, 1}), noWindow);
    expectOne("Only whole rows");

    EXPECT_EQ(Names(), kUntouched);
    EXPECT_FALSE(document->IsModified());
}

// Showing a variable replaces the name: Share is 10 / 4 = 2.5 in the first cell and a dash in the
// second, which does not define it. Appending puts the value behind the name after a blank. The
// last prompt is cancelled and changes nothing.
TEST_F(TableCommandsTest, NamesShowTheValuesOfVariables) {
    grid.ChangeBodyCell({1, 1}).program = "Share = Pie / 4;";
    world.dialogs.promptAnswers = {"Share", "Pie", "!", std::nullopt};
    ShowVariable(grid, Block({0, 0}, {1, 2}));
    EXPECT_TRUE(document->IsModified());
    AppendVariable(grid, Cell({2, 1}));
    AppendText(grid, WholeRows(4, 4));
    AppendText(grid, {});
    EXPECT_EQ(Names(), "2.5 - a3 a4|b1 10 b2 b3 b4|c1 c2 c3 c4|d1! d2! d3! d4!");
}

TEST_F(TableCommandsTest, ImportAppendsTheFieldsThatPassTheCheck) {
    grid.ChangeBodyCell({1, 1}).program = "a = 0;";
    // Lines are periods and fields are subjects. An empty field is skipped, as is the fifth, for
    // which there is no subject. The empty third line ends the import, so the 3 after it is
    // written nowhere.
    Import("5\t\tPie\t7\t8\r\n1+\t2\n\n3\n");
    // The assignment is added behind the program already in the cell.
    EXPECT_EQ(Program({1, 1}), "a = 0;\r\nv = 5;");
    EXPECT_EQ(Program({1, 2}), "");
    EXPECT_EQ(Program({1, 3}), "v = Pie;");
    EXPECT_EQ(Program({2, 1}), "");
    EXPECT_EQ(Program({2, 2}), "v = 2;");
    EXPECT_EQ(Program({3, 1}) + Program({4, 1}), "");
    // The rejected 1+ is the first field of the second line. The message counts periods and
    // subjects from zero, and the fields after it are still imported.
    EXPECT_THAT(TakeMessages(), ElementsAre(_, "Error in period 1; subject 0"));
    EXPECT_TRUE(document->IsModified());

    world.dialogs.promptAnswers = {"v"};
    world.fileChooser.WillChoose(folder / "missing.txt");
    ImportVariableTable(grid);
    EXPECT_THAT(TakeMessages(), ElementsAre("Error: Could not open file."));
}

// The treatment would start a program and write a file if it were run. Neither may happen while
// the imported values are checked against its variables.
TEST_F(TableCommandsTest, ImportChecksAgainstTheTreesBackgroundAndRunsNothingOfIt) {
    const std::filesystem::path dumped = folder / "dumped.xls";
    // Doubled braces come out of the format as single ones. The one plain pair takes the path of
    // the dump file.
    const auto treatment = OpenTreatment(fmt::format(R"(treatment "" {{
        background {{
            numsubjects = 2; numgroups = 1; numpracticeperiods = 0; numactualperiods = 2;
            program {{ table = globals; do {{ Pie = 10; later (0) do {{ Pie = 1; }} }} }}
            externalprogram {{ commandline = "viewer"; }}
            tabledumper {{ outputfilename = "{}"; }}
        }}
        stage "Go" {{ screen action {{ standardbox "Form" {{ button "OK" {{}} }} }} }}
    }})",
                                                     dumped.string()));
    // Declared in the tree only: the import has to write the tree back first.
    nodeDialogs.WillConfirm<QIVProgram>([](QIVProgram& program) { program.program = "Limit = 3;"; });
    StageTree& tree = treatment->GetTree();
    tree.Select(&NodeAt(tree, "Background/globals.do"));
    ASSERT_TRUE(tree.EditSelectedNode());

    // A line far longer than any buffer is read whole.
    const std::string blanks(150'000, ' ');
    world.dialogs.promptAnswers = {"v"};
    world.fileChooser.WillChoose(folder.Write("long.txt", blanks + "Limit\t3\n4\t" + blanks + "5\n"));
    // The fixture's own grid shows another document, so this treatment needs its own.
    ParameterGrid cells{treatment};
    ImportVariableTable(cells);

    const auto program = [&](GridCell place) { return cells.BodyCell(place).program.Text(); };
    EXPECT_THAT(TakeMessages(), IsEmpty());
    // Compared without gtest's print of 150,000 blanks.
    EXPECT_TRUE(program({1, 1}) == "v = " + blanks + "Limit;");
    EXPECT_EQ(program({1, 2}), "v = 3;");
    EXPECT_EQ(program({2, 1}), "v = 4;");
    EXPECT_TRUE(program({2, 2}) == "v = " + blanks + "5;");
    EXPECT_THAT(world.processes.started, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(dumped));
}

// After one period has been played, period 2 is running. Every change in the list touches period 1
// or 2 or a head that a run protects, and must be refused with exactly one message.
TEST_F(TableCommandsTest, ARunGuardsItsSubjectsRolesAndBegunPeriods) {
    CopyEntries(grid, Cell({4, 4}));
    StartRun();
    PlayPeriod();
    const std::function<void()> changes[] = {
        [&] {
            PasteEntries(grid, Cell({2, 1}));
        },
        [&] {
            // Rows 3 and 4 are still open, but moving them up by one would overwrite row 2.
            grid.MoveCells(MovesOfBlock({{3, 4}, {1, 1}}, {-1, 0}));
        },
        [&] {
            grid.EditEntry({0, 1}, {});
        },
        [&] {
            grid.EditEntry({2, 0}, {});
        },
        [&] { grid.InsertCells(WholeRows(1, 1), noWindow); },
        [&] { grid.RemoveCells(WholeRows(2, 3), noWindow); },
        [&] { AppendText(grid, {}); },
        [&] { Import("\t\n1\n2\n"); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_THAT(TakeMessages(), ElementsAre(kPastPeriods));
    }
    grid.RemoveCells(WholeColumns(4, 4), noWindow);
    EXPECT_THAT(TakeMessages(),
                ElementsAre("The parameters cannot be changed while the treatment is running."));

    EntryDialogs overtaken;
    // Period 3 begins while its cell is being edited. The check therefore has to be repeated when
    // the dialog closes, and the text entered is dropped.
    overtaken.editCell = [this](CPGXSubjectParam& cell, auto&...) {
        cell.text = "late";
        PlayPeriod();
        return true;
    };
    grid.EditEntry({3, 1}, overtaken);
    EXPECT_THAT(TakeMessages(), ElementsAre(kPastPeriods));
    EXPECT_EQ(Names(), kUntouched);

    // Period 4 has not begun and may go. The run takes this into account and ends after period 3.
    grid.RemoveCells(WholeRows(4, 4), noWindow);
    PlayPeriod();
    EXPECT_FALSE(document->IsRunning());
}

TEST_F(TableCommandsTest, UnderARunThePracticePeriodsKeepTheirNumber) {
    const auto practising = OpenTreatment(R"(treatment "" {
        background { numsubjects = 4; numgroups = 2; numpracticeperiods = 2; numactualperiods = 2; }
        stage "Go" { screen action { standardbox "Form" { button "OK" {} } } }
    })");
    ParameterGrid practice{practising};
    Connect(4);
    practising->Start();
    Settle();
    ASSERT_TRUE(practising->IsRunning());

    // Practice periods are numbered back from the last one, so the first, begun, would get another number.
    practice.InsertCells(WholeRows(2, 2), noWindow);
    practice.RemoveCells(WholeRows(2, 2), noWindow);
    EXPECT_THAT(TakeMessages(), ElementsAre(kPastPeriods, kPastPeriods));
    // Rows from 3 on are actual periods, which may come and go: 2 + 1 - 1 - 1 leaves one.
    practice.InsertCells(WholeRows(3, 3), noWindow);
    practice.RemoveCells(WholeRows(5, 5), noWindow);
    practice.RemoveCells(WholeRows(3, 3), noWindow);
    EXPECT_THAT(TakeMessages(), IsEmpty());
    const CGenParam& counts = practising->GetTreatment().GetGenParam();
    EXPECT_EQ(counts.numPracticePeriods, 2);
    EXPECT_EQ(counts.numActualPeriods, 1);
}

TEST_F(TableCommandsTest, InsertingStopsAtTheLargestTable) {
    // 1,001 periods of 1,000 subjects, a table of 1,001,000 cells, may grow to 2,000,000 cells.
    const auto large = OpenTreatment(R"(treatment "" {
        background { numsubjects = 1000; numgroups = 1; numpracticeperiods = 0; numactualperiods = 1001; }
    })");
    ParameterGrid grid{large};
    // This gives 1,998 subjects and 1,999,998 cells. One more subject would make 2,000,999 cells
    // and one more period 2,001,996, so both are refused.
    grid.InsertCells(WholeColumns(1, 998), noWindow);
    EXPECT_EQ(large->GetTreatment().GetNumSubjects(), 1998);
    ASSERT_TRUE(large->IsModified());
    // Saving clears the modified state, so the last line can show that the refused insertions did
    // not set it again.
    ASSERT_TRUE(large->Save());
    grid.InsertCells(WholeColumns(1, 1), noWindow);
    grid.InsertCells(WholeRows(1, 1), noWindow);
    EXPECT_THAT(TakeMessages(), ElementsAre(kTableTooLargeMessage, kTableTooLargeMessage));
    EXPECT_EQ(large->GetTreatment().GetNumSubjects(), 1998);
    EXPECT_EQ(large->GetTreatment().GetNumPeriods(), 1001);
    EXPECT_FALSE(large->IsModified());
}

}  // namespace
}  // namespace murvel::test
