// What a plot box holds. Each item has its name above its own rows, and its display condition below them.
#include "editor/edits/field_rules.h"
#include "editor/ui/dialogs/forms/choosers.h"
#include "editor/ui/dialogs/forms/forms.h"

namespace murvel::form {
namespace {

// Joins three lists of rows: the name, the rows of the class, the condition. The item is taken as
// its base class, which is enough for the two shared fields. A different label for the condition
// changes only the caption, not the field it is bound to.
Form ItemForm(const QString& title, QIVPlotItem& item, const Parts& ownRows,
              const QString& conditionLabel = "Display condition") {
    return {title, Parts{Text("Name", "name", item.name)} + ownRows +
                       Parts{Text(conditionLabel, "displaycondition", item.displayCondition)}};
}

// Gives back two loose parts, not a row, so that the caller can set them side by side with Row or
// put them in a group, as the pie does for its center. Works for a class with the fields x and y.
template <class Shape>
Parts Position(Shape& shape) {
    return {Text("x", "x", shape.x), Text("y", "y", shape.y)};
}

// For shapes whose fields are called lineColor and lineWidth. The place is passed on to the colour
// field, which keeps a reference to it.
template <class Shape>
Part Outline(Shape& shape, const EditContext& place) {
    return Row({ColorField("line color", "linecolor", shape.lineColor, place),
                Text("line width", "linewidth", shape.lineWidth)});
}

// A single part, so it can be a row of its own or share one, as in the graph form.
template <class Shape>
Part Fill(Shape& shape, const EditContext& place) {
    return ColorField("fill color", "fillcolor", shape.fillColor, place);
}

// The radios come as a list in the order of their labels, and the one for the key is then found by
// its enum value. The labels must therefore keep the order of PlotInputEvent: "Key" is the third,
// at index 2.
Part EventGroup(PlotInputEdit& edit) {
    // This is a reference into the draft, so the lambda that captures it below still refers to the
    // draft after this function has returned.
    QIVPlotInput& input = edit.draft;
    Parts events =
        Radios("event", input.event, {"Left click", "Right click", "Key", "Mouse enters", "Mouse leaves"});
    const auto needsKey = [&input] { return input.event == PlotInputEvent::KeyPressed; };
    Part& key = events[static_cast<int>(PlotInputEvent::KeyPressed)];
    // The old radio is copied into the new inline part before the result is assigned over it, so
    // the button survives with the key field beside it. That field is shown only while the key
    // event is chosen.
    key = Inline({}, {key, Text({}, "key", edit.keyText).ShownIf(needsKey)});
    // The handler is set on the whole group, so that the edit hears of clicks on the events in one
    // place.
    return Group(" Event ", events).OnClick([&edit] { edit.OnEventClicked(); });
}

// The edit decides which actions are open to the user, and it is asked through a condition, so the
// answer can change after the form is built.
Part ActionGroup(PlotInputEdit& edit) {
    Parts actions = Radios("action", edit.draft.action, {"New", "Select", "Drag"});
    for (const auto action : {PlotInputAction::New, PlotInputAction::Select, PlotInputAction::Drag}) {
        Part& button = actions[static_cast<int>(action)];
        // The result has to be written back into the list, as the list is what the group is made
        // from. The action is captured by value because the loop variable is gone when the
        // condition is asked.
        button = button.EnabledIf([&edit, action] { return edit.Allows(action); });
    }
    return Group("Action", actions);
}

// Serves two actions with the same two variables. For New, the heading is "New" and the table is
// shown above them. For Select, the heading becomes "Select" and the table row disappears. For
// Drag, the whole group is hidden.
Part PointGroup(QIVPlotInput& input, const EditContext& place) {
    const auto isNew = [&input] { return input.action == PlotInputAction::New; };
    // The inner condition is captured by value, since it is a local object and would be gone when
    // the form asks.
    const auto takesPoint = [&input, isNew] { return isNew() || input.action == PlotInputAction::Select; };
    const Parts rows = {
        TableField(input.table, place, TableOffer::ListsAndSubjects).ShownIf(isNew),
        Text("x variable", "xvariable", input.xVariable),
        Text("y variable", "yvariable", input.yVariable),
    };
    return Group([isNew] { return isNew() ? "New" : "Select"; }, rows).ShownIf(takesPoint);
}

// Laid out as a small table: the first row holds the headings x and y, and the rows below label
// only their left field. The group is shown only for Drag, the one action for which PointGroup is
// hidden.
Part DragGroup(QIVPlotInput& input) {
    constexpr int kProgramLines = 4;
    const Parts rows = {
        Row({Label("x"), Label("y")}),
        Row({Text("p0", "dragsnapx0", input.dragSnapX0), Text({}, "dragsnapy0", input.dragSnapY0)}),
        Row({Text("p", "dragsnapx", input.dragSnapX), Text({}, "dragsnapy", input.dragSnapY)}),
        Row({Text("p'", "dragsnapxcorrected", input.dragSnapXCorrected),
             Text({}, "dragsnapycorrected", input.dragSnapYCorrected)}),
        Program("Program to\ncalculate p'", "dragsnapprogram", input.dragSnapProgram, kProgramLines),
    };
    return Group("Drag", rows).ShownIf([&input] { return input.action == PlotInputAction::Drag; });
}

}  // namespace

// Does not use the shared outline and fill, since its labels are written with a capital. The
// fields and their names are otherwise of the same kind.
Form MakeForm(QIVPlotPoint& point, const EditContext& place) {
    const Parts rows = {
        Row(Position(point)),
        Row({Text("Size", "size", point.size),
             Check("is a star (not polygon)", "isstar", point.isStar).Wide()}),
        Row({Text("Num vertices", "numedges", point.numEdges),
             Text("Start at (angle from x)", "startat", point.startAt)}),
        Row({ColorField("Line color", "linecolor", point.lineColor, place),
             Text("Line width", "linewidth", point.lineWidth)}),
        ColorField("Fill color", "fillcolor", point.fillColor, place),
    };
    return ItemForm("Plot Point", point, rows);
}

// The center and the radius both have fields labelled x and y, and only the group around them
// tells the user which is which. The binding names differ, "x" against "xradius".
Form MakeForm(QIVPlotPie& pie, const EditContext& place) {
    const Parts radius = {Text("x", "xradius", pie.xRadius), Text("y", "yradius", pie.yRadius)};
    const Parts rows = {
        Columns({Group("center", Position(pie)), Group("radius", radius)}),
        Row({Text("start angle [°]", "anglestart", pie.angleStart),
             Text("angle [°]", "anglesize", pie.angleSize)}),
        Outline(pie, place),
        Check("do not draw lines to center", "nocenterlines", pie.noCenterLines),
        Fill(pie, place),
    };
    return ItemForm("Plot Pie", pie, rows);
}

// Each end has its own arrow size, while the arrow width and the closed arrow are set once for
// both.
Form MakeForm(QIVPlotLine& line, const EditContext& place) {
    const Parts first = {
        Text("x", "x1", line.x1),
        Text("y", "y1", line.y1),
        Text("arrow size", "arrowsize1", line.arrowSize1),
    };
    const Parts second = {
        Text("x", "x2", line.x2),
        Text("y", "y2", line.y2),
        Text("arrow size", "arrowsize2", line.arrowSize2),
    };
    const Parts rows = {
        Columns({Group("Point 1", first), Group("Point 2", second)}),
        Row({Text("arrow width", "arrowwidth", line.arrowWidth),
             Check("Arrow is closed", "arrowclosed", line.arrowClosed).Wide()}),
        Outline(line, place),
    };
    return ItemForm("Plot Line", line, rows);
}

// The three picture options depend on one another. Resizing and centering are each enabled by a
// rule that looks at the rectangle, and a click on either lets OnPictureOptionClicked adjust it.
// The aspect ratio matters only to resizing, so it is enabled while that is set and needs no
// handler.
Form MakeForm(QIVPlotRect& rect, const EditContext& place) {
    const Parts edges = {
        Row({Text("left", "left", rect.left), Text("right", "right", rect.right)}),
        Row({Text("top", "top", rect.top), Text("bottom", "bottom", rect.bottom)}),
    };
    // These lambdas refer to the rectangle itself, so the rules see its present state and not the
    // one at the time the form was built.
    const auto onOption = [&rect] { OnPictureOptionClicked(rect); };
    const auto canResize = [&rect] { return CanToggleResizeToFit(rect); };
    const auto canCenter = [&rect] { return CanToggleCentered(rect); };
    const Parts pictureOptions = {
        Check("resize to fit", "resizetofit", rect.resizeToFit).EnabledIf(canResize).OnClick(onOption),
        Check("maintain aspect ratio", "maintainaspectratio", rect.maintainAspectRatio)
            .EnabledIf(IsSet(rect.resizeToFit)),
        Check("centered", "centered", rect.centered).EnabledIf(canCenter).OnClick(onOption),
    };
    const Parts rows = {
        Row(Position(rect)),
        Row({Text("width", "width", rect.width), Text("height", "height", rect.height)}),
        Group(" Position ", edges),
        Outline(rect, place),
        Fill(rect, place),
        Text("Picture file name", "picture", rect.picture),
        Inline({}, pictureOptions),
    };
    return ItemForm("Plot Rect", rect, rows);
}

// Bold, italic and underline are text fields and not check boxes, so they hold whatever is typed.
// The font chooser returns only a face, which is why size and style have fields here.
Form MakeForm(QIVPlotText& text, const EditContext& place) {
    const Parts horizontal =
        Radios("horizontalalignment", text.horizontalAlignment, {"left", "center", "right"});
    const Parts vertical =
        Radios("verticalalignment", text.verticalAlignment, {"top", "first line", "center", "bottom"});
    const Parts rows = {
        Lines("Text", "text", text.text),
        Row(Position(text)),
        Row({Text("Width", "width", text.width),
             Text("Orientation (-90..+90)", "orientation", text.orientation)}),
        Columns({Group("horizontal alignment", {Inline({}, horizontal)}),
                 Group("vertical alignment", {Inline({}, vertical)})}),
        Row({FontField("Font", "font", text.font), Text("Size", "fontsize", text.fontSize)}),
        Row({ColorField("text color", "textcolor", text.textColor, place), Text("bold", "bold", text.bold)}),
        Row({Text("italic", "italic", text.italic), Text("underline", "underline", text.underline)}),
    };
    return ItemForm("Plot Text", text, rows);
}

// The radios count from zero in the order of their labels, and "x-axis" comes first. An isXAxis of
// true would count as 1 and mark "y-axis", so the value is inverted: true gives 0, the x-axis.
Form MakeForm(QIVPlotAxis& axis, const EditContext& place) {
    const Parts rows = {
        Inline({}, Radios("axis", Inverted(axis.isXAxis), {"x-axis", "y-axis"})),
        Row({Text("position", "position", axis.position),
             Text("tick distance", "tickdistance", axis.tickDistance)}),
        Row({Text("from", "from", axis.from), Text("to", "to", axis.to)}),
        Separator(),
        Row({Text("grid from", "gridfrom", axis.gridFrom), Text("to", "gridto", axis.gridTo)}),
        Text("increment", "gridincrement", axis.gridIncrement),
        Separator(),
        Row({Text("data label distance", "datalabeldistance", axis.dataLabelDistance),
             Text("layout", "datalabelformat", axis.dataLabelFormat)}),
        Text("caption", "caption", axis.caption),
        Outline(axis, place),
    };
    return ItemForm("Plot Axis", axis, rows);
}

// The table field is called without an offer and so uses the default, TableOffer::Lists. The line
// has its own row because its fields are called connectionColor and connectionWidth, which Outline
// does not know.
Form MakeForm(QIVPlotGraph& graph, const EditContext& place) {
    const Parts connection = {
        Row({ColorField("line color", "connectioncolor", graph.connectionColor, place),
             Text("line width", "connectionwidth", graph.connectionWidth)}),
        Row({Fill(graph, place), Check("Fill to x-axis", "filltoxaxis", graph.fillToXAxis).Wide()}),
        Check("Connect to previous point", "connecttopreviouspoint", graph.connectToPreviousPoint),
    };
    const Parts rows = {
        TableField(graph.table, place),
        Text("Condition", "condition", graph.condition),
        Text("Sorting", "sorting", graph.sorting),
        Group("Connection:", connection),
    };
    return ItemForm("Plot Graph", graph, rows);
}

// Some rows are bound to the draft, others to the edit around it: the modifiers and the key text
// belong to the edit. The name and the condition come from the draft, with "Use if" as the caption
// of the condition.
Form MakeForm(PlotInputEdit& edit, const EditContext& place) {
    QIVPlotInput& input = edit.draft;
    const Parts modifiers = {
        Check("Shift", "shift", edit.shift),
        Check("Alt", "alt", edit.alt),
        Check("Ctrl", "ctrl", edit.ctrl),
    };
    // The two overlaid groups can share one space because their conditions exclude each other: New
    // and Select show the first, Drag the second. An action that showed both would draw them on
    // top of each other.
    const Parts rows = {
        Columns({EventGroup(edit), Group("Modifiers", modifiers), ActionGroup(edit)}),
        Overlay({PointGroup(input, place), DragGroup(input)}),
        Check("Leave Stage when done", "leavestage", input.leaveStage),
    };
    return ItemForm("Plot input", input, rows, "Use if");
}

}  // namespace murvel::form
