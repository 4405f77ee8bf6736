#include "server/grid/grid_gesture.h"

namespace murvel {

void GridGesture::Press(std::optional<GridCell> pointer) {
    if (!pointer) {
        m_selection.Clear();
        m_mode = Mode::Idle;
        return;
    }
    m_origin = m_current = *pointer;
    if (m_selection.Contains(*pointer) && !m_selection.IsEverything()) {
        m_mode = Mode::Dragging;
    } else {
        m_selection.Set(*pointer);
        m_mode = Mode::Selecting;
    }
}

void GridGesture::MoveTo(std::optional<GridCell> pointer) {
    if (!IsTarget(pointer)) {
        return;
    }
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): IsTarget is false without a cell
    m_current = *pointer;
    if (m_mode == Mode::Selecting) {
        m_selection.Extend(*pointer);  // NOLINT(bugprone-unchecked-optional-access): as above
    }
}

std::optional<GridExtent> GridGesture::Release(std::optional<GridCell> pointer) {
    MoveTo(pointer);
    const std::optional<GridExtent> shift = IsTarget(pointer) ? Shift() : std::nullopt;
    m_mode = Mode::Idle;
    return shift;
}

std::optional<GridExtent> GridGesture::Shift() const {
    if (m_mode != Mode::Dragging) {
        return std::nullopt;
    }
    return GridExtent{m_selection.HasWholeColumns() ? 0 : m_current.row - m_origin.row,
                      m_selection.HasWholeRows() ? 0 : m_current.column - m_origin.column};
}

// Whole rows may be led along their margin, and whole columns along theirs. The selection is gone when the
// grid has shrunk under the pointer.
bool GridGesture::IsTarget(std::optional<GridCell> pointer) const {
    return IsActive() && m_selection.IsActive() && pointer &&
           (pointer->row != kGridMargin || m_selection.HasWholeColumns()) &&
           (pointer->column != kGridMargin || m_selection.HasWholeRows());
}

}  // namespace murvel
