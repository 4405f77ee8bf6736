/*
 * Checks that the tree mirrors its document: it shows the model's nodes in their order, and SyncTo
 * writes them back unchanged. An edit changes the tree first and reaches the model with the
 * write-back, for which the tests call SyncedBackground. Other tests cover finding one's way in
 * the tree: the expanded state as a list of numbers, selection by a path of child indexes, and the
 * search for text.
 */
#include "editor/checks/node_texts.h"
#include "tests/editor/trees/tree_test.h"
#include "tests/plotquest/support/document_bytes.h"
#include "tests/plotquest/support/full_documents.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

using MirrorTest = TreeTest;

TEST_F(MirrorTest, ShowsTheBackgroundAndThenTheStages) {
    EXPECT_EQ(ChildTexts(tree->Root()), "Background|Offer =|= (30)|Result =|= (30)");
    EXPECT_EQ(Below("Background"), "globals|subjects|summary|contracts|session|logfile|globals.do {  ... }|"
                                   "Active screen|Waitingscreen");
    EXPECT_EQ(Below("Offer/Active/Form"), "Bid: IN( Bid )|Pie: OUT( Pie )|OK");

    TreeNode& program = At("Background/globals.do");
    EXPECT_EQ(ChildTexts(program), "Pie = 10;|PieShare = Pie / 2;");
    // An expanded program shows its lines as children and only dots in its own text; a collapsed
    // one shows its first line there.
    program.expanded = false;
    EXPECT_EQ(program.Text(), "globals.do { Pie = 10; ... }");
}

TEST_F(MirrorTest, SplitsAProgramIntoItsLines) {
    const std::string longLine(2000, 'x');
    // A line break at the end starts no further line, but an empty line in the middle is kept.
    // Both kinds of line break count, and a long line stays whole.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}}, {"a\r\nb\r\n", {"a", "b"}}, {"a\n\nb", {"a", "", "b"}}, {longLine, {longLine}}};
    for (const auto& [text, expected] : cases) {
        QIVProgram program;
        program.program = text;
        const TreeNode node(program);
        std::vector<std::string> lines;
        for (const auto& line : node.Children()) {
            lines.push_back(line->Text());
        }
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(MirrorTest, WritesEveryClassBackAsItWas) {
    const auto treatment = MakeFullTreatment();
    // Children that the editor would not add are kept too.
    QIVScreen& screen = treatment->GetBackground().stages[0].waitingScreen;
    screen.checkers.AddNew().condition = "1 < 2";
    screen.boxes.AddNew<QIVSlideShowWindow>().slides.AddNew<QIVSlide>().boxes.AddNew<QIVHelpWindow>();
    screen.boxes.AddNew<QIVPlotWindow>().items.AddNew<QIVPlotPoint>().items.AddNew<QIVPlotLine>();
    QIVInfoItem& column = screen.boxes.AddNew<QIVHistoryWindow>().items.AddNew();
    column.checkers.AddNew().condition = "2 < 3";
    column.programs.AddNew<QIVProgram>().program = "Seen = 1;";
    // Copied after the additions above and then spoiled: without its stages and with the flag
    // inverted, it can match again only if SyncTo restores both.
    CPGXGameParam writtenBack = *treatment;
    writtenBack.GetBackground().stages.Clear();
    writtenBack.GetBackground().activeScreen.usesBackground ^= true;

    OpenTreatment(*treatment)->GetTree().SyncTo(writtenBack.GetBackground());
    EXPECT_TRUE(SavedBytes(writtenBack) == SavedBytes(*treatment));

    QIVQuester questionnaire = MakeFullQuestionnaire();
    QIVQuester forms;
    // Copied by hand, so that the comparison turns on the forms that SyncTo writes.
    forms.expandedNodes = questionnaire.expandedNodes;
    OpenQuestionnaire(questionnaire)->GetTree().SyncTo(forms);
    EXPECT_TRUE(SavedBytes(forms) == SavedBytes(questionnaire));
}

TEST_F(MirrorTest, AnEditReachesTheModelWithTheWriteBackAndKeepsTheChildren) {
    nodeDialogs.WillConfirm<QIVStage>([](QIVStage& stage) { stage.name = "Bargain"; });
    Select("Offer");
    EXPECT_TRUE(tree->EditSelectedNode());
    EXPECT_TRUE(document->IsModified());
    // Until the write-back the model keeps the old name.
    EXPECT_EQ(Treatment().GetTreatment().GetBackground().stages[0].name, "Offer");

    const CPGXGenParam& background = SyncedBackground();
    const QIVStage& stage = background.stages[0];
    EXPECT_EQ(stage.name, "Bargain");
    EXPECT_EQ(stage.activeScreen.boxes.Count(), 2);
    // The lookup by id must lead to the stage in the list itself, hence the comparison of
    // addresses.
    EXPECT_EQ(background.FindNode(stage.id), &stage);
}

TEST_F(MirrorTest, ALineOpensItsProgramWhichThenShowsItsNewLines) {
    // The confirmed text replaces the lines, so the selected line is gone and its program takes
    // the selection, expanded.
    nodeDialogs.WillConfirm<QIVProgram>([](QIVProgram& program) { program.program = "a = 1;\r\nb = 2;"; });
    Select("Offer/subjects.do/Limit");
    EXPECT_TRUE(tree->EditSelectedNode());
    EXPECT_EQ(Below("Offer/subjects.do"), "a = 1;|b = 2;");
    EXPECT_EQ(tree->Selection(), &At("Offer/subjects.do"));
    EXPECT_TRUE(tree->Selection()->expanded);
}

TEST_F(MirrorTest, ACancelledDialogLeavesNoTrace) {
    nodeDialogs.onNode = [](QIVStageTreeItem& node, const EditContext&) {
        // Changed before the dialog is cancelled, so that a change which slips through would show
        // in the tree. The cast has to fit both the form and the new box, or it would throw.
        dynamic_cast<QIVWindow&>(node).name = "Changed";
        return false;
    };
    Select("Offer/Active/Form");
    EXPECT_FALSE(tree->EditSelectedNode());
    New("Grid Box...");
    // One dialog for the edit and one for the new box, which must not be added either.
    EXPECT_EQ(nodeDialogs.opened, 2);
    EXPECT_EQ(Below("Offer/Active"), "Frame|Form");
    EXPECT_EQ(tree->Selection(), &At("Offer/Active/Form"));
    EXPECT_FALSE(document->IsModified());
}

TEST_F(MirrorTest, TheExpandedStateListIsNeverShortened) {
    Show(OpenQuestionnaire(kSmallQuestionnaire));
    tree->RestoreExpandState({0, 1});
    CLongArray state = {7, 7, 7, 7, 7, 7};
    tree->SaveExpandState(state);
    // Four entries are written: the restored 0 stays 0, the restored 1 comes back as 32, and the
    // two nodes past the end of the restored list have 32 as well. The list has six entries, and
    // the two left over keep their 7.
    EXPECT_THAT(state, ElementsAre(0, 32, 32, 32, 7, 7));
}

TEST_F(MirrorTest, ExpandAllTakesTheSelectionUnlessThatIsTheFirstNode) {
    // A list longer than the tree collapses it completely; nodes that a shorter list does not
    // reach would not be collapsed.
    tree->RestoreExpandState(CLongArray(100, 0));
    Select("Offer");
    tree->ExpandAll();
    EXPECT_TRUE(At("Offer").expanded && At("Offer/Active/Frame").expanded);
    EXPECT_FALSE(At("Result").expanded);

    // With the first node selected the whole tree is expanded, so Result opens too.
    Select("Background");
    tree->ExpandAll();
    EXPECT_TRUE(At("Result/Active").expanded);
}

TEST_F(MirrorTest, APathSelectsAsFarAsItLeads) {
    // Each number is a child index one level further down: 1, 1, 1, 2 is Offer, its active screen
    // behind subjects.do, Form behind Frame, and OK behind Bid and Pie. An index without a child
    // ends the way at the node reached so far. The empty path keeps the selection of the case
    // before it, so it has to stay last.
    const std::pair<std::vector<int>, const char*> cases[] = {{{0}, "Background"},
                                                              {{1, 1, 1, 2}, "Offer/Active/Form/OK"},
                                                              {{1, 9, 0}, "Offer"},
                                                              {{2, -1}, "Result"},
                                                              {{}, "Result"}};
    tree->RestoreExpandState(CLongArray(100, 0));
    for (const auto& [counters, expected] : cases) {
        CLevelCounter path;
        for (const int counter : counters) {
            path.Push();
            path.SetCurrent(counter);
        }
        tree->SelectByPath(path);
        EXPECT_EQ(tree->Selection(), &At(expected)) << expected;
    }
    // Selecting OK opened the nodes above it, while Frame lies beside that path and stays
    // collapsed.
    EXPECT_TRUE(At("Offer/Active").expanded);
    EXPECT_FALSE(At("Offer/Active/Frame").expanded);
}

// The checks name a faulty node by its indexes among Children(), which the tree must follow.
TEST_F(MirrorTest, EveryNodeOfTheModelIsAtItsCheckPathInTheTree) {
    // `first` is the index of the first of the nodes below `path`.
    const auto expectAt = [this](const auto& nodes, std::vector<int> path, int first,
                                 const auto& self) -> void {
        // `path` is a copy in each call, so the index added here and advanced after each node
        // leaves the caller's path alone. `self` is handed on because a lambda cannot call itself
        // by name.
        path.push_back(first);
        for (const QIVStageTreeItem* node : nodes) {
            const TreeNode* reached = &tree->Root();
            for (const int counter : path) {
                reached = reached != nullptr ? reached->Child(counter) : nullptr;
            }
            const std::string trace = fmt::format("{}", fmt::join(path, " "));
            // A failed assertion returns from this call alone, which is possible only because the
            // lambda returns void.
            ASSERT_TRUE(reached != nullptr && reached->Object() != nullptr) << trace;
            EXPECT_EQ(reached->Object()->StoredName(), node->StoredName()) << trace;
            EXPECT_EQ(GetTreeText(*reached->Object()), GetTreeText(*node)) << trace;
            self(node->Children(), path, 0, self);
            ++path.back();
        }
    };

    Show(OpenTreatment(*MakeFullTreatment()));
    // The background is no node: its children are below the first node, and the stages follow it.
    CPGXGenParam& background = SyncedBackground();
    // The first child of the background is thus expected at path 0 0, and the first stage, below,
    // at path 1.
    expectAt(background.Children(), {0}, 0, expectAt);
    // expectAt walks over pointers, as Children() gives them, but a list of stages yields
    // references.
    std::vector<QIVStageTreeItem*> stages;
    for (QIVStage& stage : background.stages) {
        stages.push_back(&stage);
    }
    expectAt(stages, {}, 1, expectAt);

    Show(OpenQuestionnaire(MakeFullQuestionnaire()));
    std::vector<QIVStageTreeItem*> forms;
    for (QIVQuesterScreen& form : dynamic_cast<QIVQuesterDoc&>(*document).GetQuester().forms) {
        forms.push_back(&form);
    }
    // A questionnaire has no background node, so its forms start at 0.
    expectAt(forms, {}, 0, expectAt);
}

TEST_F(MirrorTest, FindGoesFromTheSelectionToEachHitAndThenBeeps) {
    // The programs start collapsed, with their first line in their own text, yet the line is the
    // hit and not the program. With wordOnly, "wait" passes over "Waitingscreen" and "Share" over
    // "PieShare", but a text that ends in a sign, such as "Pie /", is still found. An empty text
    // finds nothing.
    const std::pair<CFindInfo, std::vector<std::string>> cases[] = {
        {{.text = "pie"}, {"Pie = 10;", "PieShare = Pie / 2;", "Limit = Pie;", "Pie: OUT( Pie )"}},
        {{.text = "Limit", .downward = false}, {"Limit = Pie;"}},
        {{.text = "Pie =", .downward = false}, {"Pie = 10;"}},
        {{.text = "wait", .downward = false, .wordOnly = true}, {"Wait"}},
        {{.text = "Pie /", .wordOnly = true}, {"PieShare = Pie / 2;"}},
        {{.text = "Share", .wordOnly = true}, {}},
        {{.text = "summary"}, {"summary", "Summary"}},
        {{.text = "summary", .downward = false}, {"Summary", "summary"}},
        {{.text = "Summary", .matchCase = true}, {"Summary"}},
        {{.text = ""}, {}}};
    for (const auto& [info, expected] : cases) {
        tree->RestoreExpandState(CLongArray(100, 0));
        Select("");
        std::vector<std::string> hits;
        // The search does not start over at the end: the beep after the last hit ends the loop and
        // is taken with it, so the next case starts without one.
        for (tree->FindNext(info); TakeBeeps() == 0; tree->FindNext(info)) {
            hits.push_back(tree->Selection()->Text());
            EXPECT_TRUE(tree->Selection()->Parent()->expanded);
        }
        EXPECT_EQ(hits, expected) << info.text;
    }
}

TEST_F(MirrorTest, FindKnowsTheCaseOfLettersBeyondAscii) {
    nodeDialogs.WillConfirm<QIVStage>([](QIVStage& stage) {
        // Split because "b" is a hexadecimal digit and would otherwise be read as part of the
        // escape.
        stage.name = "\xDC"
                     "bung";
    });
    Select("Result");
    tree->EditSelectedNode();
    // In Windows-1252, \xDC and \xFC are the capital and the small form of one letter.
    EXPECT_EQ(FindInTree(tree->Root(), nullptr,
                         {.text = "\xFC"
                                  "bung"}),
              tree->Selection());
    // The letter before "bung" belongs to the same word, so no whole word starts there.
    EXPECT_EQ(FindInTree(tree->Root(), nullptr, {.text = "bung", .wordOnly = true}), nullptr);
}

}  // namespace
}  // namespace murvel::test
