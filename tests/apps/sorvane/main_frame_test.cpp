/*
 * Drives the main window by menu entries, keys, tool bar buttons and dropped files, and checks
 * what the user would see: titles, table rows, menus, messages and written files. The window, the
 * clients and the scripted `world` come from TestWorkplace. Answers to questions and file choices
 * are put into `world` before the command that asks for them. Real Qt dialogs are handled by a
 * WhenDialogOpens object instead, which has to exist before the dialog opens.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include "editor/trees/tree_editor.h"
#include "platform/qt_conversions.h"
#include "server/ui/connection_view.h"
#include "tests/apps/sorvane/support/test_workplace.h"
#include "tests/platform/support/dialog_input.h"
#include "tests/platform/support/modal_script.h"
#include "tests/server/ui/support/grid_user.h"

namespace murvel::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

class MainFrameTest : public testing::Test, public TestWorkplace {
protected:
    // A message that a test expects must be taken within the test, since any left over fails it
    // here.
    void TearDown() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    static WhenDialogOpens WillAnswer(QMessageBox::StandardButton button) {
        // The cast to a reference throws if the dialog that opens is not a message box, so a wrong
        // dialog cannot pass unnoticed.
        return WhenDialogOpens(
            [button](QDialog& dialog) { dynamic_cast<QMessageBox&>(dialog).button(button)->click(); });
    }

    // Choosing the entry makes its table the active view, which is then refreshed and read. The
    // first row returned is the header.
    std::vector<std::string> RowsOf(const std::string& entry) {
        Choose(entry);
        LetWindowsRefresh();
        return GridUser(*frame.Windows().ActiveView<CTableView>()).Rows();
    }

    QAction& Button(const QString& text) {
        const QList<QAction*> buttons = toolBar.actions();
        // The result of the search is dereferenced at once, so the text must be that of an
        // existing button.
        return **std::ranges::find(buttons, text, &QAction::iconText);
    }

    // Base classes are constructed before members, so the frame already exists when its tool bar
    // is looked up.
    QToolBar& toolBar = *frame.findChild<QToolBar*>();
};

TEST_F(MainFrameTest, TheExperimenterRunsASessionAndWatchesIt) {
    // The clients connect in the order opposite to the sorted one, so that sorting has a visible
    // effect. Later, subjects[0] is still seat10.
    Connect("seat10");
    Connect("seat9");
    Choose("Run > Clients' Table");
    Choose("Run > Sort Clients");
    EXPECT_FALSE(Entry("Run > Stop after this period").isEnabled());
    world.fileChooser.WillChoose(SaveTreatmentText(folder / "bids.smx", kBiddingTreatment));
    PressKeys(QKeySequence("Ctrl+O"));
    PressKeys(Qt::Key_F5);
    EXPECT_THAT(RowsOf("Run > Clients' Table"),
                ElementsAre("2 clients|state|time", "seat9|*** Bid ***|31", "seat10|*** Bid ***|31"));
    EXPECT_FALSE(Entry("Run > Restore Client Order").isEnabled());

    AdvanceSeconds(3);
    PressKeys(Qt::Key_F12);
    AdvanceSeconds(60);
    PressKeys(QKeySequence("Shift+F12"));
    AdvanceSeconds(2);
    // The 60 seconds between F12 and Shift+F12 do not count: 31 - 3 - 2 = 26.
    EXPECT_EQ(RowsOf("Run > Clients' Table")[1], "seat9|*** Bid ***|26");

    subjects[0].Submit({{"Bid", 7}});
    // The bid of seat10 shows in the second row, because the sorted order decided who became which
    // subject.
    EXPECT_THAT(RowsOf("Run > subjects Table"),
                ElementsAre(HasSubstr("|Bid"), Not(HasSubstr("|7")), HasSubstr("|7")));

    Choose("Run > Stop after this period");
    EXPECT_TRUE(Entry("Run > Stop after this period").isChecked());
    Choose("Run > Clients' Table");
    // Leave Stage acts on the selected client. Row 1 is seat9, which has not answered yet, and the
    // answer set next confirms the question.
    GridUser(*frame.Windows().ActiveView<CTableView>()).Click({1, CConnectionsDoc::StateColumn});
    world.dialogs.answers = {true};
    Choose("Run > Leave Stage");
    EXPECT_THAT(RowsOf("Run > Clients' Table"),
                ElementsAre("2 clients|state|time", "seat9|Ready|-", "seat10|Ready|-"));
    EXPECT_FALSE(Entry("Run > Stop after this period").isChecked());
    ASSERT_THAT(Blocks("subjects"), SizeIs(1));
    // seat9 left without a bid and earns 0, while the bid of 7 by seat10 earns 14.
    EXPECT_THAT(Blocks("subjects")[0].Column("Profit"), ElementsAre("0", "14"));

    // The export asks twice: first for the gamesafe to read, then for the file to write.
    world.fileChooser.answers = {{session->Settings().GameSafePath()}, {folder / "export.gst"}};
    Choose("File > Export > Gamesafe...");
    EXPECT_THAT(folder.Read("export.gst"), AllOf(StartsWith("0\t"), HasSubstr("seat10")));
}

TEST_F(MainFrameTest, ADocumentsLastWindowAsksBeforeItLosesChanges) {
    OpenBidding()->SetModifiedFlag();
    EXPECT_EQ(frame.windowTitle(), "Sorvane - bids.smx *");
    {
        // The block ends the helper's life after one dialog, so the next closing gets its own
        // answer.
        const auto user = WillAnswer(QMessageBox::Cancel);
        frame.Windows().currentSubWindow()->close();
    }
    EXPECT_THAT(WindowTitles(), ElementsAre("bids.smx *"));
    {
        const auto user = WillAnswer(QMessageBox::Discard);
        frame.Windows().currentSubWindow()->close();
    }
    EXPECT_THAT(WindowTitles(), IsEmpty());
    EXPECT_THAT(frame.GetWorkspace().GetDocuments(), IsEmpty());
    EXPECT_EQ(frame.windowTitle(), "Sorvane");
    // With no document left, the Edit menu is down to its basic entries.
    EXPECT_THAT(Menu("Edit"), ElementsAre("Cut", "Copy", "Paste"));
}

TEST_F(MainFrameTest, ARunningTreatmentKeepsItsWindowAndQuittingAsks) {
    Connect(2);
    OpenBidding()->SetModifiedFlag();
    Choose("Run > Start Treatment");
    // Both ways of closing must be refused while the treatment runs.
    Choose("File > Close");
    frame.Windows().currentSubWindow()->close();
    EXPECT_THAT(WindowTitles(), SizeIs(1));
    // Only the document's last window has to stay.
    Choose("Treatment > Parameter Table");
    QMdiSubWindow* table = frame.Windows().currentSubWindow();
    // The parameter table is a second window of the same document, so the first may close. The
    // table then becomes the last one and has to stay.
    frame.Windows().subWindowList().at(0)->close();
    EXPECT_THAT(WindowTitles(), ElementsAre("bids.smx/Table *"));
    table->close();
    EXPECT_THAT(WindowTitles(), SizeIs(1));

    // One answer for each of the three attempts to quit. The first declines, and the other two go
    // on to the question about saving, where the loop presses Cancel and then Save.
    world.dialogs.answers = {false, true, true};
    Choose("File > Quit");
    EXPECT_THAT(world.dialogs.questions.back().text,
                StartsWith("There is a treatment or a questionnaire running."));
    for (const auto button : {QMessageBox::Cancel, QMessageBox::Save}) {
        // Checks the attempt before this one: the declined question in the first pass, the
        // cancelled save in the second.
        EXPECT_TRUE(frame.isVisible());
        const auto user = WillAnswer(button);
        Choose("File > Quit");
    }
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameTest, TheTitleNamesTheActiveWindowOnceEvenWhenThatIsMaximised) {
    Choose("File > New Treatment");
    // Qt by itself adds the title of a maximised subwindow to that of the main window, which would
    // name the document twice.
    frame.Windows().currentSubWindow()->showMaximized();
    EXPECT_EQ(frame.windowTitle(), "Sorvane - Untitled Treatment 1");

    world.fileChooser.WillChoose(folder / "named.smx");
    PressKeys(QKeySequence("Ctrl+S"));
    EXPECT_EQ(frame.windowTitle(), "Sorvane - named.smx");
    Choose("Run > globals Table");
    EXPECT_EQ(frame.windowTitle(), "Sorvane - globals table");
    Choose("File > Close");
    EXPECT_EQ(frame.windowTitle(), "Sorvane - named.smx");
}

TEST_F(MainFrameTest, AMinimisedWindowComesBackInsteadOfASecondOne) {
    Choose("Run > Clients' Table");
    QMdiSubWindow* window = frame.Windows().currentSubWindow();
    window->showMinimized();
    Choose("Run > Clients' Table");
    EXPECT_FALSE(window->isMinimized());

    // Once the window is really closed, the same entry has to open a new one, again only one.
    window->close();
    Connect(1);
    EXPECT_THAT(RowsOf("Run > Clients' Table"), ElementsAre("1 client|state|time", "c1||"));
    EXPECT_THAT(WindowTitles(), SizeIs(1));
}

TEST_F(MainFrameTest, NewWindowsOpenWithinReach) {
    // Both bars start hidden. Showing them shrinks the area that the new windows have to fit into.
    Choose("View > Toolbar");
    Choose("View > Status Bar");
    Choose("File > New Treatment");
    Choose("Run > Clients' Table");
    Choose("Run > session Table");
    Choose("View > Untitled Treatment 1/Tree");
    Choose("Treatment > Parameter Table");
    Choose("File > New Treatment");
    // Subwindow geometry is relative to the viewport, so the two rectangles can be compared
    // directly.
    const QRect area = frame.Windows().viewport()->rect();
    for (const QMdiSubWindow* window : frame.Windows().subWindowList()) {
        EXPECT_TRUE(area.contains(window->geometry())) << window->windowTitle().toStdString();
    }
}

TEST_F(MainFrameTest, RemembersTheLastTenDocumentsAndForgetsOneThatIsGone) {
    // Eleven different files push the first out of the list of ten. Opening 5 again moves it to
    // the top without a second entry, which leaves 5, 11, 10, 9, 8, 7, 6, 4, 3, 2.
    for (const int number : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 5}) {
        world.fileChooser.WillChoose(
            SaveTreatmentText(folder / fmt::format("{}.smx", number), kBiddingTreatment));
        Choose("File > Open...");
        Choose("File > Close");
    }
    const auto recent = [this] {
        std::vector<std::string> entries = Menu("File");
        // Keeps only the entries that end in a treatment's file name, which are the recent
        // documents.
        std::erase_if(entries, [](const std::string& text) { return !text.ends_with(".smx"); });
        return entries;
    };
    ASSERT_THAT(recent(), SizeIs(10));
    EXPECT_THAT(recent()[0], AllOf(StartsWith("1 "), EndsWith("/5.smx")));
    EXPECT_THAT(recent()[9], AllOf(StartsWith("10 "), EndsWith("/2.smx")));

    std::filesystem::remove(folder / "11.smx");
    // Entry 1 is 11.smx, now deleted. The failed opening reports it and drops it from the list, so
    // the same position then holds 10.smx.
    Choose("File > " + recent()[1]);
    EXPECT_THAT(TakeMessages(), SizeIs(1));
    Choose("File > " + recent()[1]);
    EXPECT_THAT(WindowTitles(), ElementsAre("10.smx"));
    EXPECT_THAT(recent(), SizeIs(9));
}

TEST_F(MainFrameTest, OpensDroppedDocumentsAndReportsADamagedOne) {
    QMimeData files;
    // A damaged file, a remote address and a good file. Only the good one opens a window, the
    // damaged one is reported, and neither may keep the good one from opening.
    files.setUrls(
        {QUrl::fromLocalFile(PathToQString(folder.Write("damaged.smx", "nonsense"))),
         QUrl("https://example.org/remote.smx"),
         QUrl::fromLocalFile(PathToQString(SaveTreatmentText(folder / "a.smx", kBiddingTreatment)))});
    // They land on a tree, which has a drag and drop of its own.
    Choose("File > New Treatment");
    // The events go to the frame's native window, so the point inside the view is converted to the
    // frame's coordinates.
    const QPoint point = frame.Windows().ActiveView()->mapTo(&frame, QPoint(50, 50));
    QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, &files, Qt::LeftButton, Qt::ShiftModifier);
    QDropEvent drop(point, Qt::MoveAction | Qt::CopyAction, &files, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(frame.windowHandle(), &enter);
    QApplication::sendEvent(frame.windowHandle(), &drop);
    QApplication::processEvents();

    // Shift asks for a move, and the source of a move may delete its files afterwards. The frame
    // must therefore answer with a copy.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_THAT(WindowTitles(), ElementsAre("Untitled Treatment 1", "a.smx"));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("damaged.smx")));
}

TEST_F(MainFrameTest, TheToolBarStartsHiddenAndActsOnTheActiveView) {
    EXPECT_FALSE(toolBar.isVisible());
    EXPECT_FALSE(frame.statusBar()->isVisible());
    Choose("View > Toolbar");
    EXPECT_TRUE(toolBar.isVisible());
    QStringList buttons;
    for (const QAction* button : toolBar.actions()) {
        buttons.append(button->iconText());
        // Separators are actions too. They alone may lack a picture, and they give the empty texts
        // between the bars in the joined string.
        EXPECT_EQ(button->icon().pixmap(toolBar.iconSize()).isNull(), button->isSeparator());
    }
    EXPECT_EQ(buttons.join('|').toStdString(), "New|Open|Save||Cut|Copy|Paste||Print|About Sorvane");
    EXPECT_FALSE(Button("Copy").isEnabled());

    TreeEditor& tree = OpenBidding()->GetTree();
    tree.Select(tree.Root().Child(1));
    Button("Copy").trigger();
    Button("Paste").trigger();
    // The four children include the pasted copy.
    EXPECT_THAT(tree.Root().Children(), SizeIs(4));

    // Enter alone takes the dialog's first choice, a treatment. Typing Q before it selects the
    // questionnaire.
    for (const char* keys : {"\r", "Q\r"}) {
        const WhenDialogOpens user([keys](QDialog& dialog) { Type(dialog, keys); });
        Button("New").trigger();
    }
    EXPECT_THAT(WindowTitles(),
                ElementsAre("bids.smx *", "Untitled Treatment 1", "Untitled Questionnaire 1"));
}

TEST_F(MainFrameTest, PrintsTheActiveTreeAndReportsAFailure) {
    OpenBidding();
    // The second path lies in a folder that does not exist, so that print fails. Of the two runs,
    // only this one may leave a message.
    for (const auto& path : {folder / "tree.pdf", folder / "missing" / "tree.pdf"}) {
        const WhenDialogOpens user([&](QDialog& dialog) {
            dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(PathToQString(path));
            // Closes the dialog as accepted without going through its own Print button.
            dialog.done(QDialog::Accepted);
        });
        Choose("File > Print...");
    }
    EXPECT_THAT(folder.Read("tree.pdf"), StartsWith("%PDF"));
    EXPECT_THAT(TakeMessages(), ElementsAre("Could not print."));
}

}  // namespace
}  // namespace murvel::test
