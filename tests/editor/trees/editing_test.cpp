/*
 * Checks the commands that change a tree: adding, cutting, copying, pasting, deleting and moving
 * nodes. A test selects a node, runs a command and then looks at the selection, the texts below a
 * parent, the beeps and messages, or the model after a write-back. Taking the beeps or messages
 * clears them, so the next check starts from none. Refusals differ: a New command or a move
 * without a place beeps, a paste without a place is silent, and the limits on stages and depth
 * give a message.
 */
#include <set>

#include "plotquest/text_format/document_text.h"
#include "tests/editor/trees/tree_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

using EditingTest = TreeTest;

TEST_F(EditingTest, ANewNodeLandsWhereTheRulesAllow) {
    struct Case {
        const char* selection;
        const char* command;
        // Null when there is no place; empty for the top level.
        const char* parent;
        // Has no meaning when `parent` is null.
        int index = 0;
    };
    // Background, Offer and Result stand at the top, so a new stage goes to 3 without a selection,
    // but to 1 with Background selected. In Background the tables take 0 to 5 and globals.do 6: a
    // table added after logfile goes to 6 and moves the program on, and a program added after
    // globals.do goes to 7.
    const Case cases[] = {
        {"", "New Stage...", "", 3},
        {"Background", "New Stage...", "", 1},
        {"", "New Program...", nullptr},
        {"Offer/Active", "New Stage...", nullptr},
        {"Background", "New Table...", "Background", 0},
        {"Background/logfile", "New Table...", "Background", 6},
        {"Background/globals.do", "New Table...", nullptr},
        {"Background", "New Program...", nullptr},
        {"Background/session", "New Program...", nullptr},
        {"Background/logfile", "New Table Loader...", "Background", 6},
        {"Background/globals.do", "New Program...", "Background", 7},
        {"Background/globals.do/Pie", "New Program...", nullptr},
        {"Background/Active", "New Program...", nullptr},
        {"Offer", "New Program...", "Offer", 0},
        {"Offer/Active", "New Program...", nullptr},
        {"Offer/Active", "Standard Box...", "Offer/Active", 0},
        {"Offer/Active/Frame", "Standard Box...", "Offer/Active", 1},
        {"Offer/Active/Form", "New Button...", nullptr},
        {"Offer/Active/Form/Pie", "New Button...", "Offer/Active/Form", 2},
        {"Offer/Active/Form/OK", "New Item...", nullptr},
        {"Offer/Active/Form/OK", "New Checker...", "Offer/Active/Form/OK", 0},
    };
    nodeDialogs.WillConfirm();
    for (const auto& [selection, command, parent, index] : cases) {
        SCOPED_TRACE(std::string(command) + " at " + selection);
        // Opened anew for each case, so that neither added nodes nor the modified state carry
        // over.
        Show(OpenTreatment(kSmallTreatment));
        Select(selection);
        New(command);
        // Compared with a bool, this expects exactly one beep for a refusal and none otherwise.
        EXPECT_EQ(TakeBeeps(), parent == nullptr);
        EXPECT_EQ(document->IsModified(), parent != nullptr);
        if (parent != nullptr) {
            EXPECT_EQ(tree->Selection(), (*parent != '\0' ? At(parent) : tree->Root()).Child(index));
        }
    }
}

TEST_F(EditingTest, EveryNewCommandAddsANodeThatSurvivesSaving) {
    nodeDialogs.WillConfirm();
    std::set<std::string_view> classes;
    for (const NewNodeCommand& command : TreatmentNewCommands()) {
        const auto object = command.make();
        // Collected again for each command, so that a node added by an earlier command can take in
        // the object of a later one.
        const std::vector<TreeNode*> nodes = tree->Root().Descendants();
        const auto host = std::ranges::find_if(nodes, [&](TreeNode* node) {
            return tree->FindInsertPosition(node, *object, command.prefer).has_value();
        });
        ASSERT_NE(host, nodes.end()) << command.text;
        tree->Select(*host);
        New(command.text);
        classes.insert(tree->Selection()->Object()->StoredName());
    }
    // The two contract list commands share a class.
    EXPECT_EQ(classes.size(), 33);

    const auto captions = [this] {
        std::vector<std::string> texts;
        std::ranges::transform(tree->Root().Descendants(), std::back_inserter(texts), &TreeNode::Caption);
        return texts;
    };
    const std::vector<std::string> before = captions();
    // Saving first leaves nothing to ask about; a question without a waiting answer would cancel
    // the closing.
    ASSERT_TRUE(document->Save() && workspace.Close(*document));
    Show(workspace.Open(document->GetPath()));
    EXPECT_EQ(captions(), before);
}

TEST_F(EditingTest, ATreatmentHoldsAtMost257Stages) {
    nodeDialogs.WillConfirm();
    Select("Result");
    tree->Copy();
    // The treatment starts with two stages, so these 255 pastes bring it to 257.
    for (int stages = 2; stages < 257; ++stages) {
        tree->Paste();
    }
    EXPECT_THAT(TakeMessages(), ElementsAre());

    // The paste and the New command are refused with the same message, but only the command beeps
    // as well.
    tree->Paste();
    EXPECT_EQ(TakeBeeps(), 0);
    New("New Stage...");
    EXPECT_EQ(TakeBeeps(), 1);
    const char* limit = "A treatment can contain at most 257 stages.";
    EXPECT_THAT(TakeMessages(), ElementsAre(limit, limit));

    // A move adds no stage and is still allowed at the limit. The selection is the last pasted
    // copy, so Offer ends up at index 256.
    tree->Move(At("Offer"), tree->Selection(), Prefer::Sibling);
    ASSERT_EQ(SyncedBackground().stages.Count(), 257);
    EXPECT_EQ(SyncedBackground().stages[256].name, "Offer");
}

TEST_F(EditingTest, TheClipboardCarriesASubtreeToOtherDocumentsAnyNumberOfTimes) {
    // Collapsed here so that the pasted copies can show that this state travels with the subtree.
    At("Offer/Active/Frame").expanded = false;
    Select("Offer/Active/Frame");
    tree->Cut();
    EXPECT_EQ(Below("Offer/Active"), "Form");
    // Frame was the first child, so no node before it could take the selection, and it goes to the
    // parent.
    EXPECT_EQ(tree->Selection(), &At("Offer/Active"));
    // The cut has modified the document, so closing asks whether to save.
    windows.answers = {SaveChoice::Discard};
    ASSERT_TRUE(workspace.Close(*document));

    Show(workspace.NewTreatment());
    Select("Background/Waiting/Text");
    // The first copy goes behind Text and is selected, so the second goes behind the first.
    tree->Paste();
    tree->Paste();
    EXPECT_EQ(Below("Background/Waiting"), "Text|Frame|Frame");
    EXPECT_EQ(ChildTexts(*tree->Selection()), "Inner");
    EXPECT_FALSE(tree->Selection()->expanded);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(EditingTest, APastedScreenTakesThePlaceAndTheRoleOfTheSelectedOne) {
    // A pasted screen replaces the selected one, so the stage keeps its number of children, and
    // isActiveScreen follows the place and not the source. The order matters: Offer's active
    // screen is copied here before the next paste replaces it.
    CopyAndPaste("Offer/Active", "Result/Waiting");
    CopyAndPaste("Background/Waiting", "Offer/Active");
    EXPECT_EQ(Below("Offer"), "subjects.do {  ... }|Active screen|Waitingscreen");

    const CPGXGenParam& background = SyncedBackground();
    EXPECT_TRUE(background.stages[0].activeScreen.isActiveScreen);
    EXPECT_EQ(background.stages[0].activeScreen.boxes[0].name, "Wait");
    EXPECT_FALSE(background.stages[1].waitingScreen.isActiveScreen);
    EXPECT_EQ(background.stages[1].waitingScreen.boxes[1].name, "Form");
    EXPECT_EQ(background.stages[1].activeScreen.boxes[0].name, "Summary");
}

TEST_F(EditingTest, APasteWithoutAPlaceDoesNothing) {
    // A screen needs a selected screen and not its stage, and the item Bid cannot stand directly
    // on a screen. A stage is not pasted without a selection either, although "New Stage..." then
    // adds one at the end.
    const std::pair<const char*, const char*> cases[] = {{"Background/summary", "Background/logfile"},
                                                         {"Background", "Offer"},
                                                         {"Offer", ""},
                                                         {"Offer/Active", "Result"},
                                                         {"Offer/Active/Form/Bid", "Result/Active"}};
    for (const auto& [from, to] : cases) {
        CopyAndPaste(from, to);
        EXPECT_FALSE(document->IsModified()) << from;
    }
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(EditingTest, WhatEveryTreatmentNeedsCannotBeCutButIsStillCopied) {
    // What has no object of its own leaves the clipboard as it was.
    for (const char* path :
         {"", "Background/globals", "Offer/Waiting", "Background", "Offer/subjects.do/Limit"}) {
        Select(path);
        tree->Cut();
        EXPECT_EQ(TakeBeeps(), 1) << path;
    }
    EXPECT_FALSE(document->IsModified());
    // Offer/Waiting is the last of the paths that has an object, so its copy outlasts the two
    // attempts after it.
    EXPECT_EQ(workspace.GetClipboard().Get<QIVStageTreeClip>()->subtree->Text(), "Waitingscreen");

    Select("Result");
    tree->DeleteSelected();
    // The stage before the deleted one takes the selection.
    EXPECT_EQ(tree->Selection(), &At("Offer"));
    EXPECT_EQ(SyncedBackground().stages.Count(), 1);
}

TEST_F(EditingTest, AMoveTriesThePreferredPlaceAndThenTheOther) {
    // Form takes no boxes, so Frame goes to the other place, behind it.
    tree->Move(At("Offer/Active/Frame"), &At("Offer/Active/Form"), Prefer::FirstChild);
    EXPECT_EQ(Below("Offer/Active"), "Form|Frame");
    // Frame does take boxes, so the preferred place holds and Form goes ahead of Inner.
    tree->Move(At("Offer/Active/Form"), &At("Offer/Active/Frame"), Prefer::FirstChild);
    EXPECT_EQ(Below("Offer/Active/Frame"), "Form|Inner");
    tree->Move(At("Offer/Active/Frame/Form"), &At("Offer/Active/Frame"), Prefer::Sibling);
    EXPECT_EQ(Below("Offer/Active"), "Frame|Form");

    // Collapsed first, to show that the move opens its target. A box cannot stand beside a screen,
    // so despite Prefer::Sibling it goes into the screen.
    At("Result/Waiting").expanded = false;
    tree->Move(At("Offer/Active/Form"), &At("Result/Waiting"), Prefer::Sibling);
    EXPECT_EQ(tree->Selection(), &At("Result/Waiting/Form"));
    EXPECT_TRUE(At("Result/Waiting").expanded);
    EXPECT_EQ(SyncedBackground().stages[1].waitingScreen.boxes[0].Children().size(), 3);
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(EditingTest, ARefusedMoveBeeps) {
    // In order: a node onto itself, into its own subtree, a button between two items, a screen,
    // the background, and a line of a program. A screen can be pasted over another one, but not
    // moved there.
    const std::pair<const char*, const char*> cases[] = {{"Offer/Active/Frame", "Offer/Active/Frame"},
                                                         {"Offer/Active/Frame", "Offer/Active/Frame/Inner"},
                                                         {"Offer/Active/Form/OK", "Offer/Active/Form/Bid"},
                                                         {"Offer/Active", "Result/Active"},
                                                         {"Background", "Result"},
                                                         {"Offer/subjects.do/Limit", "Result"}};
    for (const auto& [dragged, target] : cases) {
        tree->Move(At(dragged), &At(target), Prefer::FirstChild);
        EXPECT_EQ(TakeBeeps(), 1) << dragged << " onto " << target;
    }
    tree->Move(At("Offer"), nullptr, Prefer::Sibling);
    EXPECT_EQ(TakeBeeps(), 1);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(EditingTest, NoEditNestsTheTreeDeeperThanItsFileOrTextCanBeRead) {
    Select("Offer/Active/Frame");
    tree->Copy();
    // Each copy of the frame goes behind the innermost box, and so into the innermost frame.
    TreeNode* innermost = &At("Offer/Active/Frame/Inner");
    int frames = 1;
    for (;; ++frames) {
        // Ends the test if no paste is ever refused.
        ASSERT_LT(frames, 250);
        tree->Select(innermost);
        tree->Paste();
        // A refused paste leaves the selection where it was, which ends the count.
        if (tree->Selection() == innermost) {
            break;
        }
        innermost = tree->Selection()->Child(0);
    }
    // The stage and its screen lie above them, and the innermost box is the 199th level.
    EXPECT_EQ(frames, 196);
    EXPECT_THAT(TakeMessages(), ElementsAre("The blocks are nested too deeply."));
    // Form itself would fit at level 199, but its items would be at 200.
    tree->Move(At("Offer/Active/Form"), innermost, Prefer::Sibling);
    EXPECT_THAT(TakeMessages(), ElementsAre("The blocks are nested too deeply."));
    nodeDialogs.WillConfirm();
    // A new box has no children and so fits where the other two did not.
    New("Standard Box...");
    EXPECT_EQ(tree->Selection()->Parent(), innermost->Parent());

    // The tree at its full depth must be readable both from the saved file and from the exported
    // text.
    ASSERT_TRUE(document->Save());
    const std::filesystem::path path = document->GetPath();
    ASSERT_TRUE(workspace.Close(*document));
    const auto reopened = std::dynamic_pointer_cast<CPGXServerDoc>(workspace.Open(path));
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(ImportDocumentText(ExportTreatmentText(reopened->GetTreatment(), "deep")).treatment, nullptr);
    EXPECT_THAT(TakeMessages(), ElementsAre());
}

TEST_F(EditingTest, AQuestionnaireTakesFormsAtTheTopAndElementsInThem) {
    Select("Offer");
    tree->Copy();
    Show(OpenQuestionnaire(kSmallQuestionnaire));
    // The clipboard holds a stage, which has no place in a questionnaire. This paste is silent, so
    // the two beeps below come from the New commands.
    tree->Paste();
    New("New Question");
    Select("First/Age");
    New("New Question Form");
    EXPECT_EQ(TakeBeeps(), 2);
    EXPECT_FALSE(document->IsModified());

    // Without a selection a form goes to the end, here to index 2 behind the two that exist.
    CopyAndPaste("First", "");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(tree->Selection(), tree->Root().Child(2));
    EXPECT_EQ(ChildTexts(*tree->Selection()), "Age: IN( Age )|Next");

    nodeDialogs.WillConfirm();
    Select("First");
    // Lands behind First and is selected. It refuses the ruler and the button, and since a refusal
    // keeps the selection, the question still goes into this form.
    New("New Adress Form");
    New("New Ruler");
    New("New Button");
    EXPECT_EQ(TakeBeeps(), 2);
    New("New Question");
    EXPECT_EQ(tree->Selection(), tree->Root().Child(1)->Child(0));
}

}  // namespace
}  // namespace murvel::test
