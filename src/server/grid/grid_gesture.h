// One stroke of the mouse over a grid. It makes a selection, or drags the one that it begins in. The pointer
// is on a cell, in a margin, or (nothing) beyond the grid.
#pragma once

#include <optional>

#include "server/grid/grid_selection.h"

namespace murvel {

class GridGesture {
public:
    explicit GridGesture(GridSelection& selection) : m_selection(selection) {}

    void Press(std::optional<GridCell> pointer);
    void MoveTo(std::optional<GridCell> pointer);
    // How far the selection was dragged, if it was, and was let go where it can lie.
    std::optional<GridExtent> Release(std::optional<GridCell> pointer);

    bool IsActive() const { return m_mode != Mode::Idle; }
    // While the selection is being dragged.
    std::optional<GridExtent> Shift() const;

private:
    enum class Mode { Idle, Selecting, Dragging };

    bool IsTarget(std::optional<GridCell> pointer) const;

    GridSelection& m_selection;
    Mode m_mode = Mode::Idle;
    GridCell m_origin;
    GridCell m_current;
};

}  // namespace murvel
