/*
 * Checks what a dialog knows about the place of its node: the variables, tables and scopes there,
 * and the nodes above it. A test builds this context from a tree node with ContextAt, or lets a
 * scripted dialog examine the one that the editor hands over. Programs and input items ahead of a
 * node declare variables, so the tests vary what stands before it and ask what is known. The tests
 * of boxes build their own screen, which goes through a file before the tree shows it.
 */
#include "calc/language/parse.h"
#include "editor/checks/treatment_check.h"
#include "editor/edits/parameter_edits.h"
#include "foundation/text/text.h"
#include "tests/editor/trees/tree_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

class EditContextTest : public TreeTest {
protected:
    // The node comes from the tree but the general parameters from the document's model, so a test
    // must change a parameter in the model itself.
    EditContext ContextAt(const TreeNode& node) const {
        return MakeEditContext(node, Treatment().GetTreatment().GetGenParam(), session->Programs());
    }

    // Opens a treatment whose only stage shows what `fill` puts on its screen.
    template <class Fill>
    void ShowScreen(Fill fill) {
        // This local is saved and opened again as a document, so the references that `fill` takes
        // do not lead to the nodes of the tree. Look those up with At afterwards.
        CPGXGameParam treatment;
        fill(treatment.GetBackground().stages.AddNew().activeScreen.boxes);
        Show(OpenTreatment(treatment));
    }

    // Keeps the order of the scopes, in which the table of an enclosing box comes last.
    static std::string Scopes(const EditContext& context) {
        std::vector<std::string> tables;
        for (const ScopePosition& scope : context.variables.GetScopes()) {
            tables.push_back(scope.table);
        }
        return Join(tables, " ");
    }

    // The table must exist in the context, because the result of FindTable is used at once. A
    // missing variable gives a negative row.
    static bool Has(const EditContext& context, std::string_view table, std::string_view variable) {
        return context.variables.FindTable(table)->FindRow(variable) >= 0;
    }

    // Not zero, so that a clock still standing at FakeLoop::kStart fails the comparison.
    static constexpr Milliseconds kElapsed = 2500;
    static constexpr std::int32_t kSeed = 7;

    // On a copy, as a dialog tries its programs.
    void ExpectTheSessionsClockAndGenerator(CMultiVarTable context, std::string_view kind) {
        // Seeded again for each context, because the draw below uses up a number: the expected
        // value is the first one of a fresh generator with this seed.
        app.SeedRandom(kSeed);
        EXPECT_EQ(ParseExpression("gettime()")->EvaluateReal(context),
                  static_cast<double>(FakeLoop::kStart + kElapsed) / kMillisecondsPerSecond)
            << kind;
        EXPECT_EQ(ParseExpression("random()")->EvaluateReal(context), RandomGenerator(kSeed).Uniform())
            << kind;
    }
};

// A trial keeps nothing that it computes, but a program that reads the clock or draws a number must find the
// session's in the editor as in the run.
TEST_F(EditContextTest, EveryContextOfTheEditorReadsTheClockAndDrawsFromTheGeneratorOfTheSession) {
    world.loop.Advance(kElapsed);
    nodeDialogs.onNode = [this](QIVStageTreeItem&, const EditContext& place) {
        ExpectTheSessionsClockAndGenerator(place.variables, "node");
        return true;
    };
    Select("Offer/Active/Form/Bid");
    // A dialog that is not confirmed gives false, so this also shows that the handler and its
    // expectations ran.
    EXPECT_TRUE(tree->EditSelectedNode());

    const CPGXGenParam& background = SyncedBackground();
    ExpectTheSessionsClockAndGenerator(MakeCheckContext(background, session->Programs()), "check");
    ExpectTheSessionsClockAndGenerator(MakeParameterContext({background, session->Programs()}), "parameters");

    Show(OpenQuestionnaire(kSmallQuestionnaire));
    nodeDialogs.onNode = [this](QIVStageTreeItem&, const EditContext& place) {
        ExpectTheSessionsClockAndGenerator(place.variables, "question");
        return true;
    };
    Select("First/Age");
    EXPECT_TRUE(tree->EditSelectedNode());
}

// A node's own declaration counts only for the nodes after it: Pie is still unknown at globals.do,
// which sets it, and Bid is unknown at its own item but known in the next stage.
TEST_F(EditContextTest, KnowsWhatStandsBeforeTheNodeButNotTheNodeItself) {
    EXPECT_FALSE(Has(ContextAt(At("Background/globals.do")), "globals", "Pie"));

    const EditContext atBid = ContextAt(At("Offer/Active/Form/Bid"));
    EXPECT_TRUE(Has(atBid, "globals", "Pie") && Has(atBid, "subjects", "Limit"));
    EXPECT_FALSE(Has(atBid, "subjects", "Bid"));
    EXPECT_EQ(Scopes(atBid), "globals subjects");
    EXPECT_FALSE(atBid.variables.IsCheckMode());
    EXPECT_EQ(atBid.tables.Count(), 6);
    // The ancestors run from the outside in: stage, screen, box. The assertion stops the test
    // before an index could pass the end.
    ASSERT_EQ(atBid.ancestors.size(), 3);
    EXPECT_EQ(NodeAs<QIVStage>(atBid.ancestors[0])->name, "Offer");
    EXPECT_EQ(NodeAs<QIVWindow>(atBid.ancestors[2])->name, "Form");

    const EditContext later = ContextAt(At("Result"));
    EXPECT_TRUE(Has(later, "subjects", "Bid"));
    EXPECT_FALSE(Has(later, "subjects", "Pie"));
}

// An assignment declares its variable even in a branch that never runs, hence Rare. The program
// that does not parse and the one that reads unknown names must neither hide it nor leave a
// message.
TEST_F(EditContextTest, FollowsEditsThatAreNotWrittenBackAndPassesOverFaultyPrograms) {
    nodeDialogs.WillConfirm();
    Select("Background/logfile");
    // The table lands behind logfile, the last one, where programs may follow. Each new node
    // becomes the selection, so the next program finds its place behind it.
    New("New Table...");
    for (const char* text : {"if (FALSE) { Rare = 1; }", "x = ;", "y = Unknown + nowhere.sum(z);"}) {
        // `text` is captured by reference, so New has to run in the same turn of the loop.
        nodeDialogs.WillConfirm<QIVProgram>([&](QIVProgram& program) {
            program.table = "table";
            program.program = text;
        });
        New("New Program...");
    }
    Treatment().GetTreatment().GetGenParam().noAutoscope = true;

    const EditContext context = ContextAt(At("Offer"));
    EXPECT_TRUE(Has(context, "table", "Rare"));
    EXPECT_FALSE(context.variables.GetAutoScope());
    EXPECT_EQ(Scopes(context), "globals subjects");
    EXPECT_THAT(TakeMessages(), ElementsAre());
}

TEST_F(EditContextTest, BoxesOpenTheirTableForTheirChildrenOnly) {
    ShowScreen([](NodeList<QIVWindow>& boxes) {
        auto& offers = boxes.AddNew<QIVMakeContractWindow>();
        auto& note = offers.items.AddNew();
        note.variable = "Note";
        note.input = true;
        note.format = "!string";
        offers.buttons.AddNew();
        auto& chat = boxes.AddNew<QIVChatterbox>();
        chat.table = "summary";
        chat.inputVariable = "Line";
        chat.checkers.AddNew();
        auto& sequence = boxes.AddNew<QIVSlideShowWindow>().slides.AddNew<QIVSlideSequence>();
        sequence.table = "session";
        sequence.slides.AddNew<QIVSlide>();
    });
    const TreeNode& screen = At("Stage/Active");
    // The button stands behind the input item, so Note is already declared for it, as a string
    // because of the item's format.
    const EditContext atButton = ContextAt(*screen.Child(0)->Child(1));
    EXPECT_EQ(Scopes(atButton), "globals subjects contracts");
    EXPECT_EQ(atButton.variables.GetType("Note"), ValueType::String);

    const EditContext atChecker = ContextAt(*screen.Child(1)->Child(0));
    EXPECT_EQ(Scopes(atChecker), "globals subjects summary");
    EXPECT_EQ(atChecker.variables.GetType("Line"), ValueType::String);

    // Box, sequence, slide: the table belongs to the sequence and is in scope for the slides in
    // it.
    EXPECT_EQ(Scopes(ContextAt(*screen.Child(2)->Child(0)->Child(0))), "globals subjects session");
    EXPECT_EQ(Scopes(ContextAt(At("Stage/Waiting"))), "globals subjects");
}

// The action decides on the table. Chosen goes to subjects although its graph runs over contracts,
// while Dragged, on a point in the same graph, goes to contracts, as does Made, for which no
// action is set.
TEST_F(EditContextTest, APlotInputDeclaresItsPointWhereItsActionWritesIt) {
    ShowScreen([](NodeList<QIVWindow>& boxes) {
        auto& plot = boxes.AddNew<QIVPlotWindow>();
        plot.items.AddNew<QIVPlotInput>().xVariable = "Made";
        auto& graph = plot.items.AddNew<QIVPlotGraph>();
        graph.table = "contracts";
        auto& select = graph.items.AddNew<QIVPlotInput>();
        select.action = PlotInputAction::Select;
        select.yVariable = "Chosen";
        auto& drag = graph.items.AddNew<QIVPlotPoint>().items.AddNew<QIVPlotInput>();
        drag.action = PlotInputAction::Drag;
        drag.dragSnapX = "Dragged";
    });
    const EditContext context = ContextAt(At("Stage/Waiting"));
    EXPECT_TRUE(Has(context, "contracts", "Made"));
    EXPECT_TRUE(Has(context, "subjects", "Chosen"));
    EXPECT_TRUE(Has(context, "contracts", "Dragged"));
}

TEST_F(EditContextTest, AQuestionSeesTheSessionTable) {
    // The record must exist before the scope can point to it, and SetValue names no table, so it
    // relies on that scope.
    session->Database().AddRecord("session");
    session->Database().SetScope("session", 0);
    session->Database().SetValue("Bonus", CValueReal(3));
    Show(OpenQuestionnaire(kSmallQuestionnaire));
    // The result carries the expectation: false would cancel the dialog, and EditSelectedNode
    // would return false.
    nodeDialogs.onNode = [](QIVStageTreeItem&, const EditContext& context) {
        return Scopes(context) == "session" && context.variables.GetNumber("Bonus") == 3;
    };
    Select("First/Age");
    EXPECT_TRUE(tree->EditSelectedNode());
}

}  // namespace
}  // namespace murvel::test
