/*
 * Renders plot items written as document text and compares the resulting strokes, each described
 * in one line of text. Render wraps the items in a small treatment, imports it, draws its first
 * box into the member plot and returns the lines. Tests that need more than the text look into
 * plot afterwards, for a stroke's font or picture or for the objects that take clicks. Each Render
 * replaces the previous plot.
 */
#include <optional>

#include <fmt/ranges.h>

#include "clientview/plots/drawing/plot_renderer.h"
#include "model/tree/node_visitor.h"
#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/clientview/support/fixed_plot_resources.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Lines = std::vector<std::string>;

std::string Describe(Point point) {
    return fmt::format("{},{}", point.x, point.y);
}

std::string Describe(const Rect& rect) {
    return fmt::format("{},{} {},{}", rect.left, rect.top, rect.right, rect.bottom);
}

// Tells whether there is a fill but not its colour, so a wrong colour would go unnoticed in these
// lines.
std::string Describe(const StrokeStyle& style) {
    return fmt::format("w{}{}", style.lineWidth, style.fillColor ? " filled" : "");
}

std::string Describe(const QIVCirclePlotStroke& circle) {
    return fmt::format("{} {} r{},{}", Describe(circle.style), Describe(circle.center), circle.radii.width,
                       circle.radii.height);
}

std::string Describe(const QIVPolygonPlotStroke& polygon) {
    std::string text = (polygon.segmentMode ? "segments " : "path ") + Describe(polygon.style);
    for (const Point point : polygon.points) {
        text += fmt::format(" {}", Describe(point));
    }
    return text;
}

std::string DescribeStroke(const QIVPlotStroke& stroke) {
    // Every kind of stroke needs its own lambda here, or the visit does not compile.
    return std::visit(
        Overloaded{[](const QIVPolygonPlotStroke& polygon) { return Describe(polygon); },
                   [](const QIVRectPlotStroke& rect) {
                       return "rect " + Describe(rect.style) + " " + Describe(rect.rect);
                   },
                   [](const QIVCirclePlotStroke& circle) { return "circle " + Describe(circle); },
                   [](const QIVPiePlotStroke& pie) {
                       // The sweep is rounded to whole degrees, so 359.99 reads 360 and 0.01 reads
                       // 0.
                       return fmt::format("pie {} {} to {}, {:.0f}", Describe(pie.ellipse),
                                          Describe(pie.start), Describe(pie.end), pie.Sweep());
                   },
                   [](const QIVTextPlotStroke& text) {
                       return fmt::format("'{}' {}", text.text, Describe(text.rect));
                   }},
        stroke);
}

// One world unit is one pixel, and world (x, y) is the pixel (x, 100 - y).
class PlotRenderingTest : public AppTest {
protected:
    Lines Render(std::string_view items) {
        treatments.push_back(
            ImportDocumentText(
                fmt::format("treatment{{ stage \"S\"{{ screen action{{ plotbox \"P\"{{ {} }} }} }} }}",
                            items))
                .treatment);
        const auto& box = treatments.back()->GetBackground().stages[0].activeScreen.boxes[0];
        plot = renderer->Render(dynamic_cast<const QIVPlotWindow&>(box), transform, tables);
        // Graphs bring records into scope while they draw; afterwards the globals must be alone
        // again, also when an item was left out.
        EXPECT_EQ(DescribeScopes(tables), "globals:0");
        EXPECT_THAT(TakeMessages(), IsEmpty());
        Lines lines;
        std::ranges::transform(plot.strokes, std::back_inserter(lines), DescribeStroke);
        return lines;
    }

    template <class Stroke>
    const Stroke& StrokeAt(int index) const {
        return std::get<Stroke>(plot.strokes.at(index));
    }

    // Keeps every imported treatment alive, because the clickable objects in plot point to inputs
    // that belong to it.
    std::vector<std::unique_ptr<CPGXGameParam>> treatments;
    // The scope holds just the globals, so X and Y can be read only inside a graph over t. Its
    // last record has no valid Y.
    CMultiVarTable tables =
        MakeContext("globals: N Nan Far | 7 NaN Inf; t: X Y | 30 20 | 10 40 | 20 60 | 50 NaN", "globals");
    QIVPlotTransform transform{.bottom = 100};
    FixedPlotResources resources;
    QIVPlotBitmapCache pictures{resources};
    // Optional so that a test can build it anew with another code page. It uses resources and
    // pictures, which are declared earlier and therefore outlive it.
    std::optional<PlotRenderer> renderer{std::in_place, resources, pictures, kWesternCodePage};
    QIVPlot plot;
};

// An arrow head is part of the line's path. With size 8 and width 4 at (10, 100) its ends lie 8
// pixels along the line and 2 to each side, at (18, 102) and (18, 98), and the path returns to the
// tip. Without a width there is no head. The size of a point is its radius: 10 at 45 degrees gives
// 7.07, and fractions are cut off, so the corners lie 7 pixels from the centre.
TEST_F(PlotRenderingTest, ShapesBecomeOneStrokeEach) {
    // The sweeps 359.99 and 0.01 end on the same pixel, (19, 100), so only the angle can tell a
    // nearly full pie from a sliver. In the last rectangle the edges 30 and 10 are swapped and x
    // is ignored. Its bottom of 5 is used as given, and the missing top comes from y and half the
    // height: 20 + 5 = 25, which is pixel row 75.
    const std::pair<const char*, const char*> cases[] = {
        {R"(plotline "" { x1 = 10; y1 = 10; x2 = 50; y2 = 30; linewidth = 2.9; arrowsize1 = 5; })",
         "path w2 10,90 50,70"},
        {R"(plotline "" { x1 = 10; x2 = 50; arrowsize1 = 8; arrowsize2 = 6; arrowwidth = 4; })",
         "path w0 10,100 18,102 10,100 18,98 10,100 50,100 44,98 50,100 44,102 50,100"},
        {R"(plotline "" { y2 = 50; arrowsize2 = 6; arrowwidth = 4; arrowclosed = TRUE; })",
         "path w0 filled 0,100 0,50 -2,56 2,56 0,50"},

        {R"(plotpoint "" { x = 20; y = 30; size = 10; fillcolor = rgb(1,0,0); })",
         "path w1 filled 27,63 13,63 13,77 27,77 27,63"},
        {R"(plotpoint "" { size = 18; numedges = 3; startat = 90; })", "path w1 0,82 -15,109 15,109 0,82"},
        {R"(plotpoint "" { size = 10.5; numedges = 1.5; startat = 90; isstar = TRUE; fillcolor = rgb(1,0,0); })",
         "path w1 0,100 0,90 0,100 0,110 0,100 0,90"},

        {R"(plotpie "" { x = 50; y = 50; xradius = 20; linewidth = 1; })", "circle w1 50,50 r20,20"},
        {R"(plotpie "" { xradius = 20; yradius = 10; anglestart = 90; anglesize = 90; fillcolor = rgb(0,0,0); })",
         "pie w0 filled 0,100 r20,10 0,90 to -20,100, 90"},
        {R"(plotpie "" { xradius = 20; anglesize = -90; })", "pie w0 0,100 r20,20 20,100 to 0,120, 270"},
        {R"(plotpie "" { xradius = 20; anglesize = 359.99; })", "pie w0 0,100 r20,20 20,100 to 19,100, 360"},
        {R"(plotpie "" { xradius = 20; anglesize = 0.01; })", "pie w0 0,100 r20,20 20,100 to 19,100, 0"},

        {R"(plotrect "" { x = 50; y = 50; width = 20; height = 10; })", "rect w0 40,45 60,55"},
        {R"(plotrect "" { left = 10; width = 20; top = 50; height = 10; })", "rect w0 10,50 30,60"},
        {R"(plotrect "" { right = 10; width = 20; bottom = 50; height = 10; })", "rect w0 -10,40 10,50"},
        {R"(plotrect "" { left = 30; right = 10; x = 99; bottom = 5; y = 20; height = 10; })",
         "rect w0 10,75 30,95"},
    };
    for (const auto& [item, stroke] : cases) {
        EXPECT_THAT(Render(item), ElementsAre(stroke)) << item;
    }
}

TEST_F(PlotRenderingTest, AFullPieOnAReversedAxisCanBeClicked) {
    // With the axis reversed, x = -50 lands on pixel 50. The click at (60, 50) is 10 pixels from
    // the centre and must count as inside the radius of 20, whatever the sign of the scale.
    transform.sx = -1;
    Render(R"(plotpie "" { x = -50; y = 50; xradius = 20; fillcolor = rgb(0,0,0); })");
    EXPECT_TRUE(HitTest(plot.strokes.at(0), {60, 50}));
}

TEST_F(PlotRenderingTest, AxesHaveTicksGridLabelsAndACaption) {
    // A grid increment of 200 goes beyond the axis, which leaves the single grid line at 0, drawn
    // from 5 to 15 across the axis. The caption takes N from the globals and reads N7.
    constexpr const char* kParts =
        R"(position = 10; from = 0; to = 50; tickdistance = 30; gridfrom = 5; gridto = 15;
        gridincrement = 200; datalabeldistance = 0; datalabelformat = 1; caption = "<>N<N|1>"; linewidth = 1;)";
    // The tick at 60 lies within half a step of the end.
    EXPECT_THAT(Render(fmt::format(R"(plotaxis "" {{ axis = X; {} }})", kParts)),
                ElementsAre("'0' -3,94 3,104", "'30' 24,94 36,104", "'60' 54,94 66,104", "'N7' 19,108 31,118",
                            "segments w1 0,90 50,90 0,92 0,88 30,92 30,88 60,92 60,88 0,85 0,95"));
    EXPECT_THAT(Render(fmt::format(R"(plotaxis "" {{ axis = Y; {} }})", kParts)),
                ElementsAre("'0' 2,95 8,105", "'30' -4,65 8,75", "'60' -4,35 8,45", "'N7' 4,36 16,46",
                            "segments w1 10,100 10,50 8,100 11,100 8,70 11,70 8,40 11,40 15,100 5,100"));
    // A negative tick distance gives no ticks. Labels step from the start of the axis, at 10.05
    // and 20.05, and are centred on pixels 10 and 20.
    EXPECT_THAT(Render(R"(plotaxis "" { from = 10.05; to = 21; tickdistance = -1; datalabeldistance = 10;
                                        datalabelformat = 0.1; })"),
                ElementsAre("'10.0' -2,104 22,114", "'20.0' 8,104 32,114", "segments w0 10,100 21,100"));
}

TEST_F(PlotRenderingTest, TextsAreAlignedOnTheirAnchor) {
    // One line of 10 pixels makes a block of 14.
    const std::pair<const char*, const char*> cases[] = {
        {"", "'abcd' 50,40 74,54"},
        {"horizontalalignment = CENTER; verticalalignment = CENTER;", "'abcd' 38,43 62,57"},
        {"horizontalalignment = RIGHT; verticalalignment = BOTTOM; width = 40;", "'abcd' 26,36 66,50"},
        {"verticalalignment = TOP; width = 0;", "'abcd' 50,50 74,64"},
    };
    // Four characters of 6 pixels make a text 24 wide, so centring on (50, 50) begins at 50 - 12 =
    // 38 and 50 - 7 = 43. By default the 10 pixels of the line stand on the anchor and the other 4
    // hang below. Right alignment subtracts the width of the text, not of the block: 50 - 24 = 26,
    // and the block then reaches to 66. A width of 0 counts as none.
    for (const auto& [options, stroke] : cases) {
        EXPECT_THAT(Render(fmt::format(R"(plottext "" {{ x = 50; y = 50; text = "abcd"; {} }})", options)),
                    ElementsAre(stroke));
    }
    EXPECT_EQ(StrokeAt<QIVTextPlotStroke>(0).font, PlotFont{});
    // Both options are conditions evaluated on the tables; N is 7, so only bold holds.
    Render(R"(plottext "" { bold = N == 7; italic = N == 8; })");
    EXPECT_EQ(StrokeAt<QIVTextPlotStroke>(0).font, (PlotFont{.size = 12, .bold = true}));
}

TEST_F(PlotRenderingTest, TextsWrapAtBlanksOrElseBetweenCharacters) {
    const auto wrap = [&](std::string_view text, int width) {
        Render(fmt::format(R"(plottext "" {{ text = "{}"; width = {}; }})", text, width));
        Lines lines;
        for (const QIVPlotStroke& stroke : plot.strokes) {
            lines.push_back(std::get<QIVTextPlotStroke>(stroke).text);
        }
        return lines;
    };
    // At 6 pixels each, five characters fit into 30. The blank at a break is dropped, and a word
    // that is too long is cut after every fifth character.
    EXPECT_THAT(wrap("ab cd efg", 30), ElementsAre("ab cd", "efg"));
    EXPECT_THAT(wrap("abcdefghijkl m", 30), ElementsAre("abcde", "fghij", "kl m"));
    EXPECT_THAT(wrap(" abcdef", 30), ElementsAre(" ", "abcde", "f"));
    // Even a width below one character puts one on each line, so the wrapping comes to an end.
    EXPECT_THAT(wrap("ab", 1), ElementsAre("a", "b", ""));
    EXPECT_THAT(wrap(R"(abc def\ng)", 30), ElementsAre("abc", "def", "g"));

    // These six bytes are three characters of two bytes each. Five bytes would fit, but a break
    // there would split the third character, so the line ends after four.
    renderer.emplace(resources, pictures, kJapaneseCodePage);
    EXPECT_THAT(wrap("\x93\xFA\x96\x7B\x8C\xEA", 30), ElementsAre("\x93\xFA\x96\x7B", "\x8C\xEA"));
}

TEST_F(PlotRenderingTest, AllLinesOfATextAndAllStrokesOfAnAxisTakeClicks) {
    EXPECT_THAT(
        Render(R"(plottext "" { y = 100; verticalalignment = TOP; text = "ab cd"; width = 20;
                                        plotinput "" { action = SELECT; } }
                          plotaxis "" { to = 50; position = 50; caption = "C"; linewidth = 1;
                                        plotinput "" { action = SELECT; } })"),
        ElementsAre("'ab' 0,0 20,13", "'cd' 0,13 20,26", "'C' 22,54 28,64", "segments w1 0,50 50,50"));
    // The second point lies in the second line of the text, the third in the caption and the last
    // on the axis line; each leads to the object that the stroke belongs to.
    for (const auto& [point, object] :
         {std::pair(Point{5, 5}, 0), {{5, 20}, 0}, {{25, 60}, 1}, {{5, 50}, 1}}) {
        EXPECT_EQ(plot.FindObjectAt(point), &plot.objects.at(object));
    }
}

TEST_F(PlotRenderingTest, AGraphConnectsAllItsRecordsAndDrawsEachChildForEach) {
    // Sorting puts the records in the order X = 10, 20, 30, and the condition drops X = 50. The
    // display conditions of the children hide single points or texts but do not take a record out
    // of the connection.
    constexpr const char* kGraph = R"(plotgraph "" {{ table = t; condition = X < 40; sorting = X; {}
        plotpoint "" {{ displaycondition = X > 10; x = X; y = Y; size = 0; numedges = 1; }}
        plottext "" {{ displaycondition = X == 10; text = "<><Y|1>"; }} }})";
    const auto render = [&](const char* options) {
        return Render(fmt::format(fmt::runtime(kGraph), options));
    };

    // Both points come before the text although the text belongs to the first record: one child is
    // drawn for all records before the next child begins.
    EXPECT_THAT(render(""), ElementsAre("path w1 20,40 20,40", "path w1 30,80 30,80", "'40' 0,90 12,104"));
    EXPECT_EQ(render("fillcolor = rgb(1,1,1);").at(0), "path w0 filled 10,60 20,40 30,80");
    // Filling to the axis adds the corners (10, 100) and (30, 100). The connection is a second
    // stroke without them, so that no line is drawn along the axis.
    const Lines filled = render("connectionwidth = 2; fillcolor = rgb(1,1,1); filltoxaxis = TRUE;");
    EXPECT_EQ(filled.at(0), "path w0 filled 10,100 10,60 20,40 30,80 30,100");
    EXPECT_EQ(filled.at(1), "path w2 10,60 20,40 30,80");
}

TEST_F(PlotRenderingTest, ObjectsKnowTheirRecordAndTheInputsThatApply) {
    Render(R"(plotgraph "" { table = t; condition = X < 40;
                  plotrect "" { x = X; y = Y; width = 4; height = 4;
                      plotinput "new" { action = NEW; }
                      plotinput "far" { action = SELECT; displaycondition = X > 15; }
                      plotinput "farther" { action = DRAG; displaycondition = X > 25; } }
                  plotinput "whole" { action = DRAG; } })");
    Lines objects;
    for (const QIVPlotClickableObject& object : plot.objects) {
        objects.push_back(
            fmt::format("{} {}+{}", object.ScopeRecords(), object.firstStroke, object.strokeCount));
        for (const QIVPlotInput* input : object.inputs) {
            objects.back() += " " + input->name;
        }
    }
    // Each line shows the records in scope, the first stroke plus the number of strokes, and the
    // inputs. The record with X = 10 has a stroke but no entry, since neither of its object inputs
    // applies and NEW does not belong to an object. The graph follows its children and spans all
    // three strokes.
    EXPECT_THAT(objects, ElementsAre("[0, 0] 0+1 far farther", "[0, 2] 2+1 far", "[0] 0+3 whole"));
}

TEST_F(PlotRenderingTest, APictureIsLoadedOnceAndAMissingOneIsTriedAgain) {
    constexpr const char* kTwoRects =
        R"(plotrect "" { picture = <>pics\p<N|1>.bmp; } plotrect "" { picture = pics/p7.bmp; })";
    // Both rectangles name the same file, once built from N with a backslash and once written out
    // with a slash.
    Render(kTwoRects);
    EXPECT_EQ(StrokeAt<QIVRectPlotStroke>(0).picture, nullptr);

    // The file turns up after a failed attempt, which must not have been remembered.
    resources.files["pics/p7.bmp"] = {4, 4};
    Render(kTwoRects);
    EXPECT_NE(StrokeAt<QIVRectPlotStroke>(0).picture, nullptr);
    // Counts from here on, to show that the third rendering takes the picture from the cache.
    resources.loads = 0;
    Render(kTwoRects);
    EXPECT_EQ(resources.loads, 0);
}

TEST_F(PlotRenderingTest, WhatHasNoPlaceIsLeftOutAndWhatHasNoEndIsBounded) {
    // None of these has a usable position or size, and a radius of 0.5 is less than a pixel. They
    // are left out without a message, as is the graph over a table that does not exist.
    EXPECT_THAT(Render(R"(plotline "" { x1 = Nan; } plotpoint "" { y = Nan; } plotpoint "" { numedges = -4; }
                          plotrect "" { x = Far; width = Far; } plottext "" { x = Nan; text = "a"; }
                          plotpie "" { xradius = 0.5; } plotpie "" { xradius = 5; anglesize = Nan; }
                          plotgraph "" { table = missing; plotpoint "" {} })"),
                IsEmpty());
    // The record with X = 50 passes the condition but has no valid Y, so the connection skips it
    // and a single point remains.
    EXPECT_THAT(Render(R"(plotgraph "" { table = t; condition = X > 25; connectionwidth = 1;
                              plotpoint "" { displaycondition = FALSE; x = X; y = Y; } })"),
                ElementsAre("path w1 30,80"));

    Render(R"(plotpoint "" { numedges = Far; size = Far; linewidth = Far; }
              plotaxis "" { from = 1; to = Far; tickdistance = exp(-600); gridincrement = 1;
                            datalabeldistance = 1; datalabelformat = 1; })");
    // A point's path repeats its first corner to close, so 1001 points mean that an infinite
    // number of edges is cut to 1000.
    EXPECT_THAT(StrokeAt<QIVPolygonPlotStroke>(0).points, SizeIs(1001));
    // One point, 5000 labels and one stroke for the axis: without a bound, an infinite axis with a
    // label at each unit would never be finished.
    EXPECT_THAT(plot.strokes, SizeIs(1 + 5000 + 1));
}

}  // namespace
}  // namespace murvel::test
