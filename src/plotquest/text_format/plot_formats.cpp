/*
 * Defines how the plot box and its items look as text, with one Describe function for each class
 * that serves both export and import. A block passes through the same calls in either direction,
 * and each call pairs a keyword with the field that it writes or fills. DescribePlotItem puts the
 * entries of a class between the condition and the child items that plot items share, and
 * AddPlotFormats ties the functions to the keywords of their blocks. The order of the calls is the
 * order of the entries in an export.
 */
#include "plotquest/text_format/plot_formats.h"

#include "model/text_format/model_formats.h"
#include "model/text_format/text_block.h"
#include "plotquest/plot/plot_axis.h"
#include "plotquest/plot/plot_graph.h"
#include "plotquest/plot/plot_input.h"
#include "plotquest/plot/plot_shapes.h"
#include "plotquest/plot/plot_window.h"

namespace murvel {
namespace {

// In these tables the position of a word is all that links it to an enum value, so a new word must
// go where its value stands in the enum.
constexpr std::string_view kAxisTypes[] = {"CATEGORICAL", "LINEAR", "LOGARITHMIC"};
constexpr std::string_view kEvents[] = {"LEFTCLICK", "RIGHTCLICK", "KEYPRESSED", "MOUSEENTER", "MOUSELEAVE"};
constexpr std::string_view kActions[] = {"NEW", "SELECT", "DRAG"};
constexpr std::string_view kHorizontalAlignments[] = {"LEFT", "CENTER", "RIGHT"};
constexpr std::string_view kVerticalAlignments[] = {"TOP", "FIRSTLINE", "CENTER", "BOTTOM"};

constexpr std::string_view kModifierKeyword = "keymodifier";

struct ModifierWord {
    PlotKeyModifier modifier;
    std::string_view word;
};
// Single constants and not a table, because DescribeInput names them one at a time, with the key
// between the first and the second.
constexpr ModifierWord kShift{PlotKeyModifier::Shift, "SHIFT"};
constexpr ModifierWord kAlt{PlotKeyModifier::Alt, "ALT"};
constexpr ModifierWord kCtrl{PlotKeyModifier::Ctrl, "CTRL"};

void DescribeAxis(TextBlock& block, QIVPlotAxis& axis) {
    // Without a word the axis keeps its direction. With one, "X" makes it an x axis and another
    // accepted word a y axis.
    if (const std::optional<std::string> word = block.ChoiceWord("axis", axis.isXAxis ? "X" : "Y")) {
        axis.isXAxis = word == "X";
    }
    block.Expression("position", axis.position);
    block.Expression("from", axis.from);
    block.Expression("to", axis.to);
    block.Expression("tickdistance", axis.tickDistance);
    block.Expression("gridfrom", axis.gridFrom);
    block.Expression("gridto", axis.gridTo);
    block.Expression("gridincrement", axis.gridIncrement);
    block.Expression("datalabeldistance", axis.dataLabelDistance);
    block.Expression("datalabelformat", axis.dataLabelFormat);
    block.String("caption", axis.caption);
    block.Expression("linecolor", axis.lineColor);
    block.Expression("linewidth", axis.lineWidth);
}

void DescribeGraph(TextBlock& block, QIVPlotGraph& graph) {
    // The table and the condition appear in an export even when they are empty, unlike the entries
    // below that do not ask for it.
    block.Word("table", graph.table, IfEmpty::Written);
    block.Expression("condition", graph.condition, IfEmpty::Written);
    block.Expression("sorting", graph.sorting);
    block.Expression("connectioncolor", graph.connectionColor);
    block.Expression("connectionwidth", graph.connectionWidth);
    block.Expression("fillcolor", graph.fillColor);
    block.Flag("filltoxaxis", graph.fillToXAxis);
    block.Flag("connecttopreviouspoint", graph.connectToPreviousPoint);
}

// Accepts each of the three words, whichever modifier the caller was describing, and adds it to
// those already set. Several entries in a row therefore accumulate. A missing or unknown word
// matches nothing, is reported after the loop and leaves the modifiers as they were.
void ReadModifier(TextBlock& block, QIVPlotInput& input) {
    const std::optional<std::string> word = block.In().ReadChoiceOption(kModifierKeyword);
    for (const ModifierWord& known : {kShift, kAlt, kCtrl}) {
        if (word == known.word) {
            input.AddModifier(known.modifier);
            return;
        }
    }
    block.ReportUnknownChoice(kModifierKeyword);
}

// Each modifier that is held has an entry of its own.
void DescribeModifier(TextBlock& block, QIVPlotInput& input, const ModifierWord& modifier) {
    // The three calls for an input share one keyword, so while reading, the first call to meet an
    // entry takes it, whatever word follows. The `modifier` argument matters only for writing.
    if (block.Takes(kModifierKeyword)) {
        ReadModifier(block, input);
    } else if (!block.IsReading() && input.HasModifier(modifier.modifier)) {
        block.Out().WriteWordOption(kModifierKeyword, modifier.word);
    }
}

// The empty text stands for no key.
void DescribeKey(TextBlock& block, char& key) {
    // A count of 0 or 1 makes a null key an empty text and not a text that holds one null
    // character.
    std::string text(key == '\0' ? 0 : 1, key);
    // Without an entry to read, the key stays as it is.
    if (!block.String("key", text, IfEmpty::Written)) {
        return;
    }
    // The text "a" gives the key 'a' and "" gives no key, while "ab" is reported and leaves the
    // old key in place.
    if (text.size() > 1) {
        block.ReportUnknownChoice("key");
    } else {
        key = text.empty() ? '\0' : text.front();
    }
}

// An input that needs Shift and Ctrl is exported with SHIFT before its key and CTRL after it, as
// two entries with the same keyword. Moving one of these calls changes the layout of exported
// files.
void DescribeInput(TextBlock& block, QIVPlotInput& input) {
    block.Choice("event", input.event, {kEvents});
    DescribeModifier(block, input, kShift);
    DescribeKey(block, input.key);
    DescribeModifier(block, input, kAlt);
    DescribeModifier(block, input, kCtrl);
    block.Choice("action", input.action, {kActions});
    block.Word("table", input.table, IfEmpty::Written);
    block.Word("xvariable", input.xVariable);
    block.Word("yvariable", input.yVariable);
    block.Word("dragsnapx0", input.dragSnapX0);
    block.Word("dragsnapy0", input.dragSnapY0);
    block.Word("dragsnapx", input.dragSnapX);
    block.Word("dragsnapy", input.dragSnapY);
    block.Word("dragsnapxcorrected", input.dragSnapXCorrected);
    block.Word("dragsnapycorrected", input.dragSnapYCorrected);
    block.Lines("dragsnapprogram", input.dragSnapProgram);
    block.Flag("leavestage", input.leaveStage);
    DescribeResponseActions(block, input);
}

void DescribeLine(TextBlock& block, QIVPlotLine& line) {
    block.Expression("x1", line.x1);
    block.Expression("y1", line.y1);
    block.Expression("x2", line.x2);
    block.Expression("y2", line.y2);
    block.Expression("arrowsize1", line.arrowSize1);
    block.Expression("arrowsize2", line.arrowSize2);
    block.Expression("arrowwidth", line.arrowWidth);
    block.Expression("linecolor", line.lineColor);
    block.Expression("linewidth", line.lineWidth);
    block.Flag("arrowclosed", line.arrowClosed);
}

void DescribePie(TextBlock& block, QIVPlotPie& pie) {
    block.Expression("x", pie.x);
    block.Expression("y", pie.y);
    block.Expression("xradius", pie.xRadius);
    block.Expression("yradius", pie.yRadius);
    block.Expression("anglestart", pie.angleStart);
    block.Expression("anglesize", pie.angleSize);
    block.Expression("linecolor", pie.lineColor);
    block.Expression("linewidth", pie.lineWidth);
    block.Expression("fillcolor", pie.fillColor);
    block.Flag("nocenterlines", pie.noCenterLines);
}

void DescribePoint(TextBlock& block, QIVPlotPoint& point) {
    block.Expression("x", point.x);
    block.Expression("y", point.y);
    block.Flag("isstar", point.isStar);
    // From the size to the line width, empty texts are written out as well. That keeps an emptied
    // field apart from an absent entry, which on import leaves the field with the value it was
    // constructed with.
    block.Expression("size", point.size, IfEmpty::Written);
    block.Expression("numedges", point.numEdges, IfEmpty::Written);
    block.Expression("startat", point.startAt, IfEmpty::Written);
    block.Expression("linecolor", point.lineColor, IfEmpty::Written);
    block.Expression("linewidth", point.lineWidth, IfEmpty::Written);
    block.Expression("fillcolor", point.fillColor);
}

void DescribeRect(TextBlock& block, QIVPlotRect& rect) {
    block.Expression("x", rect.x);
    block.Expression("y", rect.y);
    block.Expression("width", rect.width);
    block.Expression("height", rect.height);
    block.Expression("top", rect.top);
    block.Expression("left", rect.left);
    block.Expression("bottom", rect.bottom);
    block.Expression("right", rect.right);
    block.Expression("linecolor", rect.lineColor);
    block.Expression("linewidth", rect.lineWidth);
    block.Expression("fillcolor", rect.fillColor);
    // The condition restrains only an export. While reading, the picture is still empty when its
    // own entry arrives, so WritesIf has to let a reader pass or the picture could not be
    // imported.
    if (!block.WritesIf(!rect.picture.IsEmpty())) {
        return;
    }
    block.Expression("picture", rect.picture);
    block.Flag("resizetofit", rect.resizeToFit);
    // Two separate tests and not an if with an else, because a reader must accept both entries
    // whatever `resizeToFit` holds at that moment. An export writes one of them:
    // "maintainaspectratio" for a picture that is resized, "centered" for one that is not.
    if (block.WritesIf(rect.resizeToFit)) {
        block.Flag("maintainaspectratio", rect.maintainAspectRatio);
    }
    if (block.WritesIf(!rect.resizeToFit)) {
        block.Flag("centered", rect.centered);
    }
}

void DescribeText(TextBlock& block, QIVPlotText& text) {
    block.Lines("text", text.text);
    block.Expression("x", text.x);
    block.Expression("y", text.y);
    block.Expression("width", text.width);
    block.Choice("horizontalalignment", text.horizontalAlignment, {kHorizontalAlignments});
    block.Choice("verticalalignment", text.verticalAlignment, {kVerticalAlignments});
    block.Expression("orientation", text.orientation);
    // The text color is the one entry of this block that is exported even when empty.
    block.Expression("textcolor", text.textColor, IfEmpty::Written);
    block.Expression("font", text.font);
    block.Expression("bold", text.bold);
    block.Expression("italic", text.italic);
    block.Expression("underline", text.underline);
    block.Expression("fontsize", text.fontSize);
}

// Fills the DescribeOwn parameter for the plain item class, which has only the shared entries.
void DescribeNoOwnEntries(TextBlock& /*block*/, QIVPlotItem& /*item*/) {}

// What all plot items share, around the entries of one class.
template <class Item, void (*DescribeOwn)(TextBlock&, Item&)>
void DescribePlotItem(TextBlock& block, Item& item) {
    block.Expression("displaycondition", item.displayCondition);
    DescribeOwn(block, item);
    // The children come last, after the entries of the item itself have had their chance to take a
    // keyword. Items can be nested, since each kind of item passes through here.
    block.Children(item.items);
}

// DescribeOwn is a template argument, so each combination yields an ordinary function that
// NamedFormat can take without any captured state. Its second parameter must be exactly `Item&`.
template <class Item, void (*DescribeOwn)(TextBlock&, Item&)>
NodeFormat PlotItemFormat(std::string_view keyword) {
    return NamedFormat<Item>(keyword, DescribePlotItem<Item, DescribeOwn>);
}

void DescribePlotBox(TextBlock& block, QIVPlotWindow& box) {
    // The entries that the box shares with other boxes precede those of the plot.
    DescribeBox(block, box);
    block.Expression("bgcolor", box.bgColor);
    block.Flag("maintainaspectratio", box.maintainAspectRatio);
    block.Expression("xborderdist", box.xBorderDist);
    block.Expression("yborderdist", box.yBorderDist);
    block.Choice("xaxistype", box.xAxisType, {kAxisTypes});
    block.Choice("yaxistype", box.yAxisType, {kAxisTypes});
    // The four limits of the plot area are exported even when empty.
    block.Expression("xleft", box.xLeft, IfEmpty::Written);
    block.Expression("xright", box.xRight, IfEmpty::Written);
    block.Expression("ybottom", box.yBottom, IfEmpty::Written);
    block.Expression("ytop", box.yTop, IfEmpty::Written);
    block.Expression("movepointertox", box.movePointerToX);
    block.Expression("movepointertoy", box.movePointerToY);
    block.Children(box.items);
}

}  // namespace

// Appends to the list and leaves the formats already in it alone, so a caller can combine several
// sets, as TreatmentFormats does. The plain item class has an entry as well, but one that is
// marked as never read.
void AddPlotFormats(NodeFormats& formats) {
    formats.insert(formats.end(),
                   {
                       NamedFormat<QIVPlotWindow>("plotbox", DescribePlotBox),
                       PlotItemFormat<QIVPlotAxis, DescribeAxis>("plotaxis"),
                       PlotItemFormat<QIVPlotGraph, DescribeGraph>("plotgraph"),
                       PlotItemFormat<QIVPlotInput, DescribeInput>("plotinput"),
                       PlotItemFormat<QIVPlotLine, DescribeLine>("plotline"),
                       PlotItemFormat<QIVPlotPie, DescribePie>("plotpie"),
                       PlotItemFormat<QIVPlotPoint, DescribePoint>("plotpoint"),
                       PlotItemFormat<QIVPlotRect, DescribeRect>("plotrect"),
                       PlotItemFormat<QIVPlotText, DescribeText>("plottext"),
                       NeverRead(PlotItemFormat<QIVPlotItem, DescribeNoOwnEntries>("plotitem")),
                   });
}

}  // namespace murvel
