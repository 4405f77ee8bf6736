// One drag of a plot object, with the program that snaps the pointer to the places where the object may go.
#pragma once

#include <optional>

#include "calc/context/multi_var_table.h"
#include "clientview/plots/input/clickable_object.h"
#include "clientview/plots/plot_transform.h"

namespace murvel {

// The program runs on a copy of the tables. It finds there what it left at the last move, while the screen's
// own tables never hold a position that the server has not accepted.
class PlotDrag {
public:
    PlotDrag(QIVPlotClickableObject object, const QIVPlotInput& input, const QIVPlotTransform& transform,
             Point start);

    const QIVPlotClickableObject& Object() const { return m_object; }
    const QIVPlotInput& Input() const { return m_input; }

    // Where the drag has got to, at first its start.
    Point Position() const { return m_position; }

    // Goes to the pointer, or to where the program puts it. Stays if that is no place at all.
    void DragTo(Point pointer, const CMultiVarTable& tables);

    // The program is to see the new tables at the next move.
    void NoteTablesChanged() { m_copyIsStale = true; }

private:
    void UpdateCopy(const CMultiVarTable& tables);
    WorldPoint Snap(WorldPoint pointer);

    QIVPlotClickableObject m_object;
    const QIVPlotInput& m_input;
    QIVPlotTransform m_transform;
    WorldPoint m_start;
    Point m_position;

    CMultiVarTable m_copy;
    bool m_copyIsStale = true;
    std::optional<WorldPoint> m_lastSnap;
};

}  // namespace murvel
