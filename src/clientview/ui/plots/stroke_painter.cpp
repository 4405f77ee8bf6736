/*
 * Paints plot strokes through a QPainter, leaving out those whose bounds miss the area to be
 * painted. Draw picks the Paint overload for the stroke's kind. Short polygons may come from
 * stored images, called stamps; long ones are split into lines, rectangles are filled strip by
 * strip, and texts use layouts from QtPlotResources. Use remembers the last pen and brush it set,
 * so setting them on the same painter in another way would make that memory wrong.
 */
#include "clientview/ui/plots/stroke_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <variant>

#include <QPainterPath>

#include "clientview/ui/plots/qt_plot_resources.h"
#include "model/tree/node_visitor.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

// Beyond so many points a line is painted piece by piece: as one figure that crosses itself, it takes long.
constexpr std::size_t kLongLine = 64;

// A pen of odd width covers whole pixels only when it runs through their middles.
QPointF PenPoint(Point point, const StrokeStyle& style) {
    // At width 3 a point at 10 moves to 10.5 and the line covers 9 to 12; at width 2 it stays at
    // 10 and covers 9 to 11.
    const double shift = style.lineWidth % 2 * 0.5;
    return {point.x + shift, point.y + shift};
}

QPen PenOf(const StrokeStyle& style, Qt::PenCapStyle cap) {
    // Qt draws a solid pen of width 0 one pixel wide, so having no line takes NoPen.
    return {ToQColor(style.lineColor), static_cast<qreal>(style.lineWidth),
            style.lineWidth > 0 ? Qt::SolidLine : Qt::NoPen, cap, Qt::RoundJoin};
}

QBrush BrushOf(const StrokeStyle& style) {
    return style.fillColor ? QBrush(ToQColor(*style.fillColor)) : QBrush();
}

// With the painter's pen and brush.
void PaintFigure(QPainter& painter, const QPolygonF& points, const StrokeStyle& style) {
    if (style.fillColor) {
        painter.drawPolygon(points);
    } else {
        painter.drawPolyline(points);
    }
}

// The painter's pixels are those of its device, or a whole number of them away.
bool MovesByWholePixels(const QPainter& painter) {
    // Stamps are ready-made pixels: scaled, turned or moved by half a pixel, they would not match
    // the figure painted directly.
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy()) && painter.opacity() == 1 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

QRectF BoxOf(const QIVCirclePlotStroke& circle) {
    const QPointF radii(circle.radii.width, circle.radii.height);
    const QPointF center = PenPoint(circle.center, circle.style);
    return {center - radii, center + radii};
}

}  // namespace

StrokePainter::StrokePainter(QPainter& painter, const QRect& area, QtPlotResources& resources)
    : m_painter(painter), m_area(FromQRect(area)), m_resources(resources) {
    m_painter.setRenderHint(QPainter::Antialiasing);
    // Worked out once, so the painter's transform, opacity and composition mode must stay as they
    // are between strokes.
    m_stamping = MovesByWholePixels(m_painter);
}

void StrokePainter::Draw(const QIVPlotStroke& stroke) {
    const Rect bounds = Bounds(stroke);
    if (!IsVisible(bounds)) {
        return;
    }
    std::visit(Overloaded{[&](const QIVPolygonPlotStroke& polygon) { Paint(polygon, bounds); },
                          [this](const auto& figure) { Paint(figure); }},
               stroke);
}

bool StrokePainter::IsVisible(const Rect& bounds) const {
    return !Intersected(bounds, m_area).IsEmpty();
}

void StrokePainter::Use(const StrokeStyle& style, Qt::PenCapStyle cap) {
    if (m_inUse == std::pair(style, cap)) {
        return;
    }
    m_inUse = {style, cap};
    m_painter.setPen(PenOf(style, cap));
    m_painter.setBrush(BrushOf(style));
}

void StrokePainter::Fill(const Rect& rect, Color color) {
    if (const Rect visible = Intersected(rect, m_area); !visible.IsEmpty()) {
        m_painter.fillRect(ToQRect(visible), ToQColor(color));
    }
}

void StrokePainter::Paint(const QIVPolygonPlotStroke& polygon, const Rect& bounds) {
    if (polygon.segmentMode) {
        PaintSegments(polygon);
        return;
    }
    const StrokeStyle& style = polygon.style;
    if (polygon.points.size() < 2) {
        return;
    }
    m_points.clear();
    for (const Point point : polygon.points) {
        m_points.append(PenPoint(point, style));
    }
    if (polygon.points.size() > kLongLine) {
        PaintLongLine(polygon);
        return;
    }
    // Sets pen and brush itself, since the painter it gets need not be m_painter, whose state Use
    // keeps track of.
    const auto paint = [&](QPainter& painter) {
        painter.setPen(PenOf(style, Qt::RoundCap));
        painter.setBrush(BrushOf(style));
        PaintFigure(painter, m_points, style);
    };
    if (const QImage* stamp = m_stamping ? m_stamps.Find(polygon, bounds, paint) : nullptr) {
        m_painter.drawImage(QPoint(bounds.left, bounds.top), *stamp);
        return;
    }
    Use(style);
    PaintFigure(m_painter, m_points, style);
}

void StrokePainter::PaintLongLine(const QIVPolygonPlotStroke& polygon) {
    // Thinner lines do not show how their pieces end, and Qt is much faster with square ends.
    constexpr int kWidthThatNeedsRoundEnds = 4;
    const StrokeStyle& style = polygon.style;
    if (style.fillColor) {
        Use({.fillColor = style.fillColor});
        m_painter.drawPolygon(m_points);
        // drawPolygon closes the figure by itself, but the pieces below need the first point again
        // to get the closing edge.
        m_points.append(m_points.front());
    }
    if (style.lineWidth == 0) {
        return;
    }
    Use(style, style.lineWidth < kWidthThatNeedsRoundEnds ? Qt::SquareCap : Qt::RoundCap);
    // Deflating by a negative width enlarges the area, which keeps a piece that runs just outside
    // but is thick enough to reach in.
    const QRectF reach = ToQRect(m_area.Deflated(-style.lineWidth, -style.lineWidth));
    m_lines.clear();
    for (qsizetype end = 1; end < m_points.size(); ++end) {
        const QLineF piece(m_points[end - 1], m_points[end]);
        // A level or upright piece has a rectangle without height or width, which intersects
        // nothing in Qt. From (10, 5) to (90, 5), the height grows from 0 to 2.
        if (QRectF(piece.p1(), piece.p2()).normalized().adjusted(-1, -1, 1, 1).intersects(reach)) {
            m_lines.push_back(piece);
        }
    }
    m_painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
}

void StrokePainter::PaintSegments(const QIVPolygonPlotStroke& polygon) {
    const StrokeStyle style{std::max(polygon.style.lineWidth, 1), polygon.style.lineColor};
    Use(style, Qt::SquareCap);
    m_lines.clear();
    // Each pair of points is a line of its own: five points give two lines, and the fifth is left
    // out.
    for (std::size_t end = 1; end < polygon.points.size(); end += 2) {
        m_lines.emplace_back(PenPoint(polygon.points[end - 1], style), PenPoint(polygon.points[end], style));
    }
    m_painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
}

void StrokePainter::Paint(const QIVRectPlotStroke& stroke) {
    const StrokeStyle& style = stroke.style;
    if (style.fillColor) {
        Fill(stroke.rect, *style.fillColor);
    }
    const int width = style.lineWidth;
    // The frame is centred on the edges. With left 10, right 50 and width 3, the shift is -1, so
    // the left strip covers 9 to 12 and the right one 49 to 52. At width 0 the strips are empty
    // and Fill skips them.
    const Rect starts = stroke.rect.Moved(-width / 2, -width / 2);
    const Rect outer{starts.left, starts.top, starts.right + width, starts.bottom + width};
    Fill({outer.left, outer.top, outer.right, outer.top + width}, style.lineColor);
    Fill({outer.left, starts.bottom, outer.right, outer.bottom}, style.lineColor);
    Fill({outer.left, outer.top, outer.left + width, outer.bottom}, style.lineColor);
    Fill({starts.right, outer.top, outer.right, outer.bottom}, style.lineColor);
    if (const auto placement = stroke.PlacePicture()) {
        m_painter.drawImage(ToQRect(placement->target), QtPlotResources::ImageOf(*stroke.picture),
                            ToQRect(placement->source));
    }
}

void StrokePainter::Paint(const QIVCirclePlotStroke& circle) {
    Use(circle.style);
    m_painter.drawEllipse(BoxOf(circle));
}

void StrokePainter::Paint(const QIVPiePlotStroke& pie) {
    const QIVCirclePlotStroke& ellipse = pie.ellipse;
    const QRectF box = BoxOf(ellipse);
    const double start = ellipse.AngleOf(pie.start);
    QPainterPath path(box.center());
    // From the centre, arcTo first draws a line to the start of the arc, and closing the path adds
    // the line back. Going to the arc beforehand leaves the bare arc.
    if (pie.noCenterLines) {
        path.arcMoveTo(box, start);
    }
    path.arcTo(box, start, pie.Sweep());
    if (!pie.noCenterLines) {
        path.closeSubpath();
    }
    if (ellipse.style.fillColor) {
        // The filling reaches to the centre even when the outline is a bare arc.
        QPainterPath sector = path;
        sector.lineTo(box.center());
        m_painter.fillPath(sector, ToQColor(*ellipse.style.fillColor));
    }
    // Leaves out the fill colour, or drawPath would fill the path as well.
    Use({ellipse.style.lineWidth, ellipse.style.lineColor});
    m_painter.drawPath(path);
}

void StrokePainter::Paint(const QIVTextPlotStroke& text) {
    const TextLayout& layout = m_resources.LayoutOf(text.text, text.font);
    Use({.lineWidth = 1, .lineColor = text.color});
    const bool overflows = layout.Width() > text.rect.Width() || layout.Height() > text.rect.Height();
    if (text.orientation == 0 && !overflows) {
        layout.Draw(m_painter, {text.rect.left, text.rect.top});
        return;
    }
    m_painter.save();
    m_painter.translate(ToQPoint(text.pivot));
    // Qt turns clockwise for positive angles, so a positive orientation turns the text
    // counterclockwise about the pivot.
    m_painter.rotate(-text.orientation);
    const QRect rect = ToQRect(text.rect.Moved(-text.pivot.x, -text.pivot.y));
    if (overflows) {
        m_painter.setClipRect(rect, Qt::IntersectClip);
    }
    layout.Draw(m_painter, rect.topLeft());
    m_painter.restore();
}

}  // namespace murvel
