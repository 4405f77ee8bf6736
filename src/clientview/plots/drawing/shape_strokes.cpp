// Lines, pies, points and rectangles, each of which is one stroke.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>

#include "calc/language/text_functions.h"
#include "clientview/plots/drawing/item_strokes.h"
#include "foundation/text/numbers.h"
#include "plotquest/plot/plot_shapes.h"

namespace murvel {
namespace {

// Serves the shapes that have a fill colour of their own. A line has none, so RenderLine builds
// its style from Outline alone.
template <class Shape>
StrokeStyle StyleOf(const Shape& shape, const RenderTarget& target) {
    StrokeStyle style = target.Outline(shape.lineColor, shape.lineWidth);
    style.fillColor = target.FillOf(shape.fillColor);
    return style;
}

// Angles run counter-clockwise from the right. The sine is subtracted because y grows downward on
// the screen: with centre (0, 0), both radii 10 and a quarter turn the result is (0, -10).
Point OnEllipse(Point center, double xRadius, double yRadius, double radians) {
    // A sine that misses a half by its last bit would lose a whole pixel, and tilt a triangle's base.
    constexpr double kSlack = 1 + 1e-12;
    // In doubles the sine of 30 degrees is 0.49999999999999994, so a radius of 5 would give just
    // under 2.5. The slack lifts it to 2.5000000000025, on the same side of the half as its mirror
    // image.
    return {center.x + ToPixels(std::cos(radians) * xRadius * kSlack),
            center.y - ToPixels(std::sin(radians) * yRadius * kSlack)};
}

// A unit vector on the screen.
struct Direction {
    double x = 1;
    double y = 0;
};

// Gives the way from one world point to the other as it looks on the screen. The delta's y is
// turned round for that: a delta of (30, 40) has length 50 and becomes (0.6, -0.8).
Direction DirectionOf(WorldPoint from, WorldPoint to, const QIVPlotTransform& transform) {
    // Measured in tenths of a pixel, so that a short line still points the right way.
    constexpr double kTenths = 10;
    const Point delta = transform.WorldToPixelDelta(kTenths * (to.x - from.x), kTenths * (to.y - from.y));
    const double length = std::hypot(delta.x, delta.y);
    // Ends that coincide have no direction. The default, pointing right, avoids a division by zero
    // and still lets such a line carry an arrow head.
    return length == 0 ? Direction{} : Direction{delta.x / length, -delta.y / length};
}

struct ArrowHead {
    // From the tip along the line.
    Direction inward;
    double length = 0;
    double halfWidth = 0;
    bool closed = false;

    // Starts and ends at the tip, which must be the last of the points.
    void AddTo(std::vector<Point>& points) const {
        // A copy, not a reference: the pushes below may move the vector's storage.
        const Point tip = points.back();
        points.push_back(Barb(tip, halfWidth));
        // An open head goes back to the tip between its barbs, so the stroke draws two separate
        // lines. A closed one goes from barb to barb and makes a triangle.
        if (!closed) {
            points.push_back(tip);
        }
        points.push_back(Barb(tip, -halfWidth));
        points.push_back(tip);
    }

    // Goes the length along the line and then aside at a right angle to it. With the tip at (0,
    // 0), inward (1, 0), length 10 and half width 4, the two barbs are (10, 4) and (10, -4).
    Point Barb(Point tip, double aside) const {
        return {tip.x + ToPixels(inward.x * length - inward.y * aside),
                tip.y + ToPixels(inward.y * length + inward.x * aside)};
    }
};

// In world units. Nothing here makes low the smaller one; RenderRect sorts the corners once they
// are pixels.
struct Edges {
    double low = 0;
    double high = 0;
};

// A given edge holds; one that is not given follows from the centre, or else from the other edge.
Edges EdgesOf(const ExpressionText& low, const ExpressionText& high, const ExpressionText& center,
              const ExpressionText& extent, const RenderTarget& target) {
    const double middle = target.Number(center);
    const double size = target.Number(extent);
    Edges edges{target.Number(low), target.Number(high)};
    // With centre 5 and extent 4 the edges become 3 and 7. With no centre, a high edge of 10 and
    // extent 4, the low edge becomes 6.
    if (low.IsEmpty()) {
        edges.low = center.IsEmpty() ? edges.high - size : middle - size / 2;
    }
    // Comes second, so it may build on a low edge that was itself just worked out.
    if (high.IsEmpty()) {
        edges.high = center.IsEmpty() ? edges.low + size : middle + size / 2;
    }
    return edges;
}

}  // namespace

void RenderLine(const QIVPlotLine& line, const RenderTarget& target) {
    const WorldPoint from = target.World(line.x1, line.y1);
    const WorldPoint to = target.World(line.x2, line.y2);
    const auto first = target.transform.WorldToPixel(from);
    const auto second = target.transform.WorldToPixel(to);
    // Both ends must have a pixel. A line with only one is left out, not shortened.
    if (!first || !second) {
        return;
    }
    QIVPolygonPlotStroke stroke{.style = target.Outline(line.lineColor, line.lineWidth)};
    // A closed head is filled in the line's own colour, since the line and its heads are one
    // polygon.
    if (line.arrowClosed) {
        stroke.style.fillColor = stroke.style.lineColor;
    }
    const double halfWidth = target.Number(line.arrowWidth) / 2;
    // The tip has to be pushed first, because AddTo reads it back as the last point. The head also
    // ends there, so the line goes on from the tip and not from a barb.
    const auto addEnd = [&](Point tip, Direction inward, const ExpressionText& arrowSize) {
        stroke.points.push_back(tip);
        if (!arrowSize.IsEmpty() && halfWidth > 0) {
            ArrowHead{inward, target.Number(arrowSize), halfWidth, line.arrowClosed}.AddTo(stroke.points);
        }
    };
    // Taken from the world points, as the rounded pixels of a short line may coincide or point
    // elsewhere.
    const Direction forward = DirectionOf(from, to, target.transform);
    addEnd(*first, forward, line.arrowSize1);
    // Inward at the second end is back towards the first, hence the opposite direction.
    addEnd(*second, {-forward.x, -forward.y}, line.arrowSize2);
    target.strokes.emplace_back(std::move(stroke));
}

void RenderPie(const QIVPlotPie& pie, const RenderTarget& target) {
    constexpr double kAsGoodAsFull = 359.9999;
    const auto center = target.Pixel(pie.x, pie.y);
    const double xRadius = target.Number(pie.xRadius);
    // A missing y radius takes the value of the x radius, which makes a circle in world units.
    const Size radii = target.transform.WorldToPixelSize(xRadius, target.Number(pie.yRadius, xRadius));
    const double start = target.Number(pie.angleStart);
    const double size = target.Number(pie.angleSize, kFullTurn);
    // Besides having nothing to show, a radius of zero would make the hit test divide by zero.
    if (!center || radii.width == 0 || radii.height == 0) {
        return;
    }
    const QIVCirclePlotStroke ellipse{StyleOf(pie, target), *center, radii};
    // At a full turn start and end fall on the same pixel, so the pie becomes a plain ellipse with
    // no centre lines.
    if (size >= kAsGoodAsFull) {
        target.strokes.emplace_back(ellipse);
    } else if (std::isfinite(start + size)) {
        // Brings the size into the range from 0 up to a full turn. A size of -90 becomes 270, so
        // the arc from start to end is the major one.
        const double sweep = size - kFullTurn * std::floor(size / kFullTurn);
        target.strokes.emplace_back(
            QIVPiePlotStroke{.ellipse = ellipse,
                             .start = OnEllipse(*center, radii.width, radii.height, ToRadians(start)),
                             .end = OnEllipse(*center, radii.width, radii.height, ToRadians(start + size)),
                             .isMajor = sweep > kFullTurn / 2,
                             .noCenterLines = pie.noCenterLines});
    }
}

// Keeps the figure last asked for, as offsets from its centre, so that a run of equal points
// computes it once. The edges must be at least 1. The reference holds good until a call with
// another shape.
const std::vector<Point>& PointFigure::Around(const Shape& shape) {
    const auto same = [&](const Shape& known) {
        // Comparing bits lets a NaN match itself, which == would not, so such a shape does not get
        // computed anew each time.
        const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
        return bits(known.size) == bits(shape.size) && known.edges == shape.edges &&
               bits(known.startAt) == bits(shape.startAt) && known.isStar == shape.isStar;
    };
    if (m_shape && same(*m_shape)) {
        return m_points;
    }
    m_shape = shape;
    m_points.clear();
    m_points.reserve(static_cast<std::size_t>(shape.edges + 1) * (shape.isStar ? 2 : 1));
    double angle = ToRadians(shape.startAt);
    // One step more than there are edges, to come back to the first vertex: a triangle gets four
    // points.
    for (int vertex = 0; vertex <= shape.edges; ++vertex) {
        // A star passes through the centre before each tip, which turns the outline into spokes.
        if (shape.isStar) {
            m_points.emplace_back();
        }
        m_points.push_back(OnEllipse({}, shape.size, shape.size, angle));
        angle += 2 * std::numbers::pi / shape.edges;
    }
    return m_points;
}

void RenderPoint(const QIVPlotPoint& point, const RenderTarget& target) {
    // No eye tells a polygon of more edges from a circle.
    constexpr int kMaxEdges = 1000;
    const auto center = target.Pixel(point.x, point.y);
    const double size = target.Number(point.size);
    // The half rounds to the nearest count, so 4.6 edges become 5. The cap also bounds the size of
    // the cached figure.
    const int edges = std::min(ToInteger(target.Number(point.numEdges) + 0.5), kMaxEdges);
    const double startAt = target.Number(point.startAt);
    if (!center || edges < 1) {
        return;
    }
    QIVPolygonPlotStroke stroke{.style = StyleOf(point, target)};
    // Spokes enclose no area. Without a fill the hit test also leaves out the interior and the
    // closing edge.
    if (point.isStar) {
        stroke.style.fillColor.reset();
    }
    const std::vector<Point>& figure = target.pointFigure.Around({size, edges, startAt, point.isStar});
    stroke.points.reserve(figure.size());
    for (const Point offset : figure) {
        stroke.points.push_back({center->x + offset.x, center->y + offset.y});
    }
    target.strokes.emplace_back(std::move(stroke));
}

void RenderRect(const QIVPlotRect& rect, const RenderTarget& target) {
    const Edges x = EdgesOf(rect.left, rect.right, rect.x, rect.width, target);
    const Edges y = EdgesOf(rect.bottom, rect.top, rect.y, rect.height, target);
    // The corner with the low x and the high y, since the world's y grows upward and the screen's
    // downward.
    const auto a = target.transform.WorldToPixel({x.low, y.high});
    const auto b = target.transform.WorldToPixel({x.high, y.low});
    if (!a || !b) {
        return;
    }
    // The minima and maxima keep the rectangle in order even if the item gives its edges the wrong
    // way round.
    QIVRectPlotStroke stroke{
        .style = StyleOf(rect, target),
        .rect = {std::min(a->x, b->x), std::min(a->y, b->y), std::max(a->x, b->x), std::max(a->y, b->y)},
        .resizeToFit = rect.resizeToFit,
        .keepAspectRatio = rect.maintainAspectRatio,
        .centered = rect.centered};
    if (!rect.picture.IsEmpty()) {
        stroke.picture = target.pictures.Get(ExpandInserts(rect.picture, target.context));
    }
    target.strokes.emplace_back(std::move(stroke));
}

}  // namespace murvel
