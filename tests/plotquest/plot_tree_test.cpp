#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "plotquest/node_classes.h"
#include "tests/calc/support/table_notation.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): deleted through its base
class PlotTreeTest : public AppTest {
protected:
    PlotTreeTest() { RegisterPlotQuestClasses(); }
    ~PlotTreeTest() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    static QIVPlotInput& AddInput(NodeList<QIVPlotItem>& items, PlotInputAction action, std::string x = {},
                                  std::string y = {}) {
        auto& input = items.AddNew<QIVPlotInput>();
        input.action = action;
        input.xVariable = std::move(x);
        input.yVariable = std::move(y);
        return input;
    }

    // The variables that a pass leaves in empty tables, as "table: a b; table: c".
    template <class Pass>
    static std::string Declared(Pass pass) {
        CMultiVarTable context;
        for (const char* table : {"globals", "subjects", "contracts"}) {
            context.AddRecord(table);
        }
        context.SetScopes2("globals", 0, "subjects", 0);
        NodePath path;
        pass(context, path);
        EXPECT_EQ(DescribeScopes(context), "globals:0 subjects:0");
        std::string text;
        for (int index = 0; index < context.GetTableCount(); ++index) {
            const CVarTable& table = context.GetTable(index);
            if (!table.IsEmpty()) {
                text += fmt::format("{}{}: {}", text.empty() ? "" : "; ", table.GetName(),
                                    fmt::join(table.GetNames(), " "));
            }
        }
        return text;
    }

    std::string Inputs() {
        return Declared(
            [&](CMultiVarTable& context, NodePath& path) { box.DeclareVariables(context, path); });
    }
    std::string Arrays() const {
        return Declared(
            [&](CMultiVarTable& target, NodePath& path) { box.DeclareInputArrays(target, path); });
    }
    std::string Used(std::string_view sourceTables) const {
        const CMultiVarTable source = MakeContext(sourceTables);
        return Declared(
            [&](CMultiVarTable& target, NodePath& path) { box.DeclareUsedVariables(target, source, path); });
    }

    QIVPlotWindow box;
};

TEST_F(PlotTreeTest, EachKindTakesItsOwnChildren) {
    const QIVPlotPoint point;
    const QIVPlotInput input;
    const QIVChecker checker;
    const QIVTableLoader loader;
    EXPECT_TRUE(box.CanContain(point) && box.CanContain(input) && QIVPlotGraph().CanContain(point));
    EXPECT_TRUE(point.CanContain(input) && QIVSlide().CanContain(box));
    EXPECT_FALSE(box.CanContain(checker) || point.CanContain(point) || input.CanContain(input));
    EXPECT_TRUE(input.CanInsert(checker, &checker, &loader) && input.CanInsert(loader, &checker, &loader));
    EXPECT_FALSE(input.CanInsert(checker, &loader, nullptr) || input.CanInsert(loader, nullptr, &checker));
}

TEST_F(PlotTreeTest, InputsBelowAGraphEndTheStageButAreNoInput) {
    AddInput(box.items.AddNew<QIVPlotGraph>().items.AddNew<QIVPlotPoint>().items, PlotInputAction::Select);
    EXPECT_FALSE(box.HasInput());
    EXPECT_EQ(box.CountVisibleEndingButtons(), 1);
    AddInput(box.items.AddNew<QIVPlotPoint>().items, PlotInputAction::Select);
    EXPECT_TRUE(box.HasInput());
    EXPECT_EQ(box.CountVisibleEndingButtons(), 2);
}

TEST_F(PlotTreeTest, ServerAndClientAgreeOnIdsThoughAnInputLosesItsItemsOnTheWay) {
    QIVPlotInput& input = AddInput(box.items.AddNew<QIVPlotGraph>().items, PlotInputAction::Select);
    input.items.AddNew<QIVPlotLine>();
    input.programs.AddNew<QIVProgram>();
    input.checkers.AddNew();
    box.items.AddNew<QIVPlotText>();
    const auto numbered = [](QIVPlotWindow& root) {
        NodeIndex index;
        root.Number(index);
        std::vector<std::string_view> classes;
        for (const QIVStageTreeItem* node : index) {
            classes.push_back(node->StoredName());
        }
        return classes;
    };
    const auto received = ObjectFromBytes<QIVPlotWindow>(ObjectToBytes(box));
    EXPECT_TRUE(received->items[0].items[0].items.IsEmpty());
    EXPECT_THAT(numbered(box), ElementsAre("QIVPlotWindow", "QIVPlotGraph", "QIVPlotInput", "QIVChecker",
                                           "QIVProgram", "QIVPlotText"));
    EXPECT_EQ(numbered(*received), numbered(box));
}

TEST_F(PlotTreeTest, InputsDeclareTheirVariablesInTheRecordThatTheyActOn) {
    auto& graph = box.items.AddNew<QIVPlotGraph>();
    AddInput(graph.items, PlotInputAction::Select, "ofGraph", "5");
    AddInput(graph.items.AddNew<QIVPlotPoint>().items, PlotInputAction::Select, "ofPoint");
    AddInput(graph.items, PlotInputAction::Drag, "unused").dragSnapY0 = "dragged";
    AddInput(box.items, PlotInputAction::New, "made");
    AddInput(box.items, PlotInputAction::New, "own").table = "subjects";
    EXPECT_EQ(Inputs(), "subjects: ofGraph dragged own; contracts: ofPoint made");
    EXPECT_EQ(Arrays(), "");
}

TEST_F(PlotTreeTest, OnlyTheFirstElementOfAnInputArrayIsDefined) {
    AddInput(box.items.AddNew<QIVPlotRect>().items, PlotInputAction::Select, "sel[1]", "sel[2]");
    AddInput(box.items, PlotInputAction::New, "plain", "at[3]");
    EXPECT_EQ(Inputs(), "subjects: sel[1]; contracts: plain at[3]");
    EXPECT_EQ(Arrays(), "subjects: sel[1]; contracts: at[3]");
}

TEST_F(PlotTreeTest, AProgramRunsOnTheGraphsRecordUnlessItsInputStartsAfresh) {
    auto& graph = box.items.AddNew<QIVPlotGraph>();
    graph.table = "offers";
    auto& inner = graph.items.AddNew<QIVPlotGraph>();
    QIVPlotInput& input = AddInput(inner.items, PlotInputAction::Select);
    auto& program = input.programs.AddNew<QIVProgram>();
    program.table = "contracts";
    const auto scopes = [&] {
        CMultiVarTable context;
        program.OpenScopes({&box, &graph, &inner, &input}, context);
        return DescribeScopes(context);
    };
    EXPECT_EQ(scopes(), "globals:0 subjects:0 offers:0 contracts:0");
    input.action = PlotInputAction::Drag;
    EXPECT_EQ(scopes(), "globals:0 subjects:0 contracts:0");
}

TEST_F(PlotTreeTest, ClientsGetWhatIsDrawnButNotWhatCheckersRead) {
    box.bgColor = "rgb(g, 0, 0)";
    auto& graph = box.items.AddNew<QIVPlotGraph>();
    graph.condition = "kind == 1";
    graph.sorting = "-rank";
    graph.connectionWidth = "width";
    auto& text = graph.items.AddNew<QIVPlotText>();
    text.text = "<><price|1>";
    text.font = "no such expression";
    text.bold = "mine == 1";
    QIVPlotInput& drag = AddInput(text.items, PlotInputAction::Drag);
    drag.dragSnapProgram = "snapped = grid;";
    drag.checkers.AddNew().condition = "secret > 0";
    EXPECT_EQ(Used("globals: g secret | 0 0; subjects: width grid | 0 0;"
                   "contracts: kind rank price mine snapped width | 0 0 0 0 0 0"),
              "globals: g; subjects: width grid; contracts: kind rank price mine snapped");
}

TEST_F(PlotTreeTest, ClientsGetWhatTheMessageOfAnInputsCheckerShows) {
    QIVChecker& checker = AddInput(box.items, PlotInputAction::New).checkers.AddNew();
    checker.condition = "secret > 0";
    checker.message = "<>You have only <cash|1> of <goal|1> points.";
    EXPECT_EQ(Used("globals: goal | 0; subjects: cash secret | 0 0; contracts: cash | 0"),
              "globals: goal; subjects: cash");
}

TEST_F(PlotTreeTest, ConditionsOfGraphsAndNewInputsAreDeclaredWhereTheClientEvaluatesThem) {
    box.items.AddNew<QIVPlotGraph>().displayCondition = "a == 1";
    AddInput(box.items, PlotInputAction::New, "x").displayCondition = "b == 1";
    EXPECT_EQ(Used("globals:; subjects: a b | 0 0; contracts: a b x | 0 0 0"),
              "subjects: a b; contracts: a b x");
}

TEST_F(PlotTreeTest, DataLabelsFollowTheirFormatWithTheVariablesThatItDeclares) {
    const char* tables = "globals:; subjects: step top name | 0.1 2 'Ann'";
    const struct {
        const char* format;
        const char* label;
        const char* declared;
    } cases[] = {
        {"0.01", "2.26", ""},
        {"step * top", "2.2", "subjects: step top"},
        {"!text: 0 = \"none\"; top = \"<name|1>\"", "Ann", "subjects: top name"},
        {"<><step|0.1>", "2.3", "subjects: step"},
        {"<>!text: 0 = \"none\"; top = \"<name|1>\"", "Ann", "subjects: name top"},
    };
    auto& axis = box.items.AddNew<QIVPlotAxis>();
    for (const auto& [format, expected, declared] : cases) {
        axis.dataLabelFormat = format;
        CMultiVarTable context = MakeContext(tables, "subjects");
        std::string label;
        EXPECT_EQ(axis.FormatDataLabel(2.26, context, label), "") << format;
        EXPECT_EQ(label, expected) << format;
        EXPECT_EQ(Used(tables), declared) << format;
    }
}

}  // namespace
}  // namespace murvel::test
