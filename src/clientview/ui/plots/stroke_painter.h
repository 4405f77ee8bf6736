// Paints strokes. Slanted and curved edges are smoothed; level and upright ones fall on whole pixels.
#pragma once

#include <optional>
#include <vector>

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include "clientview/plots/drawing/plot_strokes.h"
#include "clientview/ui/plots/stroke_stamps.h"

namespace murvel {

class QtPlotResources;

class StrokePainter {
public:
    // Strokes that lie outside `area` are skipped. The painter is this object's for as long as it lives.
    StrokePainter(QPainter& painter, const QRect& area, QtPlotResources& resources);

    void Draw(const QIVPlotStroke& stroke);

private:
    void Paint(const QIVPolygonPlotStroke& polygon, const Rect& bounds);
    void Paint(const QIVRectPlotStroke& stroke);
    void Paint(const QIVCirclePlotStroke& circle);
    void Paint(const QIVPiePlotStroke& pie);
    void Paint(const QIVTextPlotStroke& text);

    void PaintSegments(const QIVPolygonPlotStroke& polygon);
    void PaintLongLine(const QIVPolygonPlotStroke& polygon);
    void Fill(const Rect& rect, Color color);
    void Use(const StrokeStyle& style, Qt::PenCapStyle cap = Qt::RoundCap);
    bool IsVisible(const Rect& bounds) const;

    QPainter& m_painter;
    Rect m_area;
    QtPlotResources& m_resources;

    // Thousands of strokes in a row tend to share their pen and brush, which are slow to set.
    std::optional<std::pair<StrokeStyle, Qt::PenCapStyle>> m_inUse;
    // Stamps look like what they stand for only while the painter moves by whole pixels.
    bool m_stamping = false;
    StrokeStamps m_stamps;
    QPolygonF m_points;
    // Lines drawn in one call are each smoothed on their own, as if they were drawn one by one.
    std::vector<QLineF> m_lines;
};

}  // namespace murvel
