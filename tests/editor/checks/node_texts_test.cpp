/*
 * Pins down the texts that stand for treatment nodes in the tree, in captions and in messages.
 * Each test sets fields on nodes it makes itself, with no treatment around them, and compares the
 * whole string, so blanks and punctuation count. Fields left alone show the defaults of the node
 * classes, so a changed default can fail a test here too. Several tests go on changing the same
 * node, and a later expectation then includes what was set before.
 */
#include "editor/checks/node_texts.h"

#include <tuple>

#include <gmock/gmock.h>

#include "plotquest/node_classes.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using NodeTextsTest = AppTest;

TEST_F(NodeTextsTest, AStageShowsHowItIsEnteredAndLeft) {
    QIVStage stage;
    // Not shown at first: as long as the stage waits for all, "=" stands in place of the
    // condition.
    stage.startCondition = "x > 1";
    EXPECT_EQ(GetTreeText(stage), "Stage =|= (30)");
    stage.startWaitForAll = false;
    stage.singleEntry = true;
    stage.timeoutType = TimeoutType::Always;
    // Left of the bar the condition has replaced "=", right of it "-" marks the single entry, and
    // the "A" comes from Always.
    EXPECT_EQ(GetTreeText(stage), "Stage (x > 1)|- (30)A");
    stage.startCondition = "";
    stage.singleEntryContinuation = true;
    stage.timeoutType = TimeoutType::Never;
    // With neither a condition nor waiting the left sign is "-", and the continuation turns "|-"
    // into "-...-".
    EXPECT_EQ(GetTreeText(stage), "Stage --...- (30)N");
    EXPECT_EQ(GetTreeText(stage.waitingScreen), "Waitingscreen");
    EXPECT_EQ(GetLabel(stage.activeScreen), "aktive screen");
}

TEST_F(NodeTextsTest, AProgramShowsItsWholeFirstLine) {
    QIVProgram program;
    // A line break at the very end adds no "...", but text after a break does. If the first line
    // is empty, the whole text is shown, break included.
    const std::pair<const char*, const char*> cases[] = {
        {"x = 1;", "subjects.do { x = 1; }"},
        {"x = 1;\r\n", "subjects.do { x = 1; }"},
        {"x = 1;\r\ny = 2;", "subjects.do { x = 1; ... }"},
        {"x = 1;\ny = 2;", "subjects.do { x = 1; ... }"},
        {"\ny = 2;", "subjects.do { \ny = 2; }"},
    };
    for (const auto& [text, expected] : cases) {
        program.program = text;
        EXPECT_EQ(GetTreeText(program), expected);
    }
    program.condition = "x > 0";
    // The program is still "\ny = 2;" from the last case. The caption shows its empty first line
    // and "...", where the tree text showed it whole.
    EXPECT_EQ(GetTreeCaption(program), "subjects(x > 0).do {  ... }");
    program.ownerVariable = "Seller";
    EXPECT_EQ(GetTreeCaption(program), "subjects(Seller, x > 0).do {  ... }");
}

TEST_F(NodeTextsTest, FilesAreShownWithoutTheirFolders) {
    QIVExternalProgram external;
    EXPECT_EQ(GetTreeText(external), "external");
    external.runOnClient = true;
    // The text is cut just before the last backslash, so the backslash and the argument "/x"
    // remain. A name without a folder, such as "a.txt" below, stays whole.
    external.commandLine = "c:\\tools\\run.exe /x";
    EXPECT_EQ(GetTreeText(external), "external CLIENT RUN NEW(\\run.exe /x)");

    QIVTableLoader loader;
    loader.condition = "Period == 1";
    loader.inputReplaceFileName = "a.txt";
    loader.inputAppendFileName = "c:\\data\\b.txt";
    EXPECT_EQ(GetTreeText(loader), "loader (Period == 1) REPLACE( a.txt ) APPEND( \\b.txt )");

    QIVTableDumper dumper;
    dumper.outputFileName = "out.txt";
    EXPECT_EQ(GetTreeText(dumper), "dumper out.txt");
}

TEST_F(NodeTextsTest, Boxes) {
    QIVChatterbox chat;
    EXPECT_EQ(GetTreeText(chat), "Chat box: contracts( TRUE, <><|-1> )");
    chat.inputVariable = "line";
    EXPECT_EQ(GetTreeText(chat), "Chat box: IN( line ), contracts( TRUE, <><|-1> )");
    // An empty output text takes the table and its condition out of the line as well.
    chat.outputText = "";
    EXPECT_EQ(GetTreeText(chat), "Chat box: IN( line )");

    QIVShowContractWindow list;
    list.sortFields = "-price";
    EXPECT_EQ(GetTreeText(list), "show contracts: contracts( TRUE ), sorted by: -price");
    EXPECT_EQ(GetTreeText(QIVMakeContractWindow()), "Contract maker: contracts");

    QIVHelpWindow help;
    help.help = "Read";
    EXPECT_EQ(GetTreeText(help), "Help:  Help . Read");
    EXPECT_EQ(GetTreeText(QIVPlotWindow()), " [-100,100]x[-100,100]");
    EXPECT_EQ(GetLabel(QIVPlotWindow()), "box \"\"");
}

TEST_F(NodeTextsTest, PlotShapes) {
    QIVPlotAxis axis;
    axis.name = "time";
    axis.position = "0";
    EXPECT_EQ(GetLabel(axis), "plotaxis \"time: x(0)\"");
    EXPECT_EQ(GetLabel(QIVPlotGraph()), "plot \"graph: contracts( TRUE )\"");

    QIVPlotLine line;
    std::tie(line.x1, line.y1, line.x2, line.y2) = std::tuple("1", "2", "3", "4");
    EXPECT_EQ(GetLabel(line), "plotline \"1,2->3,4\"");

    QIVPlotPie pie;
    // Each field gets its own digit, so two fields swapped in the label would show.
    std::tie(pie.x, pie.y, pie.xRadius, pie.yRadius, pie.angleStart, pie.angleSize) =
        std::tuple("1", "2", "3", "4", "5", "6");
    EXPECT_EQ(GetLabel(pie), "plotpie \"(1,2) 3, 4 [5+6]\"");

    QIVPlotRect rect;
    std::tie(rect.x, rect.width, rect.bottom, rect.top) = std::tuple("1", "2", "3", "4");
    EXPECT_EQ(GetLabel(rect), "plotrect \"[1 / 2]x[3, 4]\"");

    QIVPlotText text;
    std::tie(text.text, text.x, text.y) = std::tuple("Hi", "1", "2");
    EXPECT_EQ(GetLabel(text), "plotText \"Hi(1,2)\"");
}

TEST_F(NodeTextsTest, APlotInputShowsItsActionAndItsEvent) {
    QIVPlotInput input;
    input.xVariable = "x";
    input.event = PlotInputEvent::RightClick;
    EXPECT_EQ(GetTreeText(input), "new contracts ( x ,  ) R");

    input.action = PlotInputAction::Select;
    input.event = PlotInputEvent::KeyPressed;
    input.key = 'k';
    // The number 7 has three bits set, and three modifiers appear in the text.
    input.keyModifiers = 7;
    input.displayCondition = "a > 0";
    // Leaving the stage adds nothing to the text.
    input.leaveStage = true;
    EXPECT_EQ(GetTreeText(input), "( a > 0 ) select K(SHIFT-CTRL-ALT-k) x");

    QIVPlotInput drag;
    drag.action = PlotInputAction::Drag;
    // Half of the corrected point is set here, and the text leaves it out until the other half
    // follows.
    std::tie(drag.dragSnapX0, drag.dragSnapY0, drag.dragSnapX, drag.dragSnapY, drag.dragSnapXCorrected) =
        std::tuple("a", "b", "c", "d", "e");
    EXPECT_EQ(GetTreeText(drag), "drag ( (a, b) , (c, d) )");
    drag.dragSnapYCorrected = "f";
    EXPECT_EQ(GetLabel(drag), "plotinput \"drag ( (a, b) , (c, d) (e, f) )\"");
}

TEST_F(NodeTextsTest, Questionnaires) {
    QIVQuesterQuestionnaire form;
    form.name = "End";
    form.title = "Thank you";
    EXPECT_EQ(GetLabel(form), "End: Thank you");
    EXPECT_EQ(GetTreeText(QIVQuesterAdress()), "Address");
    EXPECT_EQ(GetLabel(QIVQuesterRuler()), "Ruler \"l=5p; r=5p; s=7p; label=61%\"");

    QIVQuesterItem item;
    item.label = "Mood";
    item.variable = "mood";
    item.options = {"sad", "glad"};
    EXPECT_EQ(GetLabel(item), "Item \"Mood: IN( mood )\"");
    // A radio line is shown by its options instead of its label, and GetLabel then drops the
    // variable that the tree text still has.
    item.type = QuestionType::RadioLine;
    EXPECT_EQ(GetTreeText(item), "sad,glad: IN( mood )");
    EXPECT_EQ(GetLabel(item), "Item \"sad,glad\"");
}

}  // namespace
}  // namespace murvel::test
