/*
 * Drives the parameter table window with mouse, keys, menu commands and scripted dialogs, and
 * checks both the grid on screen and the treatment behind it. A test starts with Open, which
 * writes a small treatment to disk, opens it and brings up the table. Grid positions count the
 * headings as row and column 0, while the treatment counts periods and subjects from 0, so grid
 * cell {2, 2} is GetCell(1, 1). The script for a dialog is set up before the command that opens
 * it, and its scope ends before the next script is set up.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "editor/ui/parameter_table/parameter_table_view.h"
#include "tests/apps/sorvane/support/test_workplace.h"
#include "tests/platform/support/modal_script.h"
#include "tests/server/ui/support/grid_user.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

// Selecting everything first makes the typed text replace the old one. A missing field ends this
// helper with a failure but not the calling test, because ASSERT_NE returns only from the function
// it stands in.
void Enter(QDialog& dialog, const char* field, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field;
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A separate helper because findChild looks for the widget class as well as the name, and a
// QPlainTextEdit is no QLineEdit.
void EnterLines(QDialog& dialog, const char* field, const QString& text) {
    auto* edit = dialog.findChild<QPlainTextEdit*>(field);
    ASSERT_NE(edit, nullptr) << field;
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A missing label yields a text that the comparison then reports, so no null pointer is followed.
QString Shown(QDialog& dialog, const char* value) {
    const auto* label = dialog.findChild<QLabel*>(value);
    return label != nullptr ? label->text() : "(none)";
}

class ParameterWindowTest : public testing::Test, public TestWorkplace {
protected:
    void Open(int subjectCount, int groups, int periods) {
        // Doubled braces come out of fmt::format as single ones. Open(2, 1, 2) writes numsubjects
        // = 2; numgroups = 1; numactualperiods = 2; into the background.
        const std::string text = fmt::format(
            R"(treatment "" {{ background {{ numsubjects = {}; numgroups = {}; numactualperiods = {}; }} }})",
            subjectCount, groups, periods);
        document = std::dynamic_pointer_cast<CPGXServerDoc>(
            frame.GetWorkspace().Open(SaveTreatmentText(folder / "table.smx", text)));
        Choose("Treatment > Parameter Table");
    }

    // Looks up the active view at each call, since a test may close the window and open another.
    // It must not be called while a window of another kind is active, as the pointer is
    // dereferenced at once.
    CPGXTableView& View() { return *frame.Windows().ActiveView<CPGXTableView>(); }
    GridUser User() { return GridUser(View()); }
    // Period and subject count from 0 here: Group(1, 3) is the second period of the fourth
    // subject.
    int Group(int period, int subject) { return document->GetTreatment().GetCell(period, subject).group; }

    std::shared_ptr<CPGXServerDoc> document;
};

TEST_F(ParameterWindowTest, CellsAreEditedDraggedInsertedAndRemoved) {
    Open(2, 2, 2);
    EXPECT_FALSE(Entry("Treatment > Info...").isEnabled());
    {
        const WhenDialogOpens edit([](QDialog& dialog) {
            Enter(dialog, "name", "x");
            Enter(dialog, "group", "2");
            dialog.accept();
        });
        User().Click({1, 1});
        Choose("Treatment > Info...");
    }
    EXPECT_TRUE(document->IsModified());
    // The drag onto the row heading leaves no trace in the grid. The second drag copies: x stands
    // in {2, 2} afterwards and still in {1, 1}.
    User().DragCells({1, 1}, {1, 0});
    User().DragCells({1, 1}, {2, 2});
    EXPECT_THAT(User().Rows(), ElementsAre("|S 1|S 2", "1|x|", "2||x"));
    EXPECT_EQ(Group(1, 1), 2);

    // Inserting repeats the selected cells. Rows 1 and 2 become four rows, x| then |x, twice over,
    // and inserting at column 1 doubles that column. Removing rows 0 to 1 takes away the first
    // period but not the heading, which leaves ||x, x|x| and ||x, numbered anew from 1.
    User().Select({1, kGridMargin}, {2, kGridMargin});
    EXPECT_FALSE(Entry("Treatment > Info...").isEnabled());
    Choose("Edit > Insert Cells");
    User().Select({kGridMargin, 1}, {kGridMargin, 1});
    Choose("Edit > Insert Cells");
    User().Select({0, kGridMargin}, {1, kGridMargin});
    Choose("Edit > Remove Cells");
    EXPECT_THAT(User().Rows(), ElementsAre("|S 1|S 2|S 3", "1|||x", "2|x|x|", "3|||x"));
    // The general parameters are read after SyncViews and must agree with the three rows and three
    // columns of the grid.
    document->SyncViews();
    EXPECT_EQ(document->GetTreatment().GetGenParam().numSubjects, 3);
    EXPECT_EQ(document->GetTreatment().GetGenParam().numActualPeriods, 3);

    // Copies the two x of period 2 and pastes them at a single cell. The paste spreads to the size
    // of the copy, and the selection afterwards covers the pasted range. Rows()[1] is period 1,
    // since index 0 holds the headings.
    User().Select({2, 1}, {2, 2});
    PressKeys(Qt::CTRL | Qt::Key_C);
    User().Select({1, 1}, {1, 1});
    PressKeys(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(User().Rows()[1], "1|x|x|x");
    EXPECT_EQ(View().GetSelectionRect(), (GridRange{{1, 1}, {1, 2}}));
}

TEST_F(ParameterWindowTest, ADoubleClickOpensTheDialogOfTheRoleThePeriodOrTheCell) {
    Open(2, 1, 2);
    {
        const WhenDialogOpens role([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Role Parameters");
            Enter(dialog, "name", "Buyer");
            EnterLines(dialog, "program", "Budget = 5;");
            dialog.accept();
        });
        // Column 2 of the heading row is the second subject, whose role has index 1.
        User().DoubleClick({0, 2});
    }
    const CPGXRole& buyer = document->GetTreatment().GetRole(1);
    EXPECT_EQ(buyer.text, "Buyer");
    EXPECT_EQ(buyer.program.Text(), "Budget = 5;");
    {
        const WhenDialogOpens period([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Period Parameters");
            EXPECT_EQ(Shown(dialog, "period"), "2");
            EnterLines(dialog, "prompt", "Wait for the bell");
            EnterLines(dialog, "program", "Bell = 1;");
            dialog.accept();
        });
        User().DoubleClick({2, 0});
    }
    const CPGXPeriodParam& second = document->GetTreatment().GetPeriodRow(1);
    EXPECT_EQ(second.prompt, "Wait for the bell");
    EXPECT_EQ(second.program.Text(), "Bell = 1;");
    // Editing prompt and program leaves the period's own text alone.
    EXPECT_EQ(second.text, "2");
    {
        const WhenDialogOpens cell([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Specific Parameter");
            // The cell's dialog shows the role by the name given in the first dialog, so these
            // steps depend on their order.
            EXPECT_EQ(Shown(dialog, "subject"), "Buyer");
            EXPECT_EQ(Shown(dialog, "period"), "2");
            Enter(dialog, "name", "changed");
            dialog.reject();
        });
        User().DoubleClick({2, 2});
    }
    EXPECT_EQ(document->GetTreatment().GetCell(1, 1).text, "");

    // The corner has no entry, and a role's program must pass its check.
    User().DoubleClick({0, 0});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The refused accept leaves the dialog open, so the script has to reject it; otherwise the
    // double click below would not return.
    const WhenDialogOpens faulty([](QDialog& dialog) {
        EnterLines(dialog, "program", "Budget = ;");
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    User().DoubleClick({0, 2});
    EXPECT_EQ(document->GetTreatment().GetRole(1).program.Text(), "Budget = 5;");
    EXPECT_THAT(TakeMessages(), testing::SizeIs(1));
}

TEST_F(ParameterWindowTest, TheLayoutOutlivesTheWindow) {
    Open(2, 1, 1);
    // Column 0 holds the row headings, so 140 goes to the first subject. The width must come back
    // in the new window without marking the document as modified.
    View().setColumnWidth(1, 140);
    frame.Windows().currentSubWindow()->close();
    Choose("Treatment > Parameter Table");
    EXPECT_THAT(View().GetColumnWidths(), ElementsAre(90, 140, 90));
    EXPECT_FALSE(document->IsModified());
}

TEST_F(ParameterWindowTest, MatchingFollowsTheSelectionOnlyInTheTablesWindow) {
    Open(4, 2, 2);
    // Row 2 is selected across all four subjects, and the command then changes the second period
    // alone; the first keeps group 1.
    User().Select({2, 1}, {2, 4});
    PressKeys(Qt::CTRL | Qt::Key_0);
    EXPECT_EQ(Group(0, 3), 1);
    EXPECT_EQ(Group(1, 3), 2);

    // With the stage tree in front, the selection in the table no longer limits the command:
    // groups of both periods change, 1 to 3 and 2 to 6.
    Choose("Treatment > Stage Tree");
    {
        const WhenDialogOpens transform([](QDialog& dialog) {
            dialog.findChild<QAbstractButton*>("action1")->click();
            Enter(dialog, "value", "3");
            dialog.accept();
        });
        Choose("Treatment > Matching > Transform...");
    }
    EXPECT_EQ(Group(0, 3), 3);
    EXPECT_EQ(Group(1, 3), 6);

    // Supplies the answer to the question that the matching command asks.
    world.dialogs.answers = {true};
    const WhenDialogOpens types([](QDialog& dialog) {
        // Four subjects in two groups make groups of two. 1+2 adds up to three and is refused with
        // the dialog still open; 1+1 fits and is accepted.
        Enter(dialog, "types", "1+2");
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        Enter(dialog, "types", "1+1");
        dialog.accept();
    });
    Choose("Treatment > Matching > Absolute Typed Stranger");
    EXPECT_EQ(Group(1, 2), 2);
    EXPECT_EQ(Group(1, 3), 1);
}

// No search gets 36 subjects in groups of six through seven periods.
TEST_F(ParameterWindowTest, AnEndlessSearchShowsItsProgressAndCanBeCancelled) {
    Open(36, 6, 7);
    world.dialogs.answers = {true};
    const WhenDialogOpens progress([](QDialog& dialog) {
        const auto* bar = dialog.findChild<QProgressBar*>();
        // Waits up to a minute for the bar to move, which shows that the search reports its
        // progress while the dialog handles events. Rejecting the dialog then cancels the search.
        EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->value() > 0; }, 60'000));
        dialog.reject();
    });
    Choose("Treatment > Matching > Absolute Stranger");
    // One question was asked before the search, and the cancelled search must leave the document
    // as it was.
    EXPECT_EQ(world.dialogs.questions.size(), 1U);
    EXPECT_FALSE(document->IsModified());
}

}  // namespace
}  // namespace murvel::test
