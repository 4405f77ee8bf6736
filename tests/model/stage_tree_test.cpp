/*
 * Checks the tree of stages, screens, boxes, items, buttons, checkers and programs that hangs
 * below a background. The tests build small trees with AddNew, which returns a reference to the
 * node inside its list, and then ask the tree for names, ids, copies, permitted places and
 * timeouts. Number gives the nodes their ids and fills the index that FindNode reads, so a tree
 * that has changed must be numbered again before ids are used. Copies carry an index of their own.
 */
#include <string>

#include "model/subject_state.h"
#include "tests/model/model_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

// A box that reports itself as a plot box. A slide accepts it but refuses other boxes, which the
// insertion cases rely on.
struct PlotBox : QIVWindow {
    bool IsPlotBox() const override { return true; }
};

using StageTree = ModelTest;

TEST_F(StageTree, StatesHaveNamesAndStages) {
    StageStateNames names;
    names.SetStateName(14, "*** Bid ***");
    names.SetStateName(12, "gone");
    // An empty name brings back the built-in one, so state 12 is "Stage1" again.
    names.SetStateName(12, "");
    // Stage n has the states 12 + 2 * (n - 1) and the one after it: stage 2 has 14 and 15, and
    // stage 257 has 524 and 525, just below the upper limit of 526. Numbers outside the range give
    // "----".
    const std::map<int, std::string> expected = {
        {-1, "----"},          {0, "NOSTATE"},        {7, "BancruptMoreAsk"}, {11, "BeforeStage1"},
        {12, "Stage1"},        {13, "DoneStage1"},    {14, "*** Bid ***"},    {15, "DoneStage2"},
        {525, "DoneStage257"}, {526, "MAXBASESTATE"}, {527, "----"}};
    for (const auto& [state, name] : expected) {
        EXPECT_EQ(names.GetStateName(state), name);
    }

    CPGXGenParam background;
    const QIVStage* stage = &background.stages.AddNew();
    // With a single stage only 12 and 13 belong to it. The state before it and that of a second
    // stage have none.
    EXPECT_THAT((std::vector{background.GetStageOfState(11), background.GetStageOfState(12),
                             background.GetStageOfState(13), background.GetStageOfState(14)}),
                ElementsAre(nullptr, stage, stage, nullptr));
}

TEST_F(StageTree, NewBackgroundHasTheBuiltInTablesAndSpeaksTheCurrentLanguage) {
    const CPGXGenParam background;
    std::vector<std::string> tables;
    for (const QIVDatabaseInfo& table : background.tables) {
        // The digits after the name are lifetime, execution mode and whether the table may be
        // deleted: "summary 121" has lifetime 1 and mode 2 and can be deleted.
        tables.push_back(fmt::format("{} {}{}{:d}", table.name, static_cast<int>(table.lifetime),
                                     static_cast<int>(table.execute), table.CanDelete()));
    }
    EXPECT_THAT(tables, ElementsAre("globals 000", "subjects 010", "summary 121", "contracts 001",
                                    "session 210", "logfile 011"));
    // The names of built-in tables are matched with their case.
    EXPECT_FALSE(QIVDatabaseInfo("Globals").builtIn);

    // Default texts are chosen when an object is made. The header made after the switch is German,
    // while the background made before it keeps its English.
    app.SetLanguage(kGerman);
    EXPECT_EQ(QIVHeaderWindow().periodText, "Periode");
    EXPECT_EQ(dynamic_cast<const QIVHeaderWindow&>(background.activeScreen.boxes[0]).periodText, "Period");
    EXPECT_EQ(dynamic_cast<const QIVDialogWindow&>(background.waitingScreen.boxes[0]).items[0].label.Text(),
              "Please wait until the experiment continues.");
}

TEST_F(StageTree, NumbersDepthFirstWithTheChildrenOfItemsLast) {
    CPGXGenParam background;
    background.programs.AddNew<QIVTableDumper>();
    QIVStage& stage = background.stages.AddNew();
    stage.programs.AddNew<QIVProgram>();
    auto& container = stage.activeScreen.boxes.AddNew<QIVContainerWindow>();
    auto& box = container.boxes.AddNew<QIVGridWindow>();
    // The button is added before the item, and its program before its checker, so the expected
    // order below comes from the tree and not from the sequence of insertion.
    QIVContractButton& button = box.buttons.AddNew();
    button.programs.AddNew<QIVExternalProgram>();
    button.checkers.AddNew();
    QIVInfoItem& item = box.items.AddNew();
    item.programs.AddNew<QIVTableLoader>();
    const QIVChecker& itemChecker = item.checkers.AddNew();
    background.stages.AddNew();
    background.Number();

    std::string order;
    for (int id = 0; const QIVStageTreeItem* node : background.GetNodeIndex()) {
        // Ids must equal the positions in the index, starting from 0 without gaps.
        EXPECT_EQ(node->id, id++);
        order += std::string(node->StoredName().substr(3)) + " ";
    }
    EXPECT_EQ(
        order,
        "TableDumper Screen HeaderWindow Screen DialogWindow InfoItem "
        "Stage Program Screen ContainerWindow GridWindow InfoItem ContractButton Checker ExternalProgram "
        "Screen Stage Screen Screen Checker TableLoader ");
    // The item itself has id 11, but its checker and loader follow only after the last screen, as
    // 19 and 20.
    EXPECT_EQ(background.FindNode<QIVChecker>(19), &itemChecker);
    // A search by base class finds the button, while one for an unrelated class gives null
    // although the id exists.
    EXPECT_EQ(background.FindNode<ResponseActions>(button.id), &button);
    EXPECT_EQ(background.FindNode<QIVChecker>(button.id), nullptr);
    EXPECT_EQ(background.FindNode(-1), nullptr);

    // Six background nodes and a stage with two screens remain, with the ids 0 to 8, so 9 no
    // longer leads anywhere.
    background.stages.TakeAt(0);
    background.Number();
    EXPECT_EQ(background.FindNode(9), nullptr);
}

TEST_F(StageTree, CopiesAreDeepAndHaveTheirOwnIndex) {
    CPGXGenParam background;
    auto& box = background.stages.AddNew().activeScreen.boxes.AddNew<QIVDialogWindow>();
    QIVChecker& checker = box.buttons.AddNew().checkers.AddNew();
    checker.message = "first";
    // Gives the nodes the ids used below and the background its run-time context, which the copies
    // must not share.
    background.BuildRunTimeTables({world.loop, app.Random()});

    const auto clone = CloneObject(background);
    CPGXGenParam assigned;
    assigned = background;
    // Changed only after copying: both copies have to find a checker of their own, with the old
    // text, under the same id.
    checker.message = "second";
    for (const CPGXGenParam* copy : {clone.get(), &assigned}) {
        EXPECT_EQ(copy->FindNode<QIVChecker>(checker.id)->message.Text(), "first");
        EXPECT_EQ(copy->m_fullContext, nullptr);
    }
    // A copied box keeps its id, whereas a checker copied by itself gets none.
    EXPECT_EQ(CloneObject(box)->id, box.id);
    EXPECT_EQ(CloneObject(checker)->id, QIVStageTreeItem::kNoId);
}

TEST_F(StageTree, EmptyClonesKeepTheSettings) {
    CPGXGenParam background;
    background.showUpFee = 5;
    QIVStage& stage = background.stages.AddNew();
    stage.timeout = "12";
    stage.programs.AddNew<QIVProgram>();
    stage.waitingScreen.usesBackground = false;
    stage.waitingScreen.boxes.AddNew<QIVHelpWindow>();
    background.Number();

    // An empty clone keeps the node's own settings and drops what was added to its lists. Its two
    // screens are fixed parts and stay, without their boxes.
    const auto emptyStage = CloneEmptyObject(stage);
    EXPECT_EQ(emptyStage->timeout.Text(), "12");
    EXPECT_TRUE(emptyStage->programs.IsEmpty() && emptyStage->waitingScreen.boxes.IsEmpty());

    const auto emptyScreen = CloneEmptyObject(stage.waitingScreen);
    EXPECT_TRUE(emptyScreen->boxes.IsEmpty() && !emptyScreen->usesBackground && !emptyScreen->isActiveScreen);
    EXPECT_EQ(emptyScreen->id, QIVStageTreeItem::kNoId);

    const auto emptyBackground = CloneEmptyObject(background);
    EXPECT_EQ(emptyBackground->showUpFee, 5);
    EXPECT_TRUE(emptyBackground->stages.IsEmpty() && emptyBackground->activeScreen.boxes.IsEmpty());
    // The two remaining children are the active and the waiting screen.
    EXPECT_EQ(emptyBackground->Children().size(), 2u);
}

TEST_F(StageTree, ParentsAdmitTheirKindsOfChildInOrder) {
    const QIVStage stage;
    const QIVScreen screen;
    const QIVContainerWindow container;
    const QIVMakeContractWindow box;
    const QIVHistoryWindow history;
    const QIVChatterbox chat;
    const QIVSlideShowWindow show;
    const QIVSlideSequence sequence;
    const QIVSlide slide;
    const PlotBox plot;
    const QIVInfoItem item;
    const QIVContractButton button;
    const QIVChecker checker;
    const QIVTableLoader program;

    struct Case {
        // The neighbours are those between which the node would stand, and null means the start or
        // end of the list. Only the kinds matter, so one object can be both node and neighbour.
        const QIVStageTreeItem *parent, *previous, *node, *next;
        bool allowed;
    };
    // A stage takes programs before its first screen but none after it, and no further screen. A
    // box has its items before its buttons, and checkers come before programs.
    const std::vector<Case> cases = {
        {&stage, nullptr, &program, &screen, true},    {&stage, &program, &program, &screen, true},
        {&stage, &screen, &program, &screen, false},   {&stage, &program, &screen, &screen, false},
        {&screen, &box, &plot, &checker, true},        {&screen, &checker, &box, nullptr, false},
        {&screen, &box, &checker, nullptr, false},     {&container, &box, &checker, nullptr, false},
        {&container, nullptr, &chat, nullptr, true},   {&box, &item, &item, &button, true},
        {&box, &item, &button, &button, true},         {&box, &button, &item, nullptr, false},
        {&box, nullptr, &button, &item, false},        {&history, nullptr, &button, nullptr, false},
        {&history, &item, &item, &item, true},         {&chat, &checker, &program, nullptr, true},
        {&item, &program, &checker, nullptr, false},   {&button, nullptr, &program, &checker, false},
        {&show, &slide, &sequence, &slide, true},      {&sequence, &sequence, &slide, nullptr, true},
        {&slide, nullptr, &plot, nullptr, true},       {&slide, nullptr, &box, nullptr, false},
        {&checker, nullptr, &program, nullptr, false},
    };
    for (const Case& c : cases) {
        // The case number comes from the element's address, so the loop variable has to be a
        // reference into the vector.
        EXPECT_EQ(c.parent->CanInsert(*c.node, c.previous, c.next), c.allowed)
            << "case " << &c - cases.data();
    }

    EXPECT_FALSE(screen.CanDelete());
    // Lists enforce the kind of their elements too, and do so with an exception.
    EXPECT_THROW(QIVScreen().boxes.Append(std::make_unique<QIVChecker>()), std::invalid_argument);
}

TEST_F(StageTree, InputOrAChoiceOfButtonsTurnsTheTimeoutOff) {
    QIVStage stage;
    // Neither this input on the waiting screen nor the one inside a slide counts, since the
    // timeout is still in use further down.
    AddInput(stage.waitingScreen.boxes.AddNew<QIVDialogWindow>().items, "x");
    auto& slide = stage.activeScreen.boxes.AddNew<QIVSlideShowWindow>().slides.AddNew<QIVSlide>();
    AddInput(slide.boxes.AddNew<QIVDialogWindow>().items, "x");
    auto& box = stage.activeScreen.boxes.AddNew<QIVContainerWindow>().boxes.AddNew<QIVShowContractWindow>();
    // A button with the caption "_" is not visible and is not counted.
    box.buttons.AddNew().caption = "_";
    EXPECT_EQ(stage.CountVisibleEndingButtons(), 0);
    box.buttons.AddNew().doNotTerminateStage = true;
    // The second button does not end the stage, so this third one is the only visible one that
    // does. A single way to end the stage is no choice, and the timeout stays on.
    box.buttons.AddNew().noRecordMadeOrSelected = true;
    EXPECT_EQ(stage.CountVisibleEndingButtons(), 1);
    EXPECT_TRUE(stage.UsesTimeout());

    // In a list layout one ending button is enough to turn the timeout off.
    box.tableLayout = TableLayout::List;
    EXPECT_FALSE(stage.UsesTimeout());
    box.tableLayout = TableLayout::Vertical;
    // Makes the first button visible, which gives two ending buttons and so a choice.
    box.buttons[0].caption = "Yes";
    EXPECT_FALSE(stage.UsesTimeout());
    box.buttons.Clear();
    AddInput(box.items, "x");
    EXPECT_FALSE(stage.UsesTimeout());

    stage.timeoutType = TimeoutType::Always;
    // The explicit types override the rule: Always holds although the box still has an input, and
    // Never holds although it has none.
    EXPECT_TRUE(stage.UsesTimeout());
    box.items.Clear();
    stage.timeoutType = TimeoutType::Never;
    EXPECT_FALSE(stage.UsesTimeout());
}

TEST_F(StageTree, VisitorsReachTheNearestOverload) {
    const auto kindOf = [](const QIVStageTreeItem& node) {
        // The function for the nearest base class is called, whatever the order in the list: a
        // grid reaches its own, another box with buttons that of BoxWithButtons, and a stage the
        // general one.
        return VisitNode<ModelNodeClasses>(
            node,
            Overloaded{[](const QIVStageTreeItem&) { return 'n'; }, [](const QIVWindow&) { return 'w'; },
                       [](const BoxWithButtons&) { return 'b'; }, [](const QIVGridWindow&) { return 'g'; }});
    };
    EXPECT_THAT((std::vector{kindOf(QIVStage()), kindOf(PlotBox()), kindOf(QIVMakeContractWindow()),
                             kindOf(QIVGridWindow())}),
                ElementsAre('n', 'w', 'b', 'g'));
}

}  // namespace
}  // namespace murvel::test
