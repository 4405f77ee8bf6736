// A drawn plot: its strokes, and the objects among them that react to the subject.
#pragma once

#include <functional>
#include <vector>

#include "clientview/plots/drawing/plot_strokes.h"
#include "clientview/plots/input/clickable_object.h"

namespace murvel {

// In both lists, the later lie on top.
struct QIVPlot {
    using ObjectFilter = std::function<bool(const QIVPlotClickableObject&)>;

    std::vector<QIVPlotStroke> strokes;
    std::vector<QIVPlotClickableObject> objects;

    // The topmost object at the pixel among those that the filter accepts, or null.
    const QIVPlotClickableObject* FindObjectAt(Point point, const ObjectFilter& accepts = {}) const;

    // Returns the area that looks different afterwards.
    Rect MoveObject(const QIVPlotClickableObject& object, int dx, int dy);
};

}  // namespace murvel
