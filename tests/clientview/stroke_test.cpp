/*
 * Checks which pixels count as part of a drawn stroke, and where a picture goes inside a
 * rectangle's outline. HitCases lists strokes with points on and off them, and one test runs
 * through the list, before and after moving each stroke, comparing HitTest and Bounds with the
 * table. The other test works through the ways of fitting a picture. Coordinates are pixels with y
 * growing downwards.
 */
#include "clientview/plots/drawing/plot_strokes.h"
#include "clientview/plots/plot_transform.h"
#include "tests/clientview/support/fixed_plot_resources.h"

namespace murvel::test {
namespace {

// Without a fill colour only the line can be hit, and with a width of 0 nothing at all.
constexpr StrokeStyle Hollow(int width) {
    return {.lineWidth = width};
}

constexpr StrokeStyle Filled(int width) {
    return {.lineWidth = width, .fillColor = Color{}};
}

// Points are given for the stroke in its first position; the test shifts them along with it. Each
// hit must also lie within the bounds.
struct HitCase {
    const char* name;
    QIVPlotStroke stroke;
    std::vector<Point> hits;
    std::vector<Point> misses;
};

// The upper right quarter, unless it ends elsewhere.
QIVPiePlotStroke Pie(StrokeStyle style, Point end = {0, -20}, bool isMajor = false,
                     bool noCenterLines = false) {
    // The centre is (0, 0) and the radii are 40 and 20. The pie runs anticlockwise on the screen
    // from (40, 0) to `end`. When rounding brings the two ends close together, `isMajor` decides
    // between a sliver and nearly the whole ellipse.
    return {{style, {0, 0}, {40, 20}}, {40, 0}, end, isMajor, noCenterLines};
}

std::vector<HitCase> HitCases() {
    // A line lies around the edge: with width 4, the left one covers x from 8 to 11. A filled
    // rectangle includes its right and bottom edges at 30, whereas a text of the same size ends at
    // 29.
    const Rect square{10, 10, 30, 30};
    // As an open line this has no side from (20, 20) back to (0, 0), so (10, 10) is a miss.
    // Filling closes the shape.
    const std::vector<Point> corner = {{0, 0}, {20, 0}, {20, 20}};
    // Points between the ellipse and its bounding rectangle are misses: (30, 15) gives 0.5625 +
    // 0.5625, which is more than 1. Segments take their points in pairs, and a fifth point without
    // a partner draws nothing. Upright text turns about its upper left corner, so 40 along and 5
    // down ends up at (5, -40).
    return {
        {"thin hollow rectangle",
         QIVRectPlotStroke{Hollow(1), square},
         {{10, 20}, {30, 30}, {20, 10}},
         {{9, 20}, {11, 20}, {20, 20}, {20, 31}}},
        {"wide hollow rectangle",
         QIVRectPlotStroke{Hollow(4), square},
         {{8, 20}, {11, 20}},
         {{7, 20}, {12, 20}}},
        {"invisible rectangle", QIVRectPlotStroke{Hollow(0), square}, {}, {{10, 20}, {20, 20}}},
        {"filled rectangle", QIVRectPlotStroke{Filled(0), square}, {{20, 20}, {30, 30}}, {{31, 20}}},
        {"rectangle with a picture",
         QIVRectPlotStroke{Hollow(0), square, std::make_shared<FixedPlotResources::Picture>(Size{1, 1})},
         {{20, 20}},
         {{9, 20}}},

        {"hollow ellipse",
         QIVCirclePlotStroke{Hollow(3), {0, 0}, {40, 20}},
         {{38, 0}, {41, 0}, {0, -21}},
         {{0, 0}, {37, 0}, {43, 0}, {38, 18}}},
        {"invisible ellipse", QIVCirclePlotStroke{Hollow(0), {0, 0}, {40, 20}}, {}, {{40, 0}, {0, 0}}},
        {"filled ellipse", QIVCirclePlotStroke{Filled(0), {0, 0}, {40, 20}}, {{0, 0}, {40, 0}}, {{30, 15}}},

        {"filled pie", Pie(Filled(0)), {{10, -5}, {0, 0}, {0, -10}}, {{10, 5}, {-10, -5}, {38, -18}}},
        {"filled pie with an outline", Pie(Filled(2)), {{10, -5}, {20, 1}}, {{20, 3}}},
        {"hollow pie", Pie(Hollow(2)), {{20, 1}, {1, -10}, {28, -14}}, {{10, -5}, {-28, -14}}},
        {"arc", Pie(Hollow(2), {0, -20}, false, true), {{28, -14}}, {{20, 0}, {28, 14}}},
        {"pie of angle 0", Pie(Filled(2), {40, 0}), {}, {{10, -5}, {-10, 5}, {20, 0}, {0, 0}}},
        {"sliver whose ends rounding has swapped", Pie(Filled(0), {39, 1}), {}, {{-10, 5}}},
        {"all but a sliver", Pie(Filled(0), {39, 0}, true), {{10, -5}, {-10, 5}}, {{41, 0}}},

        {"open line",
         QIVPolygonPlotStroke{Hollow(1), corner},
         {{10, 1}, {-1, 0}, {21, 10}},
         {{10, 2}, {-2, 0}, {10, 10}, {15, 5}}},
        {"invisible line", QIVPolygonPlotStroke{Hollow(0), corner}, {}, {{10, 0}}},
        {"filled polygon", QIVPolygonPlotStroke{Filled(0), corner}, {{15, 5}}, {{5, 15}, {25, 5}, {10, 11}}},
        {"filled polygon with an outline", QIVPolygonPlotStroke{Filled(1), corner}, {{10, 11}}, {{10, 13}}},
        {"below a vertex",
         QIVPolygonPlotStroke{Filled(0), {{10, 0}, {20, 10}, {10, 20}, {0, 10}}},
         {{10, 10}},
         {{10, -5}, {20, 0}, {0, 0}}},
        {"segments",
         QIVPolygonPlotStroke{Hollow(1), {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 40}}, true},
         {{10, 0}, {10, 20}},
         {{20, 10}, {0, 10}, {0, 30}}},
        {"line across the whole range",
         QIVPolygonPlotStroke{Hollow(1), {{-kMaxPixels, -kMaxPixels}, {kMaxPixels, kMaxPixels}}},
         {{100, 100}},
         {{100, 103}}},
        {"no points", QIVPolygonPlotStroke{Filled(1)}, {}, {{0, 0}}},

        {"text", QIVTextPlotStroke{.rect = square}, {{10, 10}, {29, 29}}, {{30, 20}, {20, 30}}},
        {"upright text",
         QIVTextPlotStroke{.rect = {0, 0, 50, 10}, .orientation = 90},
         {{5, -40}},
         {{40, 5}, {5, 40}}},
    };
}

TEST(StrokeTest, IsHitWhereItIsDrawnAlsoAfterAMove) {
    for (HitCase& row : HitCases()) {
        for (const Point shift : {Point{0, 0}, Point{300, -70}}) {
            // The moves add up on the same stroke, while the points are shifted from their first
            // position. This agrees only because the first shift is zero; a further one would have
            // to allow for those before it.
            Offset(row.stroke, shift.x, shift.y);
            for (const Point p : row.hits) {
                const Point moved{p.x + shift.x, p.y + shift.y};
                EXPECT_TRUE(HitTest(row.stroke, moved)) << row.name << " at " << p.x << ", " << p.y;
                EXPECT_TRUE(Bounds(row.stroke).Contains(moved)) << row.name << " at " << p.x << ", " << p.y;
            }
            for (const Point p : row.misses) {
                EXPECT_FALSE(HitTest(row.stroke, {p.x + shift.x, p.y + shift.y}))
                    << row.name << " at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST(StrokeTest, PlacesAPictureInsideTheOutline) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): a table of cases sets every field
    const struct {
        // Without resizing, a picture that is too large is cut: of 80 rows 50 remain, from row 0
        // or, if centred, from row 15.
        Size picture;
        // Keeping the ratio uses the smaller of the two factors and centres the result even
        // without `centered`. For 20 by 20 these are 5 and 2.5, which gives 50 by 50 and leaves 25
        // pixels on either side, so it starts at 27.
        bool resize, keepRatio, centered;
        PicturePlacement expected;
    } cases[] = {
        // The outline leaves 100 by 50 pixels from (2, 2).
        {{20, 80}, false, false, false, {{0, 0, 20, 50}, {2, 2, 22, 52}}},
        {{20, 80}, false, false, true, {{0, 15, 20, 65}, {42, 2, 62, 52}}},
        {{20, 80}, true, false, true, {{0, 0, 20, 80}, {2, 2, 102, 52}}},
        {{20, 20}, true, true, false, {{0, 0, 20, 20}, {27, 2, 77, 52}}},
        {{50, 10}, true, true, false, {{0, 0, 50, 10}, {2, 17, 102, 37}}},
    };
    for (const auto& row : cases) {
        const auto picture = std::make_shared<FixedPlotResources::Picture>(row.picture);
        QIVRectPlotStroke stroke{Hollow(3),  {0, 0, 103, 53}, picture,
                                 row.resize, row.keepRatio,   row.centered};
        EXPECT_EQ(stroke.PlacePicture()->source, row.expected.source) << &row - cases;
        EXPECT_EQ(stroke.PlacePicture()->target, row.expected.target) << &row - cases;

        // The rectangle is now only as high as the outline is wide, which leaves no room for a
        // picture.
        stroke.rect.bottom = 3;
        EXPECT_FALSE(stroke.PlacePicture());
    }
}

}  // namespace
}  // namespace murvel::test
