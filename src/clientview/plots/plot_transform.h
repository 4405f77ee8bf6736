// The mapping between the world coordinates of a plot box and its pixels.
#pragma once

#include <optional>

#include "foundation/geometry.h"

namespace murvel {

class CMultiVarTable;
class QIVPlotWindow;

struct WorldPoint {
    double x = 0;
    double y = 0;

    bool operator==(const WorldPoint&) const = default;
};

// Far beyond any screen, yet small enough that sums of pixel values cannot overflow.
inline constexpr int kMaxPixels = 1 << 24;

// Cuts towards zero and stops at kMaxPixels either way; NaN gives 0.
int ToPixels(double value);

// A new one is the identity, apart from its y axis, which points up.
struct QIVPlotTransform {
    bool logX = false;
    bool logY = false;
    // The world coordinates of the pixel (left, bottom).
    double x0 = 0;
    double y0 = 0;
    int left = 0;
    int bottom = 0;
    // World units per pixel, or their natural logarithms on a logarithmic axis.
    double sx = 1;
    double sy = 1;

    // Centres the box's ranges in the rectangle. A range that is empty, not finite or, on a logarithmic axis,
    // not positive gives way to a usable one nearby.
    static QIVPlotTransform FitPlotBox(const QIVPlotWindow& box, CMultiVarTable& context, const Rect& rect);

    // Nothing for a point that has no place: NaN, or a negative value on a logarithmic axis.
    std::optional<Point> WorldToPixel(WorldPoint point) const;
    WorldPoint PixelToWorld(Point pixel) const;

    // Extents. The delta keeps the signs, with y counted upward; the size is never negative.
    Point WorldToPixelDelta(double dx, double dy) const;
    Size WorldToPixelSize(double dx, double dy) const;
};

}  // namespace murvel
