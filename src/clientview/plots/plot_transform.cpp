/*
 * Fits the axis ranges of a plot box into a rectangle of pixels and converts points both ways.
 * FitPlotBox evaluates the box's expressions, replaces ranges that cannot be used, and keeps an
 * origin and a scale for each axis, which are all that the conversions need. On a logarithmic axis
 * ranges and scales are natural logarithms, while the origin is kept as a plain world value.
 * ToDistance and FromDistance have to stay each other's inverse, or clicks would be reported
 * beside what is drawn.
 */
#include "clientview/plots/plot_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/language/text_functions.h"
#include "foundation/text/numbers.h"
#include "plotquest/plot/plot_window.h"

namespace murvel {
namespace {

// The ends of an axis, as their logarithms on a logarithmic one.
struct Range {
    double first = 0;
    double last = 1;

    double Length() const { return last - first; }
    Range Widened() const { return {first - 0.5, last + 0.5}; }
};

// An end that has no logarithm lies three decades below the other one.
Range LogarithmicRange(double first, double last) {
    // Ends of 0 and 100 become 0.1 and 100. If neither end is positive, the logarithms have no
    // finite distance, and UsableRange falls back on its default.
    constexpr double kThreeDecades = 1000;
    const double lowest = std::max(first, last) / kThreeDecades;
    return {std::log(first > 0 ? first : lowest), std::log(last > 0 ? last : lowest)};
}

Range UsableRange(PlotAxisType type, double first, double last) {
    Range range = type == PlotAxisType::Logarithmic ? LogarithmicRange(first, last) : Range{first, last};
    // Half a unit is added at either end: categories 1 to 4 span 0.5 to 4.5, and a range from 3 to
    // 3 becomes 2.5 to 3.5.
    if (type == PlotAxisType::Categorical) {
        range = range.Widened();
    }
    if (range.Length() == 0) {
        range = range.Widened();
    }
    // The length must remain a normal number even when divided by the largest pixel count. This
    // keeps the scales from being zero, infinite or NaN, as the conversions divide by them.
    return std::isnormal(range.Length() / kMaxPixels) ? range : Range{};
}

int UsablePixels(int pixels, double margin) {
    // At least one pixel is left however wide the margins are, because the range is divided by the
    // result.
    return std::max(1, ToPixels(pixels - 2 * (std::isnan(margin) ? 0 : margin)));
}

double Origin(Range range, int pixels, double scale, bool logarithmic) {
    // The whole width counts here, margins included. For a range of 0 to 9 on 200 pixels with
    // margins of 10, the scale is 9 / 180 = 0.05 and the origin 4.5 - 5 = -0.5, which puts 0 at
    // pixel 10.
    const double origin = (range.first + range.last) / 2 - pixels * scale / 2;
    return logarithmic ? std::exp(origin) : origin;
}

double ToDistance(double value, double origin, double scale, bool logarithmic) {
    return (logarithmic ? std::log(value / origin) : value - origin) / scale;
}

double FromDistance(int pixels, double origin, double scale, bool logarithmic) {
    return logarithmic ? std::exp(pixels * scale) * origin : pixels * scale + origin;
}

}  // namespace

int ToPixels(double value) {
    return std::clamp(ToInteger(value), -kMaxPixels, kMaxPixels);
}

QIVPlotTransform QIVPlotTransform::FitPlotBox(const QIVPlotWindow& box, CMultiVarTable& context,
                                              const Rect& rect) {
    const auto evaluateRange = [&](PlotAxisType type, const ExpressionText& from, const ExpressionText& to) {
        const double first = EvaluateExpressionText(from, context, 0);
        return UsableRange(type, first, EvaluateExpressionText(to, context, 1));
    };
    const int width = UsablePixels(rect.Width(), EvaluateExpressionText(box.xBorderDist, context, 0));
    const int height = UsablePixels(rect.Height(), EvaluateExpressionText(box.yBorderDist, context, 0));
    const Range x = evaluateRange(box.xAxisType, box.xLeft, box.xRight);
    const Range y = evaluateRange(box.yAxisType, box.yBottom, box.yTop);

    QIVPlotTransform fitted{.logX = box.xAxisType == PlotAxisType::Logarithmic,
                            .logY = box.yAxisType == PlotAxisType::Logarithmic,
                            .left = rect.left,
                            .bottom = rect.bottom,
                            .sx = x.Length() / width,
                            .sy = y.Length() / height};
    if (box.maintainAspectRatio) {
        // The coarser scale serves both axes, so that both ranges still fit: 0.05 and 0.1 both
        // become 0.1. The signs are kept for axes that run backwards.
        const double scale = std::max(std::abs(fitted.sx), std::abs(fitted.sy));
        fitted.sx = std::copysign(scale, fitted.sx);
        fitted.sy = std::copysign(scale, fitted.sy);
    }
    fitted.x0 = Origin(x, rect.Width(), fitted.sx, fitted.logX);
    fitted.y0 = Origin(y, rect.Height(), fitted.sy, fitted.logY);
    return fitted;
}

std::optional<Point> QIVPlotTransform::WorldToPixel(WorldPoint point) const {
    const double across = ToDistance(point.x, x0, sx, logX);
    const double up = ToDistance(point.y, y0, sy, logY);
    // Zero on a logarithmic axis is not caught here: its distance is infinite, and ToPixels stops
    // it at the limit.
    if (std::isnan(across) || std::isnan(up)) {
        return std::nullopt;
    }
    return Point{left + ToPixels(across), bottom - ToPixels(up)};
}

WorldPoint QIVPlotTransform::PixelToWorld(Point pixel) const {
    return {FromDistance(pixel.x - left, x0, sx, logX), FromDistance(bottom - pixel.y, y0, sy, logY)};
}

Point QIVPlotTransform::WorldToPixelDelta(double dx, double dy) const {
    return {ToPixels(dx / sx), ToPixels(dy / sy)};
}

Size QIVPlotTransform::WorldToPixelSize(double dx, double dy) const {
    const Point delta = WorldToPixelDelta(dx, dy);
    return {std::abs(delta.x), std::abs(delta.y)};
}

}  // namespace murvel
