// The figures of which a drawn plot consists. They hold nothing but pixels, colours and final texts.
#pragma once

#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "clientview/plots/drawing/plot_resources.h"
#include "foundation/geometry.h"

namespace murvel {

inline constexpr double kFullTurn = 360;

constexpr double ToRadians(double degrees) {
    return degrees * std::numbers::pi / (kFullTurn / 2);
}

struct StrokeStyle {
    // 0 draws no outline.
    int lineWidth = 0;
    Color lineColor{};
    std::optional<Color> fillColor{};

    bool operator==(const StrokeStyle&) const = default;
};

// A part of a picture, and where it goes.
struct PicturePlacement {
    Rect source;
    Rect target;
};

struct QIVRectPlotStroke {
    StrokeStyle style{};
    // The outline runs along all four edges. Left and top are the smaller coordinates.
    Rect rect{};
    std::shared_ptr<const PlotPicture> picture{};
    bool resizeToFit = false;
    bool keepAspectRatio = false;
    bool centered = false;

    // Nothing without a picture, or without room for it inside the outline.
    std::optional<PicturePlacement> PlacePicture() const;
};

struct QIVCirclePlotStroke {
    StrokeStyle style{};
    Point center{};
    // Both above 0.
    Size radii{};

    // In degrees from 0 up to a full turn, counter-clockwise from the right, as if the radii were equal.
    double AngleOf(Point point) const;
};

// The sector of the ellipse that runs counter-clockwise from one point to the other.
struct QIVPiePlotStroke {
    QIVCirclePlotStroke ellipse{};
    Point start{};
    Point end{};
    // More than half of the ellipse. Where the points all but meet, only this tells a sliver from the rest.
    bool isMajor = false;
    bool noCenterLines = false;

    // In degrees, from 0 to a full turn.
    double Sweep() const;
};

struct QIVPolygonPlotStroke {
    StrokeStyle style{};
    std::vector<Point> points{};
    // Every two points are a line of their own, which is drawn one pixel wide even without a line width.
    // Otherwise one line runs through all points, and back to the first if the polygon is filled.
    bool segmentMode = false;
};

struct QIVTextPlotStroke {
    Color color{};
    // The text starts at the top left corner and is cut off at the edges.
    Rect rect{};
    std::string text{};
    PlotFont font{};
    // The rectangle is turned counter-clockwise about the pivot by so many degrees.
    double orientation = 0;
    Point pivot{};
};

// Polygons stand first because most strokes are.
using QIVPlotStroke = std::variant<QIVPolygonPlotStroke, QIVRectPlotStroke, QIVCirclePlotStroke,
                                   QIVPiePlotStroke, QIVTextPlotStroke>;

void Offset(QIVPlotStroke& stroke, int dx, int dy);

// Whether a click on the pixel meets the stroke.
bool HitTest(const QIVPlotStroke& stroke, Point point);

// Holds every pixel that drawing the stroke can touch.
Rect Bounds(const QIVPlotStroke& stroke);

// The smallest rectangle around both. An empty one adds nothing.
Rect United(const Rect& a, const Rect& b);
Rect Intersected(const Rect& a, const Rect& b);

}  // namespace murvel
