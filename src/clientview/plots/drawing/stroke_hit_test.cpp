// The pixels at which a stroke takes a click. The divisions of integers cut towards zero on purpose.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "clientview/plots/drawing/plot_strokes.h"
#include "clientview/plots/plot_transform.h"

namespace murvel {
namespace {

// Unlike Rect::Contains, all four edges count.
bool IsOnOrInside(const Rect& rect, Point p) {
    return p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom;
}

// Swapping x and y turns a steep edge into a flat one, so one distance test serves both.
Point Transposed(Point point) {
    return {point.y, point.x};
}

// Of the line through two points that differ in x.
std::int64_t HeightAt(Point from, Point to, int x) {
    // The 64 bits keep the product of the two differences from overflowing. From (0, 0) to (10, 5)
    // the height at x = 3 is 15 / 10, cut to 1.
    return from.y + std::int64_t{to.y - from.y} * (x - from.x) / (to.x - from.x);
}

// Measures the distance along y only, which is close enough for an edge that is wider than it is
// high. A width of 3 takes points up to 2 pixels away, and as far beyond the ends.
bool IsNearFlatEdge(Point from, Point to, Point p, int width) {
    const int overhang = (width + 1) / 2;
    return p.x >= std::min(from.x, to.x) - overhang && p.x <= std::max(from.x, to.x) + overhang &&
           2 * std::abs(HeightAt(from, to, p.x) - p.y) <= width + 1;
}

// The ends must differ.
bool IsNearEdge(Point from, Point to, Point p, int width) {
    // Dividing by the longer extent is what keeps HeightAt from dividing by zero: as the ends
    // differ, that extent is never 0.
    return std::abs(to.y - from.y) < std::abs(to.x - from.x)
               ? IsNearFlatEdge(from, to, p, width)
               : IsNearFlatEdge(Transposed(from), Transposed(to), Transposed(p), width);
}

bool IsOnSegment(Point from, Point to, Point p, int width) {
    // A segment of no length would break the rule of IsNearEdge, so it gets a small box instead.
    if (from == to) {
        return std::abs(to.x - p.x) <= width / 2 && std::abs(to.y - p.y) < width / 2;
    }
    return IsNearEdge(from, to, p, width);
}

// How the edge crosses the vertical below the point: 2 for a whole crossing and 1 where it only ends there,
// signed by its direction.
int CrossingWeight(Point from, Point to, Point p) {
    // Vertical edges count nothing, and neither do edges that pass through the point or above it.
    if (from.x == to.x || p.x < std::min(from.x, to.x) || p.x > std::max(from.x, to.x) ||
        p.y >= HeightAt(from, to, p.x)) {
        return 0;
    }
    // At a shared corner two edges add 1 each, which makes a whole crossing if the outline goes on
    // and cancels if it turns back.
    const int weight = p.x == from.x || p.x == to.x ? 1 : 2;
    return to.x < from.x ? weight : -weight;
}

// Sums the signed crossings, starting with the edge from the last point to the first, so an open
// outline counts as closed. For a square from (0, 0) to (10, 10) and the point (5, 5) only the
// bottom edge counts, and the sum is 2 or -2. The points must not be empty.
bool Encloses(const std::vector<Point>& points, Point p) {
    int sum = 0;
    Point previous = points.back();
    for (const Point current : points) {
        sum += CrossingWeight(previous, current, p);
        previous = current;
    }
    return sum != 0;
}

bool IsOnOutline(const QIVPolygonPlotStroke& polygon, Point p) {
    const std::vector<Point>& points = polygon.points;
    const auto isNear = [&](Point from, Point to) {
        return from != to && IsNearEdge(from, to, p, polygon.style.lineWidth);
    };
    // In segment mode the points form separate pairs, so the gap between one pair and the next
    // takes no click.
    for (std::size_t end = 1; end < points.size(); end += polygon.segmentMode ? 2 : 1) {
        if (isNear(points[end - 1], points[end])) {
            return true;
        }
    }
    // A filled polygon also has an outline along its closing edge. If the last point repeats the
    // first, isNear skips it.
    return polygon.style.fillColor && isNear(points.back(), points.front());
}

bool IsHit(const QIVPolygonPlotStroke& polygon, Point p) {
    // Emptiness is tested first because both tests read the last point.
    return !polygon.points.empty() && ((polygon.style.lineWidth > 0 && IsOnOutline(polygon, p)) ||
                                       (polygon.style.fillColor && Encloses(polygon.points, p)));
}

bool IsHit(const QIVRectPlotStroke& stroke, Point p) {
    const int half = stroke.style.lineWidth / 2;
    // A negative deflation grows the rectangle by the outer half of its line.
    if (!IsOnOrInside(stroke.rect.Deflated(-half, -half), p)) {
        return false;
    }
    // The thinnest outline still has its own pixels.
    const int inset = stroke.style.lineWidth == 1 ? 1 : half;
    // Without fill or picture only the ring between the two rectangles counts. At width 1 a left
    // edge of 10 takes x = 10 but not 11, and at width 0 the ring is empty.
    return stroke.style.fillColor || stroke.picture || !IsOnOrInside(stroke.rect.Deflated(inset, inset), p);
}

bool IsInBox(const QIVCirclePlotStroke& circle, Point p) {
    const int reach = circle.style.lineWidth / 2 + 1;
    return std::abs(p.x - circle.center.x) <= circle.radii.width + reach &&
           std::abs(p.y - circle.center.y) <= circle.radii.height + reach;
}

// Below 1 inside the ellipse, for the point moved outward by so many pixels both ways.
double EllipticNorm(const QIVCirclePlotStroke& circle, Point p, int outward) {
    const double x = static_cast<double>(std::abs(p.x - circle.center.x) + outward) / circle.radii.width;
    const double y = static_cast<double>(std::abs(p.y - circle.center.y) + outward) / circle.radii.height;
    return y * y + x * x;
}

bool IsHit(const QIVCirclePlotStroke& circle, Point p) {
    if (!IsInBox(circle, p)) {
        return false;
    }
    const int band = (circle.style.lineWidth + 1) / 2;
    // The point lies on the outline if moving it inward by the band puts it in the ellipse and
    // moving it outward puts it out. With radii 10, band 1 and the offset (10, 0) the norms are
    // 0.82 and 1.22, so it is hit.
    const bool onOutline =
        band > 0 && EllipticNorm(circle, p, -band) <= 1 && EllipticNorm(circle, p, band) >= 1;
    return onOutline || (circle.style.fillColor && EllipticNorm(circle, p, 0) <= 1);
}

bool IsWithinAngles(const QIVPiePlotStroke& pie, Point p) {
    const QIVCirclePlotStroke& ellipse = pie.ellipse;
    // The centre has no angle, and a full turn leaves no angle out.
    if (p == ellipse.center || pie.Sweep() == kFullTurn) {
        return true;
    }
    const double start = ellipse.AngleOf(pie.start);
    // Lifts angles past the start, so a slice may run across zero. From 350 to 20 the end becomes
    // 380: an angle of 5 becomes 365 and is inside, one of 30 becomes 390 and is not.
    const auto afterStart = [=](double angle) { return angle <= start ? angle + kFullTurn : angle; };
    return afterStart(ellipse.AngleOf(p)) <= afterStart(ellipse.AngleOf(pie.end));
}

bool IsHit(const QIVPiePlotStroke& pie, Point p) {
    const QIVCirclePlotStroke& ellipse = pie.ellipse;
    if (!IsInBox(ellipse, p) || pie.Sweep() == 0) {
        return false;
    }
    const int width = ellipse.style.lineWidth;
    // Tested before the angles, since half the width of a centre line lies outside the slice.
    if (width > 0 && !pie.noCenterLines &&
        (IsOnSegment(ellipse.center, pie.start, p, width) ||
         IsOnSegment(ellipse.center, pie.end, p, width))) {
        return true;
    }
    return IsHit(ellipse, p) && IsWithinAngles(pie, p);
}

// Turns the click back about the pivot, because the rectangle is that of the unturned text. At 90
// degrees a click 10 pixels above the pivot is tested 10 pixels to its right.
bool IsHit(const QIVTextPlotStroke& text, Point p) {
    const double angle = ToRadians(text.orientation);
    const int dx = p.x - text.pivot.x;
    const int dy = p.y - text.pivot.y;
    return text.rect.Contains(
        {text.pivot.x + ToPixels(std::round(dx * std::cos(angle) - dy * std::sin(angle))),
         text.pivot.y + ToPixels(std::round(dx * std::sin(angle) + dy * std::cos(angle)))});
}

}  // namespace

// Overload resolution picks the test, so a new kind of stroke needs an IsHit above before this
// compiles.
bool HitTest(const QIVPlotStroke& stroke, Point point) {
    return std::visit([=](const auto& figure) { return IsHit(figure, point); }, stroke);
}

}  // namespace murvel
