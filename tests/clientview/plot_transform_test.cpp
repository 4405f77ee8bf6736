/*
 * Checks how a plot box's range formulas and a pixel rectangle become a mapping between world
 * coordinates and pixels, in both directions. The fixture holds one box and one table context. A
 * test changes fields of the box and then calls Fit, which works out a new transform from the box
 * as it stands at that moment.
 */
#include "clientview/plots/plot_transform.h"

#include <cmath>
#include <limits>

#include "calc/context/multi_var_table.h"
#include "plotquest/plot/plot_window.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

class PlotTransformTest : public AppTest {
protected:
    PlotTransformTest() { SetRanges("", "", "", ""); }

    void SetRanges(const char* left, const char* right, const char* bottom, const char* top) {
        box.xLeft = left;
        box.xRight = right;
        box.yBottom = bottom;
        box.yTop = top;
    }

    QIVPlotTransform Fit(Rect rect = {0, 0, 200, 100}) {
        return QIVPlotTransform::FitPlotBox(box, tables, rect);
    }

    QIVPlotWindow box;
    CMultiVarTable tables;
};

TEST_F(PlotTransformTest, EqualScalesTakeTheLargerOneAndCentreTheOtherRange) {
    // Scales are world units per pixel: a range of 1 gives 0.005 over 200 pixels and 0.01 over
    // 100.
    EXPECT_DOUBLE_EQ(Fit().sx, 0.005);
    EXPECT_DOUBLE_EQ(Fit().sy, 0.01);

    box.maintainAspectRatio = true;
    // Both axes now take 0.01, so 200 pixels span 2 units; centred on 0.5, they begin at -0.5.
    EXPECT_DOUBLE_EQ(Fit().sx, 0.01);
    EXPECT_DOUBLE_EQ(Fit().x0, -0.5);

    SetRanges("1", "0", "0", "1");
    // A reversed range keeps its negative sign, and only the size of the scale grows from 0.005 to
    // 0.01.
    EXPECT_DOUBLE_EQ(Fit().sx, -0.01);
}

TEST_F(PlotTransformTest, MarginsAndCategoriesLeaveRoomAroundTheRange) {
    SetRanges("0", "90", "0", "3");
    box.xBorderDist = "10";
    box.yAxisType = PlotAxisType::Categorical;
    // Ten pixels stay free at the left and right, so 90 units share 180 pixels. The categorical
    // axis adds half a unit at both ends, so -0.5 to 3.5 share 128 pixels, 32 to a unit.
    const QIVPlotTransform transform = Fit({50, 20, 250, 148});

    EXPECT_EQ(transform.WorldToPixel({0, -0.5}), (Point{60, 148}));
    EXPECT_EQ(transform.WorldToPixel({90, 3.5}), (Point{240, 20}));
    EXPECT_EQ(transform.PixelToWorld({150, 84}), (WorldPoint{45, 1.5}));
    // Towards the origin on both sides of it.
    EXPECT_EQ(transform.WorldToPixel({-5.4, -0.52}), (Point{50, 148}));
}

TEST_F(PlotTransformTest, LogarithmicAxesGiveEachDecadeTheSameRoom) {
    SetRanges("1", "100", "0.1", "1000");
    box.xAxisType = box.yAxisType = PlotAxisType::Logarithmic;
    const QIVPlotTransform transform = Fit();

    // A decade takes 100 pixels across and 25 upwards. Values just above 10 and 1 keep rounding
    // errors from moving the result to the neighbouring pixel.
    EXPECT_EQ(transform.WorldToPixel({10.01, 1.01}), (Point{100, 75}));
    EXPECT_NEAR(transform.PixelToWorld({100, 25}).x, 10, 1e-9);
    EXPECT_NEAR(transform.PixelToWorld({100, 25}).y, 100, 1e-9);
    EXPECT_EQ(transform.WorldToPixel({-1, 1}), std::nullopt);
    EXPECT_EQ(transform.WorldToPixel({10.01, 0}), (Point{100, 100 + kMaxPixels}));
}

TEST_F(PlotTransformTest, UnusableRangesGiveWayToUsableOnes) {
    const struct {
        PlotAxisType type;
        const char* left;
        const char* right;
        double shownLeft;
        double shownRight;
    } cases[] = {
        {PlotAxisType::Linear, "5", "5", 4.5, 5.5},
        {PlotAxisType::Linear, "0", "exp(1000)", 0, 1},
        {PlotAxisType::Linear, "sqrt(-1)", "3", 0, 1},
        {PlotAxisType::Logarithmic, "0", "100", 0.1, 100},
        {PlotAxisType::Logarithmic, "100", "-3", 100, 0.1},
        {PlotAxisType::Logarithmic, "-2", "-1", 1, std::exp(1)},
    };
    for (const auto& row : cases) {
        SetRanges(row.left, row.right, "0", "1");
        box.xAxisType = row.type;
        // The world positions of the two edges, pixels 0 and 200, reveal the range that was really
        // used.
        EXPECT_NEAR(Fit().PixelToWorld({0, 0}).x, row.shownLeft, 1e-9) << row.left << " " << row.right;
        EXPECT_NEAR(Fit().PixelToWorld({200, 0}).x, row.shownRight, 1e-9) << row.left << " " << row.right;
    }
}

TEST_F(PlotTransformTest, FarPointsStopAtTheLimitAndNotANumberHasNoPlace) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // The limit counts from the lower left corner of the rectangle, hence 100 - kMaxPixels
    // upwards.
    EXPECT_EQ(Fit().WorldToPixel({1e300, kInfinity}), (Point{kMaxPixels, 100 - kMaxPixels}));
    EXPECT_EQ(Fit().WorldToPixel({0, std::nan("")}), std::nullopt);
}

}  // namespace
}  // namespace murvel::test
