/*
 * Tests the tree window of treatments and questionnaires by sending it real mouse and key events
 * and comparing what it shows with the tree of the document. The fixture opens a small treatment
 * and shows it; Show can later swap in another document or build a new window for the same one.
 * Helpers turn a path such as Offer/Active/Form into a node, a model index and a point on its icon
 * or text, so the tests need no fixed coordinates. Commands are reached through their keys or
 * through the lists that the view offers.
 */
#include <set>

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "editor/ui/document_commands.h"
#include "editor/ui/trees/node_icons.h"
#include "editor/ui/trees/tree_item_model.h"
#include "editor/ui/trees/tree_views.h"
#include "platform/qt_conversions.h"
#include "plotquest/node_classes.h"
#include "tests/editor/support/small_documents.h"
#include "tests/editor/support/test_workspace.h"
#include "tests/platform/support/modal_script.h"
#include "tests/plotquest/support/full_documents.h"
#include "tests/support/patience.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

// Flattens the menus: a submenu is replaced by its own entries, at any depth, and separators are
// left out.
QList<QAction*> CommandsIn(const QList<QAction*>& entries) {
    QList<QAction*> commands;
    for (QAction* entry : entries) {
        if (entry->menu() != nullptr) {
            commands += CommandsIn(entry->menu()->actions());
        } else if (!entry->isSeparator()) {
            commands += entry;
        }
    }
    return commands;
}

// The text must belong to a button of the dialog, because the result of the search is dereferenced
// directly.
QAbstractButton* ButtonOf(const QDialog& dialog, const QString& text) {
    const auto buttons = dialog.findChildren<QAbstractButton*>();
    return *std::ranges::find(buttons, text, &QAbstractButton::text);
}

class TreeViewTest : public testing::Test, public TestWorkspace {
protected:
    TreeViewTest() { Show(OpenTreatment(kSmallTreatment)); }

    void Show(std::shared_ptr<Document> shown) {
        // The old view goes before its document is replaced, and the new one is created only once
        // the member holds the new document.
        view.reset();
        document = std::move(shown);
        view.reset(qobject_cast<QTreeView*>(NewTreeView(document)));
        // Watches the model for as long as the view lives, being its child, and aborts the test
        // run as soon as the model breaks the rules of Qt's item models.
        new QAbstractItemModelTester(view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     view.get());
        view->resize(500, 700);
        view->show();
        // Key presses need an active window, so the helper waits for it before a test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), kGuiPatienceMs));
    }

    TreeNode& At(std::string_view path) const { return NodeAt(document->GetTree(), path); }
    QModelIndex IndexOf(std::string_view path) const {
        return dynamic_cast<TreeItemModel&>(*view->model()).IndexOf(&At(path));
    }
    // Measures x from the left edge of the row, after the indentation. 10 hits the icon and 40 the
    // text, and a negative x reaches the expander in front of the row.
    QPoint On(std::string_view path, int x) const {
        const QRect row = view->visualRect(IndexOf(path));
        return {row.left() + x, row.center().y()};
    }
    QPoint OnIcon(std::string_view path) const { return On(path, 10); }
    QPoint OnText(std::string_view path) const { return On(path, 40); }

    void Click(QPoint point) const { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point); }
    void Press(const char* keys) const { QTest::keySequence(view.get(), QKeySequence(keys)); }
    // Leaves the button pressed, so that a test can still scroll or press Esc. DragAndDrop
    // releases it at the last point of the list, which therefore may not be empty.
    void Drag(QPoint from, std::initializer_list<QPoint> over) const {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        for (const QPoint point : over) {
            QTest::mouseMove(view->viewport(), point);
        }
    }
    void DragAndDrop(QPoint from, std::initializer_list<QPoint> over) const {
        Drag(from, over);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, *std::rbegin(over));
    }

    // Besides returning the text, checks that view and document agree on the selected node. With
    // nothing selected, value(0) gives an invalid index.
    std::string Selected() const {
        const QModelIndex shown = view->selectionModel()->selectedIndexes().value(0);
        EXPECT_EQ(TreeItemModel::NodeAt(shown), document->GetTree().Selection());
        return shown.data().toString().toStdString();
    }

    const ViewCommands& Commands() const { return dynamic_cast<CommandSource&>(*view).Commands(); }
    // Recognizes the commands by a status tip that starts with Inserts, so a new command needs
    // such a tip to be counted.
    std::vector<std::string> EnabledNewCommands() const {
        std::vector<std::string> texts;
        for (const QAction* action : CommandsIn(Commands().document)) {
            if (action->isEnabled() && action->statusTip().startsWith("Inserts")) {
                texts.push_back(action->text().toStdString());
            }
        }
        return texts;
    }

    // The view is declared after the document and is therefore destroyed before it.
    std::shared_ptr<Document> document;
    std::unique_ptr<QTreeView> view;
};

TEST_F(TreeViewTest, EveryCommandHasAPromptAndKeysOfItsOwn) {
    const std::shared_ptr<Document> documents[] = {document, workspace.NewQuestionnaire()};
    for (const auto& shown : documents) {
        Show(shown);
        const ViewCommands& menus = Commands();
        // Starts empty for each document: two windows may use the same keys, two commands of one
        // window may not. The insertion fails for a key that is already taken.
        std::set<QKeySequence> used;
        for (const QAction* action : CommandsIn(menus.exports + menus.edit + menus.document + menus.run)) {
            EXPECT_FALSE(action->statusTip().isEmpty()) << action->text().toStdString();
            for (const QKeySequence& keys : action->shortcuts()) {
                EXPECT_TRUE(keys.isEmpty() || used.insert(keys).second) << keys.toString().toStdString();
            }
        }
    }
    // The loop ended with the questionnaire, so these are the texts of its window and not those of
    // a treatment.
    EXPECT_EQ(Commands().run[0]->text(), "Start Questionnaire");
    EXPECT_EQ(Commands().run[0]->statusTip(), "Starts the questionnaire");
}

TEST_F(TreeViewTest, TheNewCommandsFollowTheSelectionAndTheRun) {
    EXPECT_THAT(EnabledNewCommands(), ElementsAre("New Stage..."));
    Click(OnText("Background"));
    EXPECT_THAT(EnabledNewCommands(), ElementsAre("New Stage...", "New Table..."));
    Click(OnText("Offer/subjects.do/Limit"));
    EXPECT_THAT(EnabledNewCommands(), ElementsAre());
    Click(OnText("Offer/Active/Form"));
    // A box offers sixteen commands. The same number is expected again after the run, when the
    // selection has not changed.
    EXPECT_EQ(EnabledNewCommands().size(), 16);

    // During a run the commands that insert are disabled, while copying stays possible. Submitting
    // for the one subject until the document stops running brings them back.
    Connect(1);
    Press("F5");
    Settle();
    EXPECT_THAT(EnabledNewCommands(), ElementsAre());
    EXPECT_TRUE(Commands().copy->isEnabled());
    while (document->IsRunning()) {
        subjects[0].Submit();
        Settle();
    }
    EXPECT_EQ(EnabledNewCommands().size(), 16);
}

TEST_F(TreeViewTest, TheKeysAddEditCutAndPaste) {
    nodeDialogs.WillConfirm<QIVWindow>([](QIVWindow& box) { box.name += "\r\n<b>"; });
    Click(OnText("Result/Waiting"));
    Press("Ctrl+Alt+G");
    EXPECT_TRUE(view->isExpanded(IndexOf("Result/Waiting")));
    Press("Return");
    Press("Ctrl+I");
    Click(OnText("Result/Waiting/Grid"));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, OnText("Result/Waiting/Grid"));
    EXPECT_EQ(Selected(), "Grid <b> <b> <b> <b>");

    Click(OnText("Offer/Active/Frame"));
    // Cutting selects the parent. Down then moves to Form, and the paste puts Frame behind it.
    // Deleting Frame selects the node before it.
    Press("Ctrl+X");
    EXPECT_EQ(Selected(), "Active screen");
    Press("Down");
    Press("Ctrl+V");
    EXPECT_EQ(Selected(), "Frame");
    EXPECT_TRUE(view->isExpanded(view->currentIndex()));
    EXPECT_EQ(ChildTexts(At("Offer/Active")), "Form|Frame");
    Press("Del");
    EXPECT_EQ(Selected(), "Form");
}

TEST_F(TreeViewTest, CollapsingShowsTheFirstLineTakesTheSelectionAlongAndOutlastsTheWindow) {
    Click(OnText("Offer/subjects.do/Limit"));
    // Half an indentation to the left of the row lies the expander. Collapsing hides the selected
    // Limit, so the selection moves up to the program, whose row now shows its contents in one
    // line.
    Click(On("Offer/subjects.do", -view->indentation() / 2));
    EXPECT_EQ(Selected(), "subjects.do { Limit = Pie; }");

    // Builds a new window for the same document. What was collapsed must stay collapsed and what
    // was open must stay open.
    Show(document);
    EXPECT_FALSE(view->isExpanded(IndexOf("Offer/subjects.do")));
    EXPECT_TRUE(view->isExpanded(IndexOf("Offer/Active/Form")));
    Press("Ctrl+E");
    EXPECT_TRUE(view->isExpanded(IndexOf("Offer/subjects.do")));
}

TEST_F(TreeViewTest, ADropOnTheTextGoesInsideAndOneOnTheIconBehind) {
    Click(OnText("Offer/Active/Form"));
    // Dropped on the text, Form becomes the first child of Frame, ahead of Inner.
    DragAndDrop(OnText("Offer/Active/Form"), {OnText("Offer/Active/Frame")});
    EXPECT_EQ(ChildTexts(At("Offer/Active/Frame")), "Form|Inner");
    EXPECT_EQ(Selected(), "Form");
    EXPECT_TRUE(view->isExpanded(view->currentIndex()));

    // Dropped on the icon, Inner leaves Frame and becomes its next sibling, so its path is
    // Offer/Active/Inner from here on.
    DragAndDrop(OnText("Offer/Active/Frame/Inner"), {OnIcon("Offer/Active/Frame")});
    EXPECT_EQ(ChildTexts(At("Offer/Active")), "Frame|Inner");

    // The mouse passes over Result/Waiting and is released on empty space below the tree. Inner
    // still ends up in Result/Waiting, the last row that was crossed.
    const QPoint emptySpace(100, view->viewport()->height() - 30);
    DragAndDrop(OnText("Offer/Active/Inner"), {OnText("Result/Waiting"), emptySpace});
    EXPECT_EQ(ChildTexts(At("Result/Waiting")), "Inner");
}

TEST_F(TreeViewTest, AShakyClickOrAnEscapedDragMovesNothing) {
    // The button goes down one pixel inside the upper edge, so moving up by 3 ends in the row
    // above. That is another node, but too short a way to count as a drag.
    const QPoint top = view->visualRect(IndexOf("Offer/Active/Form")).topLeft() + QPoint(40, 1);
    DragAndDrop(top, {top - QPoint(0, 3)});
    Drag(OnText("Offer/Active/Form"), {OnText("Result/Active")});
    // Esc ends the drag while the button is down, so the release over Result/Active must not drop
    // anything.
    Press("Esc");
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, OnText("Result/Active"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(Selected(), "Form");
}

TEST_F(TreeViewTest, ADragScrollsAtTheEdgeAndALongTextCanBeScrolledTo) {
    // Makes the window small enough to need scroll bars; the scrolling below would otherwise have
    // nowhere to go.
    view->resize(150, 150);
    ASSERT_TRUE(QTest::qWaitFor([this] { return view->verticalScrollBar()->maximum() > 5; }, kGuiPatienceMs));
    // The mouse rests 2 pixels above the lower edge and is not moved again, so the scrolling has
    // to continue by itself. The button stays down until Esc has ended the drag.
    Drag(OnText("Background/globals"), {QPoint(60, view->viewport()->height() - 2)});
    EXPECT_TRUE(QTest::qWaitFor([this] { return view->verticalScrollBar()->value() > 5; }, kGuiPatienceMs));
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return view->horizontalScrollBar()->maximum() > 0; }, kGuiPatienceMs));
    Press("Esc");
    QTest::mouseRelease(view->viewport(), Qt::LeftButton);
}

TEST_F(TreeViewTest, FindRemembersWhatWasConfirmedAndRevealsEachHit) {
    // A low window and a collapsed stage: the hit is out of sight unless the search expands its
    // parents and scrolls to it.
    view->resize(500, 120);
    view->collapse(IndexOf("Offer"));
    {
        const WhenDialogOpens user([](QDialog& dialog) {
            EXPECT_TRUE(ButtonOf(dialog, "Down")->isChecked());
            QTest::keyClicks(dialog.findChild<QLineEdit*>(), "Pie");
            ButtonOf(dialog, "Up")->click();
            ButtonOf(dialog, "Match Case")->click();
            dialog.accept();
        });
        Press("Ctrl+F");
    }
    EXPECT_EQ(Selected(), "Pie: OUT( Pie )");
    EXPECT_TRUE(view->viewport()->rect().contains(OnIcon("Offer/Active/Form/Pie")));

    // The closed dialog had the activation, so the view must get it back before it can receive
    // keys.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), kGuiPatienceMs));
    Press("Ctrl+G");
    // The search goes on upward from the last hit, as chosen in the dialog, and reaches the
    // earlier Limit.
    EXPECT_EQ(Selected(), "Limit = Pie;");

    // The second dialog opens with Up still checked. Word only is switched on but the dialog is
    // rejected, so the remembered search must not contain it.
    const WhenDialogOpens user([](QDialog& dialog) {
        EXPECT_TRUE(ButtonOf(dialog, "Up")->isChecked());
        ButtonOf(dialog, "Word only")->click();
        dialog.reject();
    });
    Press("Ctrl+F");
    EXPECT_EQ(workspace.GetFindInfo(), (CFindInfo{.text = "Pie", .downward = false, .matchCase = true}));
}

TEST_F(TreeViewTest, RenamingStagesKeepsTheViewAsItWas) {
    Click(OnText("Result"));
    // The pasted copy gives two stages with the same name, and the renaming then numbers them. The
    // command is the first entry in the last submenu of the document menu.
    Press("Ctrl+C");
    Press("Ctrl+V");
    view->collapse(IndexOf("Offer"));
    Commands().document.last()->menu()->actions()[0]->trigger();
    EXPECT_EQ(Selected(), "Result 1 =|= (30)");
    // Renaming changes the texts of the rows, but a collapsed stage stays collapsed and an open
    // one open.
    EXPECT_FALSE(view->isExpanded(IndexOf("Offer")));
    EXPECT_TRUE(view->isExpanded(IndexOf("Result 1")));
}

TEST_F(TreeViewTest, EveryKindOfNodeHasAnIconOfItsOwn) {
    const std::shared_ptr<Document> documents[] = {OpenTreatment(*MakeFullTreatment()),
                                                   OpenQuestionnaire(MakeFullQuestionnaire())};
    NodeIcons icons;
    QList<QImage> pictures;
    for (const auto& shown : documents) {
        for (const TreeNode* node : shown->GetTree().Root().Descendants()) {
            const QImage picture = icons.Of(*node).pixmap(16).toImage();
            EXPECT_FALSE(picture.isNull()) << node->Text();
            // Icons are compared as pictures, so several nodes of one kind count once. Two kinds
            // with the same picture would make the total smaller than the number of icon files,
            // and so would a file that no node uses.
            if (!pictures.contains(picture)) {
                pictures += picture;
            }
        }
    }
    EXPECT_EQ(pictures.size(), QDir(":/trees/icons").count());
}

TEST_F(TreeViewTest, PrintingTakesAsManyPagesAsTheExpandedTreeNeeds) {
    const auto printedPages = [this] {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QPdfWriter pages(&file);
        Commands().print(pages);
        // The line break in the pattern keeps the /Pages entry of the PDF from being counted as a
        // page.
        return file.data().count("/Type /Page\n");
    };
    EXPECT_EQ(printedPages(), 1);

    // A program of 20,000 characters fills more than two pages. With its stage collapsed one page
    // is enough again, so the printout follows what is expanded in the view.
    nodeDialogs.WillConfirm<QIVProgram>(
        [](QIVProgram& program) { program.program = std::string(20'000, 'x'); });
    Click(OnText("Offer/subjects.do"));
    Press("Return");
    EXPECT_GT(printedPages(), 2);
    view->collapse(IndexOf("Offer"));
    EXPECT_EQ(printedPages(), 1);
}

TEST_F(TreeViewTest, TheQuestionAboutChangesHasThreeAnswers) {
    const std::pair<QMessageBox::StandardButton, SaveChoice> cases[] = {
        {QMessageBox::Save, SaveChoice::Save},
        {QMessageBox::Discard, SaveChoice::Discard},
        {QMessageBox::Cancel, SaveChoice::Cancel}};
    for (const auto& answer : cases) {
        // The script is set up anew for each answer and clicks the button inside the message box
        // that AskToSaveChanges opens.
        const WhenDialogOpens user(
            [&](QDialog& dialog) { dynamic_cast<QMessageBox&>(dialog).button(answer.first)->click(); });
        EXPECT_EQ(AskToSaveChanges(*document), answer.second);
    }
}

TEST_F(TreeViewTest, AWindowMayOutliveItsClosedDocument) {
    Click(OnText("Offer"));
    ASSERT_TRUE(workspace.Close(*document));
    // Gives up the test's own reference and keeps a weak one. The view has to survive a repaint
    // although its document is closed, and once the view is gone nothing else may hold the
    // document.
    const std::weak_ptr<Document> watched = std::exchange(document, nullptr);
    view->repaint();
    view.reset();
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace murvel::test
