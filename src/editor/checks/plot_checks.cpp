// The checks of the plot box and the plot items.
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "editor/checks/check_walk.h"
#include "plotquest/node_classes.h"

namespace murvel {
namespace {

// Checks the properties of one node, and reports each fault as "Error in <name>".
class Properties {
public:
    // Both arguments are kept as references, so the object must not outlive the node or the
    // context. The functions below make one on the stack for a single call.
    Properties(const QIVStageTreeItem& node, CMultiVarTable& context) : m_node(node), m_context(context) {}

    // Report runs only when the text check fails, and its result is then the one returned. Callers
    // can therefore chain these checks with && and stop at the first fault, so one check shows at
    // most one of these messages.
    bool Required(const ExpressionText& text, std::string_view name) const {
        return CheckExpressionText(text, m_context) || Report(name);
    }
    // Empty text has to be let through here, because Required would hand it to the expression
    // check. The overloads for colors and conditions leave that case to the functions they call.
    bool Optional(const ExpressionText& text, std::string_view name) const {
        return text.IsEmpty() || Required(text, name);
    }
    bool Optional(const ColorText& text, std::string_view name) const {
        return CheckColorTextOrEmpty(text, m_context) || Report(name);
    }
    bool Optional(const ConditionText& text, std::string_view name) const {
        return CheckConditionTextOrEmpty(text, m_context) || Report(name);
    }

    // Works for any class with members of these names, so the plot classes need no common base for
    // them. An empty coordinate passes.
    template <class Shape>
    bool Position(const Shape& shape) const {
        return Optional(shape.x, "x") && Optional(shape.y, "y");
    }
    template <class Shape>
    bool Line(const Shape& shape) const {
        return Optional(shape.lineColor, "line color") && Optional(shape.lineWidth, "line width");
    }
    template <class Shape>
    bool LineAndFill(const Shape& shape) const {
        return Line(shape) && Optional(shape.fillColor, "fill color");
    }

    // The name may also carry details: CheckProperties for a plot text passes "text: " followed by
    // the error that an insert gave.
    bool Report(std::string_view name) const { return ReportError(m_node, fmt::format("Error in {}", name)); }

private:
    const QIVStageTreeItem& m_node;
    CMultiVarTable& m_context;
};

bool CheckProperties(const QIVPlotAxis& axis, CheckWalk& walk) {
    const Properties check(axis, walk.context);
    // Takes the label formatted for the trial value 1 and is then dropped. Only the error text
    // that FormatDataLabel returns counts, and an empty one means that the format can be used.
    std::string label;
    return check.Optional(axis.position, "position") && check.Optional(axis.from, "from") &&
           check.Optional(axis.to, "to") && check.Optional(axis.tickDistance, "tick distance") &&
           check.Optional(axis.gridFrom, "grid from") && check.Optional(axis.gridTo, "grid to") &&
           check.Optional(axis.gridIncrement, "grid increment") &&
           check.Optional(axis.dataLabelDistance, "data label distance") &&
           (axis.FormatDataLabel(1, walk.context, label).empty() || check.Report("data label format")) &&
           check.Line(axis);
}

// Both end points must be given in full, whereas Position lets the other shapes leave x or y
// empty.
bool CheckProperties(const QIVPlotLine& line, CheckWalk& walk) {
    const Properties check(line, walk.context);
    return check.Required(line.x1, "x1") && check.Required(line.y1, "y1") && check.Required(line.x2, "x2") &&
           check.Required(line.y2, "y2") && check.Optional(line.arrowSize1, "arrow size 1") &&
           check.Optional(line.arrowSize2, "arrow size 2") &&
           check.Optional(line.arrowWidth, "arrow width") && check.Line(line);
}

// Empty radii or angles are faults, but an empty position, line style or fill color is not.
bool CheckProperties(const QIVPlotPie& pie, CheckWalk& walk) {
    const Properties check(pie, walk.context);
    return check.Position(pie) && check.Required(pie.xRadius, "x-radius") &&
           check.Required(pie.yRadius, "y-radius") && check.Required(pie.angleStart, "angle start") &&
           check.Required(pie.angleSize, "angel size") && check.LineAndFill(pie);
}

bool CheckProperties(const QIVPlotPoint& point, CheckWalk& walk) {
    const Properties check(point, walk.context);
    return check.Position(point) && check.Required(point.size, "size") &&
           check.Required(point.numEdges, "num edges") && check.Required(point.startAt, "start at") &&
           check.LineAndFill(point);
}

// Sizes and edges may each stay empty. The picture is checked last, through the walk and not
// through Properties, so it brings its own message prefix.
bool CheckProperties(const QIVPlotRect& rect, CheckWalk& walk) {
    const Properties check(rect, walk.context);
    return check.Position(rect) && check.Optional(rect.width, "width") &&
           check.Optional(rect.height, "heigth") && check.Optional(rect.left, "left") &&
           check.Optional(rect.right, "right") && check.Optional(rect.top, "top") &&
           check.Optional(rect.bottom, "bottom") && check.LineAndFill(rect) &&
           walk.CheckInserts(rect.picture, "Error in picture: ");
}

bool CheckProperties(const QIVPlotText& text, CheckWalk& walk) {
    const Properties check(text, walk.context);
    // Expands the inserts once, only to find faults: the expansion is dropped and a returned error
    // goes into the report. As a lambda it runs at the end of the && chain, after the plain
    // properties have passed.
    const auto checkInserts = [&] {
        std::string expansion;
        const std::string error = text.text.Tree()->ExpandInserts(walk.context, expansion);
        return error.empty() || check.Report("text: " + error);
    };
    return check.Position(text) && check.Optional(text.width, "width") &&
           check.Optional(text.orientation, "orientation") && check.Optional(text.textColor, "text color") &&
           check.Optional(text.fontSize, "font size") && check.Optional(text.bold, "bold") &&
           check.Optional(text.italic, "italic") && check.Optional(text.underline, "underline") &&
           checkInserts();
}

// The table selection comes first, since the rest of the check relies on the graph's table. The
// graph's own colors and width are checked before the guard below exists, thus outside the scope
// of a record.
bool CheckGraph(QIVPlotGraph& graph, CheckWalk& walk) {
    const Properties check(graph, walk.context);
    if (!walk.CheckSelection(graph, graph.table, graph.condition, graph.sorting) ||
        !check.Optional(graph.connectionColor, "connection color") ||
        !check.Optional(graph.connectionWidth, "connection width") ||
        !check.Optional(graph.fillColor, "fill color")) {
        return false;
    }
    // The guard lives until the return expression has been evaluated, so the display condition and
    // all children are checked with record 0 of the graph's table. Moving either of them above
    // this line would check it in a different scope.
    const CScopeCloser record(walk.context, graph.table, 0);
    return walk.CheckDisplayCondition(graph, graph.displayCondition) && walk.CheckChildren(graph);
}

// One corrected coordinate is enough: with only dragSnapXCorrected set the result is true, and a
// snap program is then demanded.
bool Snaps(const QIVPlotInput& input) {
    return !input.dragSnapXCorrected.empty() || !input.dragSnapYCorrected.empty();
}

// Empty when the input has all that its action needs.
std::string_view FindMissingProperty(const QIVPlotInput& input) {
    // A key press is exempt, so a new item made that way may lack both variables;
    // DeclareInputVariables skips the empty names.
    if (input.action == PlotInputAction::New && input.event != PlotInputEvent::KeyPressed) {
        if (input.xVariable.empty()) {
            return "You must set the x variable.";
        }
        if (input.yVariable.empty()) {
            return "You must set the y variable.";
        }
    } else if (input.action == PlotInputAction::Drag) {
        // Each point needs both coordinates, so p0 with an x but no y counts as not set.
        // CheckInput relies on this test, as the declarations for a drag do not skip empty names
        // for p0 and p.
        if (input.dragSnapX0.empty() || input.dragSnapY0.empty()) {
            return "You must set p0.";
        }
        if (input.dragSnapX.empty() || input.dragSnapY.empty()) {
            return "You must set p.";
        }
        if (Snaps(input) && input.dragSnapProgram.IsEmpty()) {
            return "You must write a program to set p'.";
        }
    }
    // The views returned point to string literals, so they stay valid after the call.
    return {};
}

// Makes the variables that the input will fill known to the context, with a real number as their
// value, so that the snap program and the children can be checked against them.
bool DeclareInputVariables(const QIVPlotInput& input, CheckWalk& walk) {
    const auto declare = [&](std::string_view variable, std::string_view name) {
        return walk.DeclareInput(input, variable, CValueReal(),
                                 fmt::format("Error in {}: Illegal format.", name));
    };
    switch (input.action) {
    case PlotInputAction::New:
    case PlotInputAction::Select:
        // Either variable may be absent for these actions. For a new item that is not made by a
        // key press, FindMissingProperty has already refused an empty one.
        return (input.xVariable.empty() || declare(input.xVariable, "x variable")) &&
               (input.yVariable.empty() || declare(input.yVariable, "y variable"));
    case PlotInputAction::Drag:
        return declare(input.dragSnapX0, "p0.x") && declare(input.dragSnapY0, "p0.y") &&
               declare(input.dragSnapX, "p.x") && declare(input.dragSnapY, "p.y") &&
               (!Snaps(input) ||
                (declare(input.dragSnapXCorrected, "p'.x") && declare(input.dragSnapYCorrected, "p'.y")));
    }
    return true;
}

// Only a drag that snaps has a program to check. It must run after DeclareInputVariables, because
// the program may read the points p0 and p declared there.
bool CheckSnapProgram(const QIVPlotInput& input, CMultiVarTable& context) {
    return input.action != PlotInputAction::Drag || !Snaps(input) ||
           CheckProgramText(input.dragSnapProgram, context) || ReportError(input, "Error in program for p'.");
}

bool CheckInput(QIVPlotInput& input, CheckWalk& walk) {
    if (const std::string_view missing = FindMissingProperty(input); !missing.empty()) {
        return ReportError(input, missing);
    }
    // Stands before OpenScopes, which changes the scopes for this input, and lives until the
    // function returns, also when a later check fails.
    const CScopeSaver saver(walk.context);
    if (!walk.ancestors.empty()) {
        // Only the direct parent counts: a new item inside a graph is refused even if that graph
        // lies in a plot box. Without ancestors there is no parent to judge and no scope to open,
        // so both steps are skipped.
        if (input.action == PlotInputAction::New && NodeAs<QIVPlotWindow>(walk.ancestors.back()) == nullptr) {
            return ReportError(input, "Only plot boxes can contain plot input with action new.");
        }
        input.OpenScopes(walk.ancestors, walk.context);
    }
    // The order matters: the display condition is checked before the input's variables are
    // declared, and the program and the children after it.
    return walk.CheckDisplayCondition(input, input.displayCondition) && DeclareInputVariables(input, walk) &&
           CheckSnapProgram(input, walk.context) && walk.CheckChildren(input);
}

}  // namespace

// The box's own properties are checked before its children, so a fault in the box hides any fault
// further down.
bool CheckPlotContents(QIVPlotWindow& box, CheckWalk& walk) {
    const Properties check(box, walk.context);
    return check.Optional(box.bgColor, "backgroud color") &&
           check.Optional(box.xBorderDist, "horizontal margin") &&
           check.Optional(box.yBorderDist, "vertical margin") && check.Optional(box.xLeft, "left") &&
           check.Optional(box.xRight, "right") && check.Optional(box.yBottom, "bottom") &&
           check.Optional(box.yTop, "top") && check.Optional(box.movePointerToX, "pointer x-coordinate") &&
           check.Optional(box.movePointerToY, "pointer y-coordinate") && walk.CheckChildren(box);
}

// A new kind of shape has to be added to this list and needs a CheckProperties overload that
// accepts it; listed without one, it does not compile.
bool CheckPlotItem(QIVPlotItem& item, CheckWalk& walk) {
    using Kinds = NodeClasses<QIVPlotPoint, QIVPlotLine, QIVPlotRect, QIVPlotText, QIVPlotPie, QIVPlotAxis,
                              QIVPlotGraph, QIVPlotInput>;
    // Shared by the shapes and the fallback. Graphs and inputs check the condition themselves,
    // because they first have to set up the scope in which it is read.
    const auto checkCondition = [&] { return walk.CheckDisplayCondition(item, item.displayCondition); };
    // Overload resolution picks the branch. A graph or an input matches its own lambda exactly and
    // a listed shape prefers the generic one, while the first lambda serves an item seen only as
    // QIVStageTreeItem, of which just the condition is checked.
    return VisitNode<Kinds>(item, Overloaded{
                                      [&](QIVStageTreeItem&) { return checkCondition(); },
                                      [&](QIVPlotGraph& graph) { return CheckGraph(graph, walk); },
                                      [&](QIVPlotInput& input) { return CheckInput(input, walk); },
                                      [&](auto& shape) {
                                          return checkCondition() && CheckProperties(shape, walk) &&
                                                 walk.CheckChildren(shape);
                                      },
                                  });
}

}  // namespace murvel
