/*
 * Works out the pixel geometry of strokes: where a picture goes, how far a sector runs, how a
 * figure moves and which area it can touch. Offset and Bounds choose by the type in the variant,
 * so a new figure needs a handler in the one and a BoundsOf for the other before this compiles.
 * Moving an object relies on both, which is why bounds are rather too large than too small.
 */
#include "clientview/plots/drawing/plot_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "clientview/plots/plot_transform.h"
#include "model/tree/node_visitor.h"

namespace murvel {
namespace {

// Smoothed edges reach a little beyond a figure.
constexpr int kFringe = 2;

// Cuts a picture that is too large and never scales. A width of 100 in an area of 60 shows columns
// 20 to 80 if centred, else 0 to 60. A width of 40 is shown whole, 10 pixels from the left if
// centred.
PicturePlacement PlaceUnscaled(Size picture, const Rect& area, bool centered) {
    const Size shown{std::min(picture.width, area.Width()), std::min(picture.height, area.Height())};
    // The part shown fits into the picture as well as into the area, so one rule places it in
    // both.
    const auto placeIn = [&](const Rect& room) {
        const int left = room.left + (centered ? (room.Width() - shown.width) / 2 : 0);
        const int top = room.top + (centered ? (room.Height() - shown.height) / 2 : 0);
        return Rect{left, top, left + shown.width, top + shown.height};
    };
    return {placeIn({0, 0, picture.width, picture.height}), placeIn(area)};
}

Rect LargestOfShape(Size picture, const Rect& area) {
    // Both heights must be above 0, which PlacePicture and GetSize ensure.
    const double ratio = static_cast<double>(picture.width) / picture.height;
    // A picture wider in shape than the area takes the full width: 200 by 100 in a square of 100
    // becomes 100 by 50, with 25 pixels free above and below.
    if (ratio >= static_cast<double>(area.Width()) / area.Height()) {
        const int height = ToPixels(area.Width() / ratio);
        const int top = area.top + (area.Height() - height) / 2;
        return {area.left, top, area.right, top + height};
    }
    const int width = ToPixels(ratio * area.Height());
    const int left = area.left + (area.Width() - width) / 2;
    return {left, area.top, left + width, area.bottom};
}

Rect Around(Point center, Size radii) {
    return {center.x - radii.width, center.y - radii.height, center.x + radii.width, center.y + radii.height};
}

Rect WithOutline(const Rect& figure, const StrokeStyle& style) {
    const int reach = style.lineWidth + kFringe;
    // Negative amounts make the rectangle larger.
    return figure.Deflated(-reach, -reach);
}

Rect BoundsOf(const QIVRectPlotStroke& stroke) {
    return WithOutline(stroke.rect, stroke.style);
}

Rect BoundsOf(const QIVCirclePlotStroke& stroke) {
    return WithOutline(Around(stroke.center, stroke.radii), stroke.style);
}

Rect BoundsOf(const QIVPiePlotStroke& stroke) {
    // Takes the whole ellipse, whatever the sector.
    return BoundsOf(stroke.ellipse);
}

Rect BoundsOf(const QIVPolygonPlotStroke& stroke) {
    // A graph's connection has no points if none of its records has a place.
    if (stroke.points.empty()) {
        return {};
    }
    // Starts at a point of the figure, since an empty rectangle at the origin would pull the
    // bounds there.
    Rect figure = Around(stroke.points.front(), {});
    for (const Point point : stroke.points) {
        figure = {std::min(figure.left, point.x), std::min(figure.top, point.y),
                  std::max(figure.right, point.x), std::max(figure.bottom, point.y)};
    }
    return WithOutline(figure, stroke.style);
}

Rect BoundsOf(const QIVTextPlotStroke& stroke) {
    // Slanted letters lean out of their place.
    const Rect upright = stroke.rect.Deflated(-stroke.rect.Height(), -kFringe);
    if (stroke.orientation == 0) {
        return upright;
    }
    const Point pivot = stroke.pivot;
    // The distances across and down to the farthest edges are added, which is never less than the
    // way to a corner: 30 and 40 give 70, where the corner is 50 away. So the square holds the
    // text at any angle.
    const int reach = std::max(std::abs(upright.left - pivot.x), std::abs(upright.right - pivot.x)) +
                      std::max(std::abs(upright.top - pivot.y), std::abs(upright.bottom - pivot.y));
    return Around(pivot, {reach, reach});
}

}  // namespace

std::optional<PicturePlacement> QIVRectPlotStroke::PlacePicture() const {
    // An odd line width takes its extra pixel at the left and top: with width 3, edges at 10 and
    // 50 leave 12 to 49 for the picture.
    const int before = (style.lineWidth + 1) / 2;
    const int after = style.lineWidth / 2;
    const Rect area{rect.left + before, rect.top + before, rect.right - after, rect.bottom - after};
    if (!picture || area.IsEmpty()) {
        return std::nullopt;
    }
    const Size size = picture->GetSize();
    if (!resizeToFit || size == Size{area.Width(), area.Height()}) {
        return PlaceUnscaled(size, area, centered);
    }
    return PicturePlacement{{0, 0, size.width, size.height},
                            keepAspectRatio ? LargestOfShape(size, area) : area};
}

double QIVCirclePlotStroke::AngleOf(Point point) const {
    // Pixels count downwards, hence the reversed difference. Dividing by the radii turns the
    // ellipse into a circle: with radii of 20 and 10, a point 20 right of and 10 above the centre
    // is at 45 degrees.
    const double up = static_cast<double>(center.y - point.y) / radii.height;
    const double across = static_cast<double>(point.x - center.x) / radii.width;
    const double angle = std::atan2(up, across) / ToRadians(1);
    // The arc tangent gives -90 for straight down, which becomes 270.
    return angle < 0 ? angle + kFullTurn : angle;
}

double QIVPiePlotStroke::Sweep() const {
    constexpr double kQuarterTurn = kFullTurn / 4;
    // The added turn keeps a sector across 0 degrees positive: from 350 to 20 gives 30.
    const double sweep = std::fmod(ellipse.AngleOf(end) - ellipse.AngleOf(start) + kFullTurn, kFullTurn);
    if (isMajor) {
        // Rounding to pixels can push nearly equal points past each other. A major sector measured
        // as 2 degrees is then a full turn, and a minor one measured as 358 is 0.
        return sweep < kQuarterTurn ? kFullTurn : sweep;
    }
    return sweep > kFullTurn - kQuarterTurn ? 0 : sweep;
}

void Offset(QIVPlotStroke& stroke, int dx, int dy) {
    const auto move = [=](Point& point) { point = {point.x + dx, point.y + dy}; };
    std::visit(Overloaded{[&](QIVPolygonPlotStroke& polygon) { std::ranges::for_each(polygon.points, move); },
                          [&](QIVRectPlotStroke& rect) { rect.rect = rect.rect.Moved(dx, dy); },
                          [&](QIVCirclePlotStroke& circle) { move(circle.center); },
                          [&](QIVPiePlotStroke& pie) {
                              // All three move together, as the angles are derived from the points
                              // relative to the centre.
                              move(pie.ellipse.center);
                              move(pie.start);
                              move(pie.end);
                          },
                          [&](QIVTextPlotStroke& text) {
                              text.rect = text.rect.Moved(dx, dy);
                              // If the pivot stayed behind, turned text would swing round it
                              // instead of shifting.
                              move(text.pivot);
                          }},
               stroke);
}

Rect Bounds(const QIVPlotStroke& stroke) {
    return std::visit([](const auto& figure) { return BoundsOf(figure); }, stroke);
}

Rect United(const Rect& a, const Rect& b) {
    // Without this, an empty rectangle at the origin, such as the one MoveObject starts with,
    // would stretch the result to there.
    if (a.IsEmpty() || b.IsEmpty()) {
        return a.IsEmpty() ? b : a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Rect Intersected(const Rect& a, const Rect& b) {
    // Rectangles that lie apart give reversed edges: 0 to 10 and 20 to 30 yield a left of 20 and a
    // right of 10.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace murvel
