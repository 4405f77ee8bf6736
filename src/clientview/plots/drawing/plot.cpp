/*
 * Finds and moves the objects of a drawn plot through the range of strokes that each one records,
 * so strokes must not be inserted, removed or reordered below them.
 */
#include "clientview/plots/drawing/plot.h"

#include <algorithm>
#include <span>

namespace murvel {

const QIVPlotClickableObject* QIVPlot::FindObjectAt(Point point, const ObjectFilter& accepts) const {
    const auto isHit = [=](const QIVPlotStroke& stroke) { return HitTest(stroke, point); };
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        if ((!accepts || accepts(*object)) &&
            std::ranges::any_of(std::span(strokes).subspan(object->firstStroke, object->strokeCount),
                                isHit)) {
            return &*object;
        }
    }
    return nullptr;
}

Rect QIVPlot::MoveObject(const QIVPlotClickableObject& object, int dx, int dy) {
    Rect before;
    for (QIVPlotStroke& stroke : std::span(strokes).subspan(object.firstStroke, object.strokeCount)) {
        // The bounds are taken before the stroke moves. Shifting their union then gives the new
        // area without measuring again.
        before = United(before, Bounds(stroke));
        Offset(stroke, dx, dy);
    }
    return United(before, before.Moved(dx, dy));
}

}  // namespace murvel
