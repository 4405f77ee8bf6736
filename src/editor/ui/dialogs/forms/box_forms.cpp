// The boxes of a screen. Each has the rows of its placement above its own.
#include <vector>

#include "editor/edits/field_rules.h"
#include "editor/ui/dialogs/forms/choosers.h"
#include "editor/ui/dialogs/forms/forms.h"

namespace murvel::form {
namespace {

// The placement rows and the box's own rows end up in one grid and so share their label and
// control columns. A long label among `ownRows` widens the label column of the placement as well,
// unless the caller wraps its rows in a panel.
Form BoxForm(const QString& title, QIVWindow& box, const Parts& ownRows = {}) {
    const Parts distances = {
        Row({Text("left", "left", box.left), Text("right", "right", box.right)}),
        Row({Text("top", "top", box.top), Text("bottom", "bottom", box.bottom)}),
    };
    const Parts cuts = {
        Row({Check("left", "cutleft", box.cutLeft), Check("right", "cutright", box.cutRight)}),
        Row({Check("top", "cuttop", box.cutTop), Check("bottom", "cutbottom", box.cutBottom)}),
    };
    // The frame check is wide, so it fills the third and fourth columns, where the row below has
    // the label and the field of the height.
    const Parts placement = {
        Row({Text("Name", "name", box.name), Check("With frame", "hasframe", box.hasFrame).Wide()}),
        Row({Text("Width [p/%]", "width", box.width), Text("Height [p/%]", "height", box.height)}),
        Columns({Group("Distance to the margin [p/%]", distances),
                 Group("Adjustment to the remaining box", cuts)}),
        Text("Display condition", "displaycondition", box.displayCondition),
    };
    // A box without rows of its own gets no separator, which would otherwise stand at the bottom
    // with nothing under it.
    return {title, ownRows.empty() ? placement : placement + Parts{Separator()} + ownRows};
}

// Serves each box type that has the button settings. The radio index is stored as the value of the
// setting, so the order of buttons and captions has to follow the order of the values.
Part ButtonsGroup(BoxWithButtons& box, const QString& sequenceTitle = "Arrangement") {
    constexpr int kPositionsPerSide = 3;
    // Nine empty captions make nine bare buttons, which the grid centres in their columns as marks
    // of a place.
    const std::vector<QString> uncaptioned(kPositionsPerSide * kPositionsPerSide);
    const Parts positions = Radios("buttonposition", box.buttonPosition, uncaptioned);
    const Parts sequences = Radios("buttonsequence", box.buttonSequence, {"In rows", "In columns"});
    // Cutting the list into threes makes the index 3 * row + column, counted from 0. Button 5 is
    // thus in the middle row at the right.
    return Group("Buttons", {Columns({Group("Position", InRowsOf(kPositionsPerSide, positions)),
                                      Group(sequenceTitle, sequences)})});
}

// A template, because the boxes that show records need only have the same three members. The
// captions must stay in the order of the layout's values, as the index of the chosen button is
// what gets stored.
template <class Box>
Part RecordsGroup(Box& box) {
    const Parts layouts = Radios("tablelayout", box.tableLayout, {"Labels on the top", "Labels on the left"});
    const Parts rows = {
        layouts[0],
        layouts[1],
        Check("Empty records allowed", "emptyallowed", box.emptyAllowed),
        Check("All records empty allowed", "allemptyallowed", box.allEmptyAllowed),
    };
    return Group("Records' display", rows);
}

// `name` is the stem of the three radio buttons' names, so the two axes of one form need different
// ones. The buttons stand in a line of their own and do not widen the columns of the range fields
// below, which share one row.
Part PlotAxisGroup(const QString& title, const char* name, PlotAxisType& type, const Parts& range) {
    return Group(
        title, {Inline({}, Radios(name, type, {"categorical", "linear", "logarithmic"})).Wide(), Row(range)});
}

}  // namespace

// The type of the box selects the overload. Those that have no use for the place still take it, so
// that all box forms can be called alike.
Form MakeForm(QIVContainerWindow& box, const EditContext& /*place*/) {
    return BoxForm("Box", box);
}

Form MakeForm(QIVButtonWindow& box, const EditContext& /*place*/) {
    return BoxForm("Box", box);
}

// The list has a single part, so the group of buttons fills one row below the separator across all
// the columns.
Form MakeForm(QIVDialogWindow& box, const EditContext& /*place*/) {
    return BoxForm("Standard Box", box, {ButtonsGroup(box)});
}

// The inner Rows gives these entries a grid of their own. Their long labels then leave the label
// column of the placement rows above as narrow as it was.
Form MakeForm(QIVHeaderWindow& box, const EditContext& /*place*/) {
    const Parts rows = {
        Check("Show current period number", "showPeriods", box.showPeriods),
        Check("Show total number of periods", "showNumPeriods", box.showNumPeriods),
        Text("Name of \"Period\"", "periodtext", box.periodText),
        Text("Term for \"out of\"", "periodoftext", box.periodOfText),
        Text("Prefix for trial periods", "practiceperiodprefix", box.practicePeriodPrefix),
        Check("Display time", "showtime", box.showTime),
        Text("Term for \"Remaining time\"", "timestr", box.timeStr),
        Text("Term for \"Please reach a decision\"", "pleasedecidetext", box.pleaseDecideText),
    };
    return BoxForm("Header Box", box, {Rows(rows)});
}

// The help text asks for more height than the default of Lines, and takes the spare height when
// the dialog grows.
Form MakeForm(QIVHelpWindow& box, const EditContext& /*place*/) {
    constexpr int kHelpLines = 8;
    return BoxForm("Help Box", box,
                   {Text("Label", "label", box.label), Lines("Help text", "help", box.help, kHelpLines)});
}

Form MakeForm(QIVHistoryWindow& box, const EditContext& /*place*/) {
    return BoxForm("Box", box,
                   {Check("Show also current period", "showcurrentperiod", box.showCurrentPeriod)});
}

Form MakeForm(QIVGridWindow& box, const EditContext& /*place*/) {
    // Inverted makes the first button stand for true. Choosing the second one, index 1, sets
    // fieldsInRows to false. A plain binding of the flag would swap the two, since there index 0
    // is false.
    const Parts inputOrders =
        Radios("fieldsinrows", Inverted(box.fieldsInRows),
               {"Input row-by-row (tab through rows)", "Input column-by-column (tab through columns)"});
    const Parts separators = {
        Check("Separate labels by lines", "labelseparators", box.labelSeparators),
        Check("Separate rows by lines", "rowseparators", box.rowSeparators),
        Check("Separate columns by lines", "columnseparators", box.columnSeparators),
    };
    // The rows with two cells share four columns. The checks for the first row and column are wide
    // and fill columns 0 and 1, so their height and width fields line up in column 3 under the
    // number of columns. The two Inline lines are wide as well and keep their buttons out of these
    // columns.
    const Parts rows = {
        Row({Integer("Num. Rows", "numrows", box.numRows),
             Integer("Num. Columns", "numcolumns", box.numColumns)}),
        Inline({}, inputOrders).Wide(),
        Row({Check("First row contains labels", "firstrowislabel", box.firstRowIsLabel).Wide(),
             Real("Height [%]", "firstrowheight", box.firstRowHeight)}),
        Row({Check("First column contains labels", "firstcolumnislabel", box.firstColumnIsLabel).Wide(),
             Real("Width [%]", "firstcolumnwidth", box.firstColumnWidth)}),
        Inline({}, separators).Wide(),
        ButtonsGroup(box, "Sequence of buttons"),
    };
    return BoxForm("Grid Box", box, rows);
}

Form MakeForm(QIVMessageWindow& box, const EditContext& /*place*/) {
    return BoxForm("Message Box", box, {Lines("Initial message", "initialmessage", box.initialMessage)});
}

// The table field also needs the place, which is passed on to it. The two groups below share the
// whole width in equal parts, whatever the columns of the row above.
Form MakeForm(QIVMakeContractWindow& box, const EditContext& place) {
    const Parts rows = {
        Row({TableField(box.table, place), Text("Num. records", "numrecords", box.numRecords)}),
        Columns({RecordsGroup(box), ButtonsGroup(box)}),
    };
    return BoxForm("Contract Creation Box", box, rows);
}

Form MakeForm(QIVShowContractWindow& box, const EditContext& place) {
    // Not constant like the lists of the other boxes, because the rest depends on the layout.
    Parts rows = {
        Row({TableField(box.table, place), Text("Owner var.", "ownervariable", box.ownerVariable)}),
        Text("Condition", "condition", box.condition),
        Text("Sorting", "sortfields", box.sortFields),
    };
    // Asked once, while the form is built, and not on later clicks. A list has scrolling and
    // marking instead of the records group, whose two radio buttons offer only the layouts with
    // labels on the top or on the left.
    if (box.tableLayout == TableLayout::List) {
        rows.push_back(Inline("Scrolling", {Check("To beginning", "scrollatstart", box.scrollAtStart),
                                            Check("To end", "scrollatEnd", box.scrollAtEnd)}));
        rows.push_back(Check("Mark best foreign contract", "selectbest", box.selectBest));
        rows.push_back(ButtonsGroup(box));
    } else {
        rows.push_back(Columns({RecordsGroup(box), ButtonsGroup(box)}));
    }
    return BoxForm("Contract Box", box, rows);
}

// The output text is the one tall field here, so it is the row that takes the spare height. Its
// two checks follow in a line without a label, which begins in the control column because it is
// not wide.
Form MakeForm(QIVChatterbox& box, const EditContext& place) {
    const Parts rows = {
        Row({TableField(box.table, place), Text("Input var.", "inputvariable", box.inputVariable)}),
        Row({Text("Number of characters", "inputlength", box.inputLength),
             Text("Number of lines", "inputnumlines", box.inputNumLines)}),
        Text("Condition", "condition", box.condition),
        Lines("Output text", "outputtext", box.outputText),
        Inline({}, {Check("Wrap text", "outputtextwrap", box.outputTextWrap),
                    Check("Output text centered", "outputtextcentered", box.outputTextCentered)}),
    };
    return BoxForm("Chat Box", box, rows);
}

Form MakeForm(QIVMultimediaWindow& box, const EditContext& /*place*/) {
    // Both lambdas refer to the box itself and not to a copy, so they see the current flags at
    // each call.
    const auto onResizing = [&box] { OnResizingClicked(box); };
    const auto isResized = [&box] { return IsResized(box); };
    // The order within one click matters. The check stores its flag, OnResizingClicked then
    // adjusts the box, and last the dialog runs its updates, as it connects to the buttons after
    // the parts are made. Whatever that call changes is therefore shown at once, and the aspect
    // ratio is enabled or disabled by the new state.
    const Parts resizing = {
        Check("Enlage to fit", "enlargetofit", box.enlargeToFit).OnClick(onResizing),
        Check("Shrink to fit", "shrinktofit", box.shrinkToFit).OnClick(onResizing),
        Check("Maintain aspect ratio", "maintainaspectratio", box.maintainAspectRatio).EnabledIf(isResized),
    };
    // The two texts use the label column, and the checks are wide so that they begin at the left
    // edge under those labels.
    const Parts playing = {
        Text("Volume [0..100]", "volumestr", box.volume),
        Text("Start after [sec.]", "startafter", box.startAfter),
        Check("Do repeat", "dorepeat", box.doRepeat).Wide(),
        Check("Allow user control", "allowusercontrol", box.allowUserControl).Wide(),
        Check("Rewind", "rewind", box.rewind).Wide(),
    };
    const Parts rows = {
        Text("File name", "URL", box.url),
        Columns({Group("Resizing options", resizing), Group("Video/Sound options", playing)}),
    };
    return BoxForm("Multimedia Box", box, rows);
}

Form MakeForm(QIVSlideShowWindow& box, const EditContext& /*place*/) {
    return BoxForm("Slide Show", box, {Check("Skip delayed slides", "skipdelayed", box.skipDelayed)});
}

// Each axis has its own group with its own grid, so the labels of the ranges do not affect the
// rows around them. In the pointer line, x and y are labels inside the line, while the caption
// before them stands in the label column of the form.
Form MakeForm(QIVPlotWindow& box, const EditContext& place) {
    const Parts rows = {
        Row({ColorField("Fill color", "bgcolor", box.bgColor, place),
             Check("Maintain aspect ratio", "maintainaspectratio", box.maintainAspectRatio).Wide()}),
        Row({Text("Horizontal margin", "xborderdist", box.xBorderDist),
             Text("Vertical margin", "yborderdist", box.yBorderDist)}),
        Columns({
            PlotAxisGroup("x-axis", "xaxistype", box.xAxisType,
                          {Text("left", "xleft", box.xLeft), Text("right", "xright", box.xRight)}),
            PlotAxisGroup("y-axis", "yaxistype", box.yAxisType,
                          {Text("top", "ytop", box.yTop), Text("bottom", "ybottom", box.yBottom)}),
        }),
        Inline("Move pointer to", {Text("x", "movepointertox", box.movePointerToX),
                                   Text("y", "movepointertoy", box.movePointerToY)}),
    };
    return BoxForm("Plot Box", box, rows);
}

}  // namespace murvel::form
