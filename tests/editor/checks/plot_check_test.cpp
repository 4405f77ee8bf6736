/*
 * Tests the faults that the treatment check reports for plot boxes and the items in them. The
 * fixture keeps one Sample with one plot box for a whole test, and the steps build on each other:
 * a fault is expected, mended, and the next one must appear. This also pins down which of several
 * faults is reported while the others are still there. Most expected messages end with the label
 * of the node at fault, taken from GetLabel.
 */
#include <utility>

#include "editor/checks/node_texts.h"
#include "foundation/text/text.h"
#include "tests/editor/checks/check_fixture.h"

namespace murvel::test {
namespace {

class PlotCheckTest : public CheckTest {
protected:
    // Spoils all the fields, then expects them to be reported in turn as each is mended.
    template <class... Fields>
    void ExpectReportedInOrder(const QIVStageTreeItem& node, std::string_view path, std::string_view names,
                               Fields&... fields) {
        ((fields = "unknown"), ...);
        // Takes the next name off the list, so names and fields must agree in order and number.
        // From "x1,y1,x2" it takes "x1" and leaves "y1,x2". The fields after this one are still
        // wrong, so the order of the reports is tested too.
        const auto expectAndMend = [&]<class Field>(Field& field) {
            const std::string name(TakeUntil(names, ','));
            // The label is made anew each time, because mending can change it: once x1 is mended,
            // a line goes from "unknown,unknown->unknown,unknown" to
            // "Profit,unknown->unknown,unknown".
            ExpectCheck(sample, Reported("Error in " + name, GetLabel(node)), path);
            // The cure depends on the type of the field: a colour needs rgb, a condition a truth
            // value, the rest a plain value. Using Profit shows that the subject's variables can
            // be seen there.
            field = std::is_same_v<Field, ColorText>       ? "rgb(Profit, 0, 0)"
                    : std::is_same_v<Field, ConditionText> ? "Profit > 0"
                                                           : "Profit";
        };
        (expectAndMend(fields), ...);
        ExpectCheck(sample, "", "");
    }

    void ExpectFault(const QIVStageTreeItem& node, std::string_view message,
                     std::string_view path = kFirstItem) {
        ExpectCheck(sample, Reported(message, GetLabel(node)), path);
    }

    template <class Item>
    Item& Only() {
        // This removes the former items, so a reference from an earlier call must not be used
        // afterwards.
        box.items.Clear();
        return box.items.AddNew<Item>();
    }

    static constexpr char kFirstItem[] = "1 0 1 0";

    Sample sample;
    QIVPlotWindow& box = sample.AddBox<QIVPlotWindow>();
};

TEST_F(PlotCheckTest, EveryPropertyIsReportedByItsName) {
    // The names are compared letter for letter with the messages, so their spelling follows the
    // program's, and "display condition." includes its full stop.
    ExpectReportedInOrder(box, "1 0 1",
                          "backgroud color,horizontal margin,vertical margin,left,right,bottom,top,"
                          "pointer x-coordinate,pointer y-coordinate",
                          box.bgColor, box.xBorderDist, box.yBorderDist, box.xLeft, box.xRight, box.yBottom,
                          box.yTop, box.movePointerToX, box.movePointerToY);
    auto& axis = Only<QIVPlotAxis>();
    ExpectReportedInOrder(
        axis, kFirstItem,
        "display condition.,position,from,to,tick distance,grid from,grid to,grid increment,"
        "data label distance,data label format,line color,line width",
        axis.displayCondition, axis.position, axis.from, axis.to, axis.tickDistance, axis.gridFrom,
        axis.gridTo, axis.gridIncrement, axis.dataLabelDistance, axis.dataLabelFormat, axis.lineColor,
        axis.lineWidth);
    auto& line = Only<QIVPlotLine>();
    ExpectReportedInOrder(line, kFirstItem, "x1,y1,x2,y2,arrow size 1,arrow size 2,arrow width,line color",
                          line.x1, line.y1, line.x2, line.y2, line.arrowSize1, line.arrowSize2,
                          line.arrowWidth, line.lineColor);
    auto& pie = Only<QIVPlotPie>();
    ExpectReportedInOrder(
        pie, kFirstItem, "x,y,x-radius,y-radius,angle start,angel size,line width,fill color", pie.x, pie.y,
        pie.xRadius, pie.yRadius, pie.angleStart, pie.angleSize, pie.lineWidth, pie.fillColor);
    auto& point = Only<QIVPlotPoint>();
    ExpectReportedInOrder(point, kFirstItem, "y,size,num edges,start at,fill color", point.y, point.size,
                          point.numEdges, point.startAt, point.fillColor);
    auto& rect = Only<QIVPlotRect>();
    ExpectReportedInOrder(rect, kFirstItem, "x,width,heigth,left,right,top,bottom,fill color", rect.x,
                          rect.width, rect.height, rect.left, rect.right, rect.top, rect.bottom,
                          rect.fillColor);
    auto& text = Only<QIVPlotText>();
    ExpectReportedInOrder(text, kFirstItem, "x,width,orientation,text color,font size,bold,italic,underline",
                          text.x, text.width, text.orientation, text.textColor, text.fontSize, text.bold,
                          text.italic, text.underline);
    auto& graph = Only<QIVPlotGraph>();
    // For a graph the display condition is reported last, whereas an axis has it first.
    ExpectReportedInOrder(
        graph, kFirstItem, "connection color,connection width,fill color,display condition.",
        graph.connectionColor, graph.connectionWidth, graph.fillColor, graph.displayCondition);
}

TEST_F(PlotCheckTest, OnlyAxesLinesAndPiesNeedMoreThanTheirDefaults) {
    box.items.AddNew<QIVPlotPoint>();
    box.items.AddNew<QIVPlotRect>();
    box.items.AddNew<QIVPlotText>();
    box.items.AddNew<QIVPlotGraph>();
    ExpectCheck(sample, "", "");
    ExpectFault(Only<QIVPlotAxis>(), "Error in data label format");
    ExpectFault(Only<QIVPlotLine>(), "Error in x1");
    // The x and y of a pie are looked at before its radius, as the test above shows, so their
    // defaults pass.
    ExpectFault(Only<QIVPlotPie>(), "Error in x-radius");
}

TEST_F(PlotCheckTest, InsertsAndTablesMustExist) {
    Only<QIVPlotRect>().picture = "<><x|1>.bmp";
    // This message has no "Item" line, so ExpectFault does not fit.
    ExpectCheck(sample, "Error in picture: error in expression", kFirstItem);
    Only<QIVPlotText>().text = "<><x|1>";
    ExpectFault(box.items[0], "Error in text: error in expression");
    Only<QIVPlotGraph>().table = "offers";
    ExpectFault(box.items[0], "Table \"offers\" not defined");
}

TEST_F(PlotCheckTest, ANewInputNeedsItsVariablesAndLiesInTheBox) {
    auto& input = Only<QIVPlotInput>();
    ExpectFault(input, "You must set the x variable.");
    // This text is enough to count as set. Its form is looked at once y is set too.
    input.xVariable = "_";
    ExpectFault(input, "You must set the y variable.");
    input.yVariable = "y[1]";
    ExpectFault(input, "Error in x variable: Illegal format.");
    input.xVariable = "x";
    ExpectFault(input, "Unknown array variable: y[1]");
    input.event = PlotInputEvent::KeyPressed;
    // With a key press the y variable may stay empty, which was a fault before.
    input.yVariable = "";
    input.checkers.AddNew().condition = "contracts.sum(x) > 0";
    // The new input declares "x" in contracts, where the checker's sum finds it, but not in
    // subjects. The path ends in 1 because the checker has 0.
    ExpectFault(AddProgram(input.programs, "subjects", "z = x;"), " in program", "1 0 1 0 1");

    auto& nested = Only<QIVPlotGraph>().items.AddNew<QIVPlotInput>();
    nested.event = PlotInputEvent::KeyPressed;
    ExpectFault(nested, "Only plot boxes can contain plot input with action new.", "1 0 1 0 0");
}

TEST_F(PlotCheckTest, ASelectionOfAGraphDeclaresOutsideItsTable) {
    auto& graph = Only<QIVPlotGraph>();
    QIVPlotInput select;
    select.action = PlotInputAction::Select;
    select.xVariable = "ofGraph";
    // The item keeps its own copy, so select can be altered and used again for the point.
    graph.items.AddNew<QIVPlotInput>(select);
    select.xVariable = "ofPoint";
    graph.items.AddNew<QIVPlotPoint>().items.AddNew<QIVPlotInput>(select);
    auto& outside = box.items.AddNew<QIVPlotPoint>();
    outside.x = "ofGraph";
    // The selection directly in the graph declares its variable outside the graph's table, so x is
    // found. The one in the graph's point does not reach this far, so y is not.
    outside.y = "ofPoint";
    ExpectFault(outside, "Error in y", "1 0 1 1");
}

TEST_F(PlotCheckTest, ADragNeedsBothPointsAndAProgramToSnap) {
    auto& input = Only<QIVPlotInput>();
    input.action = PlotInputAction::Drag;
    input.dragSnapX0 = "x0";
    ExpectFault(input, "You must set p0.");
    input.dragSnapY0 = "y0";
    input.dragSnapY = "y";
    ExpectFault(input, "You must set p.");
    input.dragSnapX = "2x";
    ExpectFault(input, "Error in p.x: Illegal format.");
    input.dragSnapX = "x";
    // Without a corrected point no program is needed.
    ExpectCheck(sample, "", "");
    input.dragSnapXCorrected = "xc";
    ExpectFault(input, "You must write a program to set p'.");
    // The program is already wrong here, but the missing p'.y has to be reported first.
    input.dragSnapProgram = "xc = x0 + unknown;";
    ExpectFault(input, "Error in p'.y: Illegal format.");
    input.dragSnapYCorrected = "yc";
    ExpectFault(input, "Error in program for p'.");
    input.dragSnapProgram = "xc = x0; yc = y;";
    ExpectCheck(sample, "", "");
}

}  // namespace
}  // namespace murvel::test
