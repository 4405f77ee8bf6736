// Draws the items of plot boxes, for a plot control and for slides alike.
#pragma once

#include <unordered_map>

#include "calc/tables/var_table_cursor.h"
#include "clientview/plots/drawing/item_strokes.h"
#include "clientview/plots/drawing/plot.h"

namespace murvel {

class QIVPlotGraph;
class QIVPlotItem;
class QIVPlotWindow;

// It keeps the cursors of the graphs that it has drawn, so the boxes must outlive it.
class PlotRenderer {
public:
    // Texts are in the code page given.
    PlotRenderer(PlotResources& resources, QIVPlotBitmapCache& pictures, int codePage)
        : m_resources(resources), m_pictures(pictures), m_codePage(codePage) {}

    // The box's items, with an object for each one that the subject can select or drag.
    QIVPlot Render(const QIVPlotWindow& box, const QIVPlotTransform& transform, CMultiVarTable& context);

    // Adds a box of a slide, with its background and frame. Nothing on a slide reacts to the subject.
    void DrawPlotBox(const QIVPlotWindow& box, const Rect& rect, CMultiVarTable& context, QIVPlot& slide);

private:
    // Null while no objects are wanted.
    using Objects = std::vector<QIVPlotClickableObject>*;

    void RenderPlotItem(const QIVPlotItem& item, const RenderTarget& target, Objects objects);
    void RenderGraph(const QIVPlotGraph& graph, const RenderTarget& target, Objects objects);
    CVarTableCursor& CursorOf(const QIVPlotGraph& graph, CMultiVarTable& context);

    PlotResources& m_resources;
    QIVPlotBitmapCache& m_pictures;
    int m_codePage;
    std::unordered_map<const QIVPlotGraph*, CVarTableCursor> m_cursors;
};

}  // namespace murvel
