// How the grid answers the mouse and the keys.
#include <algorithm>
#include <utility>

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include "server/ui/table_view.h"

namespace murvel {
namespace {

// A border can be taken from so many pixels away.
constexpr int kBorderReach = 2;

// The last line whose far edge is within reach, so that a very thin one can be opened again.
std::optional<int> LineEndingAt(const QHeaderView& header, int position) {
    // The probe looks a little past the pointer, as the edge sought may lie just after it. Beyond
    // the last line logicalIndexAt gives -1, and the search starts at the last one. With edges at
    // 20, 21 and 60, position 20 probes 22 and starts at the third line, whose edge is too far on;
    // the second, with edge 21, is returned.
    const int within = header.logicalIndexAt(position + kBorderReach);
    for (int line = within >= 0 ? within : header.count() - 1; line >= 0; --line) {
        const int edge = header.sectionViewportPosition(line) + header.sectionSize(line);
        // Edges only move back as the line number falls, so the first one out of reach ends the
        // search.
        if (edge < position - kBorderReach || header.isSectionHidden(line)) {
            break;
        }
        if (edge <= position + kBorderReach) {
            return line;
        }
    }
    return std::nullopt;
}

void ScrollIfOutside(QScrollBar& bar, int position, int length) {
    // One single step for each call, so a drag scrolls on only while the mouse moves.
    if (position < 0 || position >= length) {
        bar.triggerAction(position < 0 ? QScrollBar::SliderSingleStepSub : QScrollBar::SliderSingleStepAdd);
    }
}

// The steps may lead far outside the grid, as Home and End do from most rows; keyPressEvent clamps
// the result.
std::optional<GridExtent> StepOfKey(int key, int rowsPerPage, int rows) {
    switch (key) {
    case Qt::Key_Left: return GridExtent{0, -1};
    case Qt::Key_Right: return GridExtent{0, 1};
    case Qt::Key_Up: return GridExtent{-1, 0};
    case Qt::Key_Down: return GridExtent{1, 0};
    case Qt::Key_PageUp: return GridExtent{-rowsPerPage, 0};
    case Qt::Key_PageDown: return GridExtent{rowsPerPage, 0};
    case Qt::Key_Home: return GridExtent{-rows, 0};
    case Qt::Key_End: return GridExtent{rows, 0};
    default: return std::nullopt;
    }
}

}  // namespace

// The margins let the mouse through to the frame.
bool CTableView::event(QEvent* event) {
    return HandlePointer(*event) || QTableView::event(event);
}

bool CTableView::viewportEvent(QEvent* event) {
    return HandlePointer(*event) || QTableView::viewportEvent(event);
}

// True means that the event is used up, so QTableView's own selecting never sees the mouse. Frame
// and viewport both send their events here, and going through global positions gives them one
// coordinate system.
bool CTableView::HandlePointer(QEvent& event) {
    if (event.type() == QEvent::ToolTip) {
        ShowCutText(viewport()->mapFromGlobal(static_cast<QHelpEvent&>(event).globalPos()));
        return true;
    }
    const auto* mouse = dynamic_cast<QMouseEvent*>(&event);
    if (mouse == nullptr) {
        return false;
    }
    const QPoint point = viewport()->mapFromGlobal(mouse->globalPosition().toPoint());
    // A move comes first because its button() is NoButton, which the next test would swallow.
    if (event.type() == QEvent::MouseMove) {
        MovePointer(point);
    } else if (mouse->button() != Qt::LeftButton) {
        return true;
    } else if (event.type() == QEvent::MouseButtonPress) {
        Press(point, mouse->modifiers());
    } else if (event.type() == QEvent::MouseButtonRelease) {
        Release(point);
    } else if (const std::optional<GridCell> cell = CellFromPoint(point)) {
        // Qt sends a double click in place of the second press, so Press does not run for it,
        // though a Release still follows.
        OnCellDoubleClick(*cell);
    }
    return true;
}

void CTableView::Press(QPoint point, Qt::KeyboardModifiers modifiers) {
    const std::optional<GridCell> cell = CellFromPoint(point);
    // A border wins over the cell beneath it, even with Shift held.
    if (const std::optional<Border> border = BorderFromPoint(point)) {
        m_borderDrag = {*border, point, point};
    } else if (cell && modifiers.testFlag(Qt::ShiftModifier)) {
        m_selection.Extend(*cell);
    } else {
        m_gesture.Press(cell);
    }
    ShowSelection();
}

void CTableView::MovePointer(QPoint point) {
    if (m_borderDrag) {
        m_borderDrag->current = point;
        Redraw();
    } else if (m_gesture.IsActive()) {
        // Scrolling comes before the lookup, since it changes which cell lies under the point.
        ScrollTowards(point);
        m_gesture.MoveTo(CellFromPoint(point));
        ShowSelection();
    } else if (const std::optional<Border> border = BorderFromPoint(point)) {
        setCursor(border->header == horizontalHeader() ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
}

void CTableView::Release(QPoint point) {
    Redraw();
    // The drag is over before Resize starts, so nothing that the resizing sets off can find it
    // still running.
    if (std::optional<BorderDrag> drag = std::exchange(m_borderDrag, std::nullopt)) {
        drag->current = point;
        Resize(*drag);
    } else if (const std::optional<GridExtent> shift = m_gesture.Release(CellFromPoint(point))) {
        MoveSelection(*shift);
    } else {
        ShowSelection();
    }
}

void CTableView::ScrollTowards(QPoint point) {
    // Whole rows are selected in the left margin, where x is below 0; without this test each move
    // there would scroll the view to the left.
    if (!m_selection.HasWholeRows()) {
        ScrollIfOutside(*horizontalScrollBar(), point.x(), viewport()->width());
    }
    if (!m_selection.HasWholeColumns()) {
        ScrollIfOutside(*verticalScrollBar(), point.y(), viewport()->height());
    }
}

void CTableView::ShowCutText(QPoint point) {
    QString tip;
    if (const std::optional<GridCell> cell = CellFromPoint(point); cell && cell->column != kGridMargin) {
        // The top margin shows the heading, so a point there gets the text of row 0.
        const QString text = CellText({std::max(cell->row, 0), cell->column});
        if (fontMetrics().horizontalAdvance(text + ' ') > columnWidth(cell->column)) {
            // The tag makes Qt lay the tip out as rich text, which wraps long lines, and escaping
            // keeps the contents from being read as markup. An empty tip hides the one on show.
            tip = "<qt>" + text.toHtmlEscaped() + "</qt>";
        }
    }
    QToolTip::showText(viewport()->mapToGlobal(point), tip, this);
}

std::optional<CTableView::Border> CTableView::BorderFromPoint(QPoint point) const {
    // The margins are for selecting, unless the heading row has moved into one.
    const std::optional<GridCell> cell = CellFromPoint(point - QPoint(kBorderReach + 1, kBorderReach + 1));
    // The cell is looked up 3 pixels back, so the last border can also be taken from outside the
    // grid: with its edge at 100, position 102 looks at 99, which is still inside.
    if (!cell || point.x() < 0 || (point.y() < 0 && !isRowHidden(0))) {
        return std::nullopt;
    }
    if (const std::optional<int> column = LineEndingAt(*horizontalHeader(), point.x())) {
        return Border{horizontalHeader(), *column};
    }
    const std::optional<int> row = point.y() < 0 ? std::nullopt : LineEndingAt(*verticalHeader(), point.y());
    return row ? std::optional(Border{verticalHeader(), *row}) : std::nullopt;
}

void CTableView::Resize(const BorderDrag& drag) {
    const auto [header, line] = drag.border;
    const QPoint way = drag.current - drag.pressed;
    const bool isColumn = header == horizontalHeader();
    // Only the way since the press counts, not where in the reach the border was taken. At least 1
    // pixel stays: a width of 88 dragged 100 to the left gives 1, not -12.
    const int size = std::max(header->sectionSize(line) + (isColumn ? way.x() : way.y()), 1);
    const LineSpan lines = isColumn ? m_selection.ColumnsSizedWith(line, GridSize())
                                    : m_selection.RowsSizedWith(line, GridSize());
    // The lines sized together all get the same final size, not the same change.
    for (int each = lines.first; each <= lines.last; ++each) {
        header->resizeSection(each, size);
    }
}

void CTableView::keyPressEvent(QKeyEvent* event) {
    const GridExtent size = GridSize();
    const int firstRow = isRowHidden(0) ? 1 : 0;
    const int rowsPerPage = viewport()->height() / verticalHeader()->defaultSectionSize();
    const std::optional<GridExtent> step = StepOfKey(event->key(), rowsPerPage, size.rows);
    // Without a real row and column the clamps below would have an upper bound under their lower
    // one.
    if (!step || size.rows <= firstRow || size.columns == 0) {
        event->ignore();
        return;
    }
    const GridCell from = m_selection.IsActive() ? m_selection.End() : GridCell{kGridMargin, kGridMargin};
    // With 50 rows and 20 to a page, Page Down from row 45 aims at 65 and ends on 49. An end that
    // lies in a margin is brought back to a real cell in the same way.
    const GridCell to{std::clamp(from.row + step->rows, firstRow, size.rows - 1),
                      std::clamp(from.column + step->columns, 0, size.columns - 1)};
    if (event->modifiers().testFlag(Qt::ShiftModifier)) {
        ExtendSelection(to);
    } else {
        SetSelection(to);
    }
    scrollTo(model()->index(to.row, to.column));
}

}  // namespace murvel
