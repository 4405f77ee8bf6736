// Turns each kind of plot item into strokes, with its texts evaluated in the scopes that are open. Whatever
// has no place in the plot, such as a point at NaN, is left out.
#pragma once

#include <optional>
#include <vector>

#include "calc/language/source_text.h"
#include "clientview/plots/drawing/plot_strokes.h"
#include "clientview/plots/plot_transform.h"

namespace murvel {

class QIVPlotAxis;
class QIVPlotLine;
class QIVPlotPie;
class QIVPlotPoint;
class QIVPlotRect;
class QIVPlotText;

// An empty condition holds, and one that does not compile does not.
bool HoldsOrIsEmpty(const ConditionText& condition, CMultiVarTable& context);

// The points of a plot point's figure around its centre, which all points of one size and shape share.
class PointFigure {
public:
    struct Shape {
        double size = 0;
        int edges = 0;
        double startAt = 0;
        bool isStar = false;
    };

    // Valid until the next call.
    const std::vector<Point>& Around(const Shape& shape);

private:
    std::optional<Shape> m_shape;
    std::vector<Point> m_points;
};

struct RenderTarget {
    CMultiVarTable& context;
    const QIVPlotTransform& transform;
    PlotResources& resources;
    QIVPlotBitmapCache& pictures;
    // New strokes go to the end, where they lie on top.
    std::vector<QIVPlotStroke>& strokes;
    // That of the subject's language, which says where a line of text may break.
    int codePage;
    // The last point's, which the next point most likely shares.
    mutable PointFigure pointFigure{};

    double Number(const ExpressionText& text, double fallback = 0) const;
    // Black unless it is given.
    Color ColorOf(const ColorText& text) const;
    std::optional<Color> FillOf(const ColorText& text) const;
    StrokeStyle Outline(const ColorText& color, const ExpressionText& width) const;
    WorldPoint World(const ExpressionText& x, const ExpressionText& y) const;
    std::optional<Point> Pixel(const ExpressionText& x, const ExpressionText& y) const;
};

void RenderAxis(const QIVPlotAxis& axis, const RenderTarget& target);
void RenderLine(const QIVPlotLine& line, const RenderTarget& target);
void RenderPie(const QIVPlotPie& pie, const RenderTarget& target);
void RenderPoint(const QIVPlotPoint& point, const RenderTarget& target);
void RenderRect(const QIVPlotRect& rect, const RenderTarget& target);
void RenderText(const QIVPlotText& text, const RenderTarget& target);

}  // namespace murvel
