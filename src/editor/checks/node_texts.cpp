/*
 * Builds the one-line texts that stand for nodes in the tree and in messages. GetTreeText and
 * GetLabel let VisitNode find the class of a node and call the matching overload of TreeText or
 * Label, which join fields with the help of the small part functions. Parts that are not set
 * mostly vanish together with their brackets and separators. Many labels are the tree text in
 * quotes after the kind of node, so a change to a tree text also changes messages. Nothing is
 * stored: each call builds its text from the current fields.
 */
#include "editor/checks/node_texts.h"

#include <string_view>

#include <fmt/format.h>

#include "plotquest/node_classes.h"

namespace murvel {
namespace {

// `text` between `before` and `after`, or nothing at all when it is empty.
std::string IfSet(std::string_view before, std::string_view text, std::string_view after = {}) {
    return text.empty() ? std::string() : fmt::format("{}{}{}", before, text, after);
}

// From the last backslash on. A slash would as often begin an option of a command line.
std::string_view FileNamePart(std::string_view path) {
    // The backslash stays in the result: "C:\data\in.txt" gives "\in.txt". A path without a
    // backslash is returned whole.
    const std::size_t backslash = path.rfind('\\');
    return backslash == std::string_view::npos ? path : path.substr(backslash);
}

// An input variable `bid` gives ": IN( bid )", an output ": OUT( bid )"; without a variable
// nothing is added.
std::string VariablePart(bool input, std::string_view variable) {
    return IfSet(input ? ": IN( " : ": OUT( ", variable, " )");
}

// The brackets stay even when the condition is empty, while the sorting disappears with its
// heading. Table `bids`, condition `a > 1` and sorting `a` give "bids( a > 1 ), sorted by: a".
std::string SelectionPart(std::string_view table, std::string_view condition, std::string_view sorting) {
    return fmt::format("{}( {} ){}", table, condition, IfSet(", sorted by: ", sorting));
}

// The comma appears when both texts are set; with one empty, the other stands alone.
std::string JoinIfSet(std::string_view first, std::string_view second) {
    return fmt::format("{}{}{}", first, first.empty() || second.empty() ? "" : ", ", second);
}

std::string ConditionPart(const QIVAnyProgram& program) {
    return IfSet(" (", program.condition.Text(), ")");
}

// Doubled braces are how fmt writes a single one. Table `bids`, owner variable `b`, condition `a >
// 1` and body `x = 1;` give "bids(b, a > 1).do { x = 1; }". With neither owner nor condition, the
// round brackets go as well.
std::string ProgramTreeText(const QIVProgram& program, std::string_view body) {
    const std::string arguments = JoinIfSet(program.ownerVariable, program.condition.Text());
    return fmt::format("{}{}.do {{ {} }}", program.table, IfSet("(", arguments, ")"), body);
}

// Cuts at the first line break, be it "\n" or "\r\n", and marks that more follows. "a = 1;\r\nb =
// 2;" gives "a = 1; ...", while "a = 1;\n" gives "a = 1;", because nothing comes after the break.
std::string FirstLine(std::string_view text) {
    const std::size_t end = text.find('\n');
    // A text that begins with a line break is returned whole. This test also keeps text[end - 1]
    // below from reaching before the start.
    if (end == std::string_view::npos || end == 0) {
        return std::string(text);
    }
    const std::string_view line = text.substr(0, text[end - 1] == '\r' ? end - 1 : end);
    return fmt::format("{}{}", line, end + 1 < text.size() ? " ..." : "");
}

// Waiting for all wins over a condition, which may still be stored in the stage but is then not
// shown.
std::string StartPart(const QIVStage& stage) {
    if (stage.startWaitForAll) {
        return " =|";
    }
    return stage.startCondition.IsEmpty() ? " -" : fmt::format(" ({})|", stage.startCondition.Text());
}

// The continuation matters for a single entry alone; otherwise it is ignored.
std::string_view EntryPart(const QIVStage& stage) {
    if (!stage.singleEntry) {
        return "=";
    }
    return stage.singleEntryContinuation ? "-...-" : "-";
}

// IfNoInput has no mark: it leaves the switch and gets the empty text.
std::string_view TimeoutMark(TimeoutType type) {
    switch (type) {
    case TimeoutType::Always: return "A";
    case TimeoutType::Never: return "N";
    case TimeoutType::IfNoInput: break;
    }
    return "";
}

// A drag shows its corrected point if both coordinates are set: "drag ( (0, 0) , (1, 1) (u, v) )",
// and otherwise "drag ( (0, 0) , (1, 1) )". Likewise, a selection shows its point if both
// variables are named.
std::string ActionPart(const QIVPlotInput& input) {
    const std::string point = fmt::format(" ( {} , {} )", input.xVariable, input.yVariable);
    switch (input.action) {
    case PlotInputAction::New: return "new " + input.table + point;
    case PlotInputAction::Select:
        return input.xVariable.empty() || input.yVariable.empty() ? "select" : "select" + point;
    case PlotInputAction::Drag: {
        const bool snaps = !input.dragSnapXCorrected.empty() && !input.dragSnapYCorrected.empty();
        return fmt::format(
            "drag ( ({}, {}) , ({}, {}) {})", input.dragSnapX0, input.dragSnapY0, input.dragSnapX,
            input.dragSnapY,
            snaps ? fmt::format("({}, {}) ", input.dragSnapXCorrected, input.dragSnapYCorrected) : "");
    }
    }
    return {};
}

// A right click gives " R" and a key its modifiers in fixed order, so Ctrl with `a` gives "
// K(CTRL-a)". Any other event adds nothing.
std::string EventPart(const QIVPlotInput& input) {
    if (input.event != PlotInputEvent::KeyPressed) {
        return input.event == PlotInputEvent::RightClick ? " R" : "";
    }
    // The key is built as a string of length 0 or 1, so that an unset key leaves no null character
    // in the text.
    return fmt::format(" K({}{}{}{})", input.HasModifier(PlotKeyModifier::Shift) ? "SHIFT-" : "",
                       input.HasModifier(PlotKeyModifier::Ctrl) ? "CTRL-" : "",
                       input.HasModifier(PlotKeyModifier::Alt) ? "ALT-" : "",
                       std::string(input.key != '\0' ? 1 : 0, input.key));
}

// A rectangle along one axis: its centre and size or, without a centre, its two edges.
std::string ExtentPart(const ExpressionText& center, const ExpressionText& size, const ExpressionText& low,
                       const ExpressionText& high) {
    // The centre alone decides: centre 50 and size 20 give "[50 / 20]", and without a centre the
    // edges 40 and 60 give "[40, 60]". The slash or comma tells the reader which form is in use.
    return center.IsEmpty() ? fmt::format("[{}, {}]", low.Text(), high.Text())
                            : fmt::format("[{} / {}]", center.Text(), size.Text());
}

std::string NamePart(const QIVPlotItem& item) {
    return IfSet("", item.name, ": ");
}

// The test for exactly two options is also what allows QuestionPart to read options[0] and
// options[1].
bool IsRadioLineWithEnds(const QIVQuesterItem& item) {
    return item.type == QuestionType::RadioLine && item.options.size() == 2;
}

std::string QuestionPart(const QIVQuesterItem& item) {
    return IsRadioLineWithEnds(item) ? item.options[0] + "," + item.options[1] : item.label.Text();
}

// The most specific overload wins, so a box without one of its own gets the text for QIVWindow,
// its name. A node that fits nothing else gets an empty text.
struct TreeText {
    std::string operator()(const QIVStageTreeItem& /*node*/) const { return {}; }

    std::string operator()(const QIVStage& stage) const {
        // A stage `Bid` that waits for all, has no single entry and always ends after 30 gives
        // "Bid =|= (30)A".
        return fmt::format("{}{}{} ({}){}", stage.name, StartPart(stage), EntryPart(stage),
                           stage.timeout.Text(), TimeoutMark(stage.timeoutType));
    }
    std::string operator()(const QIVScreen& screen) const {
        return screen.isActiveScreen ? "Active screen" : "Waitingscreen";
    }
    std::string operator()(const QIVDatabaseInfo& table) const { return table.name; }
    std::string operator()(const SlideNode& slide) const { return slide.name; }

    // Boxes and what they hold

    std::string operator()(const QIVWindow& box) const { return box.name; }
    std::string operator()(const QIVChatterbox& box) const {
        // The table and condition are put in front of the output text, so they vanish with it when
        // it is empty. Box `Chat`, input `m`, table `msgs`, condition `g = 1` and output `t` give
        // "Chat: IN( m ), msgs( g = 1, t )".
        const std::string outputStart = fmt::format("{}( {}, ", box.table, box.condition);
        return box.name + ": " +
               JoinIfSet(IfSet("IN( ", box.inputVariable, " )"),
                         IfSet(outputStart, box.outputText.Text(), " )"));
    }
    std::string operator()(const QIVContractWorkWindow& box) const { return box.name + ": " + box.table; }
    std::string operator()(const QIVShowContractWindow& box) const {
        return box.name + ": " + SelectionPart(box.table, box.condition, box.sortFields);
    }
    std::string operator()(const QIVHelpWindow& box) const {
        return fmt::format("{}: {}. {}", box.name, box.label, box.help.Text());
    }
    std::string operator()(const QIVInfoItem& item) const {
        return item.label.Text() + VariablePart(item.input, item.variable);
    }
    std::string operator()(const QIVContractButton& button) const { return button.caption; }
    std::string operator()(const QIVChecker& checker) const { return checker.condition.Text(); }

    // Programs

    std::string operator()(const QIVProgram& program) const {
        return ProgramTreeText(program, FirstLine(program.program.Text()));
    }
    // With the condition `a > 1`, run on the client, the command "C:\tools\calc.exe /s" gives
    // "external (a > 1) CLIENT RUN(\calc.exe /s)". The options stay, since everything after the
    // last backslash is kept.
    std::string operator()(const QIVExternalProgram& program) const {
        return "external" + ConditionPart(program) + (program.runOnClient ? " CLIENT" : "") +
               IfSet(program.startNewProgram ? " RUN NEW(" : " RUN(",
                     FileNamePart(program.commandLine.Text()), ")");
    }
    // The three file names are independent: each one that is set adds its own part, always in this
    // order.
    std::string operator()(const QIVTableLoader& loader) const {
        return "loader" + ConditionPart(loader) +
               IfSet(" REPLACE( ", FileNamePart(loader.inputReplaceFileName.Text()), " )") +
               IfSet(" APPEND( ", FileNamePart(loader.inputAppendFileName.Text()), " )") +
               IfSet(" MODIFY( ", FileNamePart(loader.inputModifyFileName), " )");
    }
    std::string operator()(const QIVTableDumper& dumper) const {
        return "dumper" + ConditionPart(dumper) + IfSet(" ", FileNamePart(dumper.outputFileName));
    }

    // Plots

    std::string operator()(const QIVPlotWindow& box) const {
        return fmt::format("{} [{},{}]x[{},{}]", box.name, box.xLeft.Text(), box.xRight.Text(),
                           box.yBottom.Text(), box.yTop.Text());
    }
    std::string operator()(const QIVPlotAxis& axis) const {
        return fmt::format("{}{}({})", NamePart(axis), axis.isXAxis ? "x" : "y", axis.position.Text());
    }
    std::string operator()(const QIVPlotGraph& graph) const {
        return NamePart(graph) + "graph: " + SelectionPart(graph.table, graph.condition, graph.sorting);
    }
    // An input `buy` with the condition `a > 1` that selects without a point on a right click and
    // leaves the stage gives "buy: ( a > 1 ) select R x".
    std::string operator()(const QIVPlotInput& input) const {
        return NamePart(input) + IfSet("( ", input.displayCondition.Text(), " ) ") + ActionPart(input) +
               EventPart(input) + (input.leaveStage ? " x" : "");
    }
    std::string operator()(const QIVPlotLine& line) const {
        return fmt::format("{}{},{}->{},{}", NamePart(line), line.x1.Text(), line.y1.Text(), line.x2.Text(),
                           line.y2.Text());
    }
    std::string operator()(const QIVPlotPie& pie) const {
        return fmt::format("{}({},{}) {}, {} [{}+{}]", NamePart(pie), pie.x.Text(), pie.y.Text(),
                           pie.xRadius.Text(), pie.yRadius.Text(), pie.angleStart.Text(),
                           pie.angleSize.Text());
    }
    std::string operator()(const QIVPlotPoint& point) const {
        return fmt::format("{}{},{}", NamePart(point), point.x.Text(), point.y.Text());
    }
    // The two axes are written separately, so one may show its centre and size while the other
    // shows its edges, as in "[50 / 20]x[0, 10]".
    std::string operator()(const QIVPlotRect& rect) const {
        return NamePart(rect) + ExtentPart(rect.x, rect.width, rect.left, rect.right) + "x" +
               ExtentPart(rect.y, rect.height, rect.bottom, rect.top);
    }
    std::string operator()(const QIVPlotText& text) const {
        return fmt::format("{}{}({},{})", NamePart(text), text.text.Text(), text.x.Text(), text.y.Text());
    }

    // Questionnaires

    std::string operator()(const QIVQuesterScreen& form) const { return form.name; }
    std::string operator()(const QIVQuesterQuestionnaire& form) const {
        return form.name + ": " + form.title;
    }
    std::string operator()(const QIVQuesterButton& button) const { return button.name; }
    std::string operator()(const QIVQuesterItem& item) const {
        return QuestionPart(item) + VariablePart(item.input, item.variable);
    }
    std::string operator()(const QIVQuesterRuler& ruler) const {
        return fmt::format("l={}; r={}; s={}; label={}", ruler.leftBorder, ruler.rightBorder, ruler.space,
                           ruler.labelSize);
    }
};

std::string Quoted(std::string_view kind, std::string_view text) {
    return fmt::format("{} \"{}\"", kind, text);
}

// Goes through GetTreeText and so quotes the whole tree text. Callers that want just a name pass
// the string to the overload above.
std::string Quoted(std::string_view kind, const QIVStageTreeItem& node) {
    return Quoted(kind, GetTreeText(node));
}

// Stages and boxes are quoted by name, because their tree texts can hold much more than is needed
// to recognise them. Classes without an overload of their own, such as buttons, fall back to the
// bare tree text with no kind in front.
struct Label {
    std::string operator()(const QIVStageTreeItem& node) const { return GetTreeText(node); }

    std::string operator()(const QIVStage& stage) const { return Quoted("stage", stage.name); }
    std::string operator()(const QIVScreen& screen) const {
        return screen.isActiveScreen ? "aktive screen" : "waiting screen";
    }
    std::string operator()(const QIVWindow& box) const { return Quoted("box", box.name); }
    std::string operator()(const QIVInfoItem& item) const { return Quoted("item", item); }
    std::string operator()(const QIVChecker& checker) const { return Quoted("checker", checker); }
    std::string operator()(const QIVDatabaseInfo& table) const { return Quoted("table", table); }

    // The program kinds are named by kind alone, without their condition or text.
    std::string operator()(const QIVProgram& /*program*/) const { return "programm"; }
    std::string operator()(const QIVExternalProgram& /*program*/) const { return "external programm"; }
    std::string operator()(const QIVTableLoader& /*loader*/) const { return "table loader"; }
    std::string operator()(const QIVTableDumper& /*dumper*/) const { return "table dumper"; }

    std::string operator()(const QIVPlotAxis& axis) const { return Quoted("plotaxis", axis); }
    std::string operator()(const QIVPlotGraph& graph) const { return Quoted("plot", graph); }
    std::string operator()(const QIVPlotInput& input) const { return Quoted("plotinput", input); }
    std::string operator()(const QIVPlotLine& line) const { return Quoted("plotline", line); }
    std::string operator()(const QIVPlotPie& pie) const { return Quoted("plotpie", pie); }
    std::string operator()(const QIVPlotPoint& point) const { return Quoted("plotpoint", point); }
    std::string operator()(const QIVPlotRect& rect) const { return Quoted("plotrect", rect); }
    std::string operator()(const QIVPlotText& text) const { return Quoted("plotText", text); }

    // A radio line with two ends is named by these ends, without the variable that its tree text
    // would add.
    std::string operator()(const QIVQuesterItem& item) const {
        return Quoted("Item", IsRadioLineWithEnds(item) ? QuestionPart(item) : GetTreeText(item));
    }
    std::string operator()(const QIVQuesterRuler& ruler) const { return Quoted("Ruler", ruler); }
};

}  // namespace

std::string GetTreeText(const QIVStageTreeItem& node) {
    return VisitNode<AllNodeClasses>(node, TreeText{});
}

// Differs from the tree text for programs alone, where a fixed " ..." takes the place of the first
// line of the program.
std::string GetTreeCaption(const QIVStageTreeItem& node) {
    const auto* program = NodeAs<QIVProgram>(&node);
    return program != nullptr ? ProgramTreeText(*program, " ...") : GetTreeText(node);
}

// ReportError puts this text into its message to tell the user which node is meant.
std::string GetLabel(const QIVStageTreeItem& node) {
    return VisitNode<AllNodeClasses>(node, Label{});
}

}  // namespace murvel
