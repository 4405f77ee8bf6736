/*
 * Turns plot items into strokes and, where objects are wanted, records which strokes belong to an
 * item with inputs. Render begins a new plot, while DrawPlotBox appends to a slide and asks for no
 * objects. Both hand each item to RenderPlotItem, which calls the function for its class; a graph
 * leads back there for its children, record by record. The order of drawing is the order on the
 * screen, so whatever comes first lies below.
 */
#include "clientview/plots/drawing/plot_renderer.h"

#include <cstddef>
#include <utility>

#include "calc/context/multi_var_table.h"
#include "model/tree/node_visitor.h"
#include "plotquest/plot/plot_axis.h"
#include "plotquest/plot/plot_graph.h"
#include "plotquest/plot/plot_input.h"
#include "plotquest/plot/plot_shapes.h"
#include "plotquest/plot/plot_window.h"

namespace murvel {
namespace {

using DrawnClasses =
    NodeClasses<QIVPlotPoint, QIVPlotLine, QIVPlotRect, QIVPlotText, QIVPlotPie, QIVPlotAxis, QIVPlotGraph>;

// Every pass selects the records anew.
template <class Visit>
void ForEachRecord(CVarTableCursor& cursor, CMultiVarTable& context, Visit visit) {
    cursor.Refresh(context);
    context.OpenCursorScope(cursor);
    while (context.NextRecord()) {
        visit();
    }
}

// The line through the places of a point in all records, whether or not it is shown there, on top of its
// area.
void RenderConnection(const QIVPlotPoint& point, const StrokeStyle& style, bool fillToXAxis,
                      CVarTableCursor& cursor, const RenderTarget& target) {
    QIVPolygonPlotStroke connection{.style = style};
    std::optional<Point> firstFoot;
    std::optional<Point> lastFoot;
    ForEachRecord(cursor, target.context, [&] {
        const WorldPoint place = target.World(point.x, point.y);
        if (const auto pixel = target.transform.WorldToPixel(place)) {
            // A record whose place has no pixel is skipped, and the line joins its neighbours
            // directly.
            connection.points.push_back(*pixel);
            lastFoot = target.transform.WorldToPixel({place.x, 0});
            // Keeps the first foot that was found, while lastFoot follows the current record.
            firstFoot = firstFoot ? firstFoot : lastFoot;
        }
    });
    if (fillToXAxis && firstFoot && lastFoot) {
        // The fill moves from the line to the area. Otherwise the line would be closed and filled
        // as a polygon of its own.
        QIVPolygonPlotStroke area{.style = {.fillColor = std::exchange(connection.style.fillColor, {})},
                                  .points = connection.points};
        // Feet on the x axis close the area: places (1, 5) and (2, 7) become (1, 0), (1, 5), (2,
        // 7), (2, 0).
        area.points.insert(area.points.begin(), *firstFoot);
        area.points.push_back(*lastFoot);
        target.strokes.emplace_back(std::move(area));
    }
    target.strokes.emplace_back(std::move(connection));
}

void AddPlotInputTargets(const QIVPlotItem& item, std::size_t firstStroke, const RenderTarget& target,
                         std::vector<QIVPlotClickableObject>& objects) {
    // These point into the box's items, so the drawn plot must not outlive the box.
    std::vector<const QIVPlotInput*> inputs;
    for (const QIVPlotItem& child : item.items) {
        const auto* input = NodeAs<QIVPlotInput>(&child);
        // An input for New does not make its item clickable. The display conditions of the others
        // are decided now, at drawing, and not at the click.
        if (input && input->action != PlotInputAction::New &&
            HoldsOrIsEmpty(input->displayCondition, target.context)) {
            inputs.push_back(input);
        }
    }
    if (!inputs.empty()) {
        // Strokes are noted by index, as pointers would not survive the growth of the list. The
        // scopes are kept so that the item's surroundings are known after drawing has moved on.
        objects.push_back({.itemId = item.id,
                           .scopes = target.context.GetScopes(),
                           .firstStroke = firstStroke,
                           .strokeCount = target.strokes.size() - firstStroke,
                           .inputs = std::move(inputs)});
    }
}

}  // namespace

QIVPlot PlotRenderer::Render(const QIVPlotWindow& box, const QIVPlotTransform& transform,
                             CMultiVarTable& context) {
    QIVPlot plot;
    const RenderTarget target{context, transform, m_resources, m_pictures, plot.strokes, m_codePage};
    for (const QIVPlotItem& item : box.items) {
        RenderPlotItem(item, target, &plot.objects);
    }
    return plot;
}

void PlotRenderer::DrawPlotBox(const QIVPlotWindow& box, const Rect& rect, CMultiVarTable& context,
                               QIVPlot& slide) {
    // With a frame, a rectangle from 0 to 100 gets its frame from 2 to 98, and the items are
    // fitted into 3 to 97. Without one they use the whole rectangle.
    const int frameInset = box.hasFrame ? 2 : 0;
    const int frameWidth = box.hasFrame ? 1 : 0;
    const Rect frame = rect.Deflated(frameInset, frameInset);
    const auto transform = QIVPlotTransform::FitPlotBox(box, context, frame.Deflated(frameWidth, frameWidth));
    const RenderTarget target{context, transform, m_resources, m_pictures, slide.strokes, m_codePage};
    // Drawn before the items so that it lies under them. Without a frame the line width is 0,
    // which leaves just the background.
    if ((box.hasFrame || !box.bgColor.IsEmpty()) && !frame.IsEmpty()) {
        slide.strokes.emplace_back(QIVRectPlotStroke{
            .style = {.lineWidth = frameWidth, .fillColor = target.FillOf(box.bgColor)}, .rect = frame});
    }
    for (const QIVPlotItem& item : box.items) {
        RenderPlotItem(item, target, nullptr);
    }
}

void PlotRenderer::RenderPlotItem(const QIVPlotItem& item, const RenderTarget& target, Objects objects) {
    // A graph that is hidden here hides its children too, as they are reached only through it.
    if (!HoldsOrIsEmpty(item.displayCondition, target.context)) {
        return;
    }
    const std::size_t firstStroke = target.strokes.size();
    // The last handler takes every other class, such as an input, and draws nothing for it. A new
    // kind of item without a handler would therefore be missing without an error.
    VisitNode<DrawnClasses>(
        item, Overloaded{[&](const QIVPlotPoint& point) { RenderPoint(point, target); },
                         [&](const QIVPlotLine& line) { RenderLine(line, target); },
                         [&](const QIVPlotRect& rect) { RenderRect(rect, target); },
                         [&](const QIVPlotText& text) { RenderText(text, target); },
                         [&](const QIVPlotPie& pie) { RenderPie(pie, target); },
                         [&](const QIVPlotAxis& axis) { RenderAxis(axis, target); },
                         [&](const QIVPlotGraph& graph) { RenderGraph(graph, target, objects); },
                         [](const QIVStageTreeItem&) {}});
    // An item without strokes could never be hit. A graph is added after its children, so its own
    // object lies above theirs.
    if (objects && target.strokes.size() > firstStroke) {
        AddPlotInputTargets(item, firstStroke, target, *objects);
    }
}

void PlotRenderer::RenderGraph(const QIVPlotGraph& graph, const RenderTarget& target, Objects objects) {
    // The style is evaluated once, before any record is selected, so it can't vary along the line.
    StrokeStyle connection = target.Outline(graph.connectionColor, graph.connectionWidth);
    connection.fillColor = target.FillOf(graph.fillColor);
    CVarTableCursor& cursor = CursorOf(graph, target.context);
    for (const QIVPlotItem& child : graph.items) {
        const auto* point = NodeAs<QIVPlotPoint>(&child);
        // The connection comes right before the points of the same child, and so lies under them
        // but over earlier children.
        if (point && (connection.lineWidth > 0 || connection.fillColor)) {
            RenderConnection(*point, connection, graph.fillToXAxis, cursor, target);
        }
        if (!NodeAs<QIVPlotInput>(&child)) {
            // Each child goes through all records before the next child starts, so a later child
            // lies above every figure of an earlier one.
            ForEachRecord(cursor, target.context, [&] { RenderPlotItem(child, target, objects); });
        }
    }
}

// The check shows what is wrong with a cursor, which once is enough.
CVarTableCursor& PlotRenderer::CursorOf(const QIVPlotGraph& graph, CMultiVarTable& context) {
    if (const auto known = m_cursors.find(&graph); known != m_cursors.end()) {
        return known->second;
    }
    // The reference stays valid when a nested graph adds its own cursor during the outer graph's
    // pass, because an unordered_map does not move its elements. A container that does would break
    // this.
    CVarTableCursor& cursor = m_cursors.emplace(&graph, graph.MakeCursor()).first->second;
    context.CheckCursor(cursor);
    return cursor;
}

}  // namespace murvel
