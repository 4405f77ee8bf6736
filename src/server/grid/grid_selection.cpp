/*
 * Keeps a selection as two corners, the anchor and the end, and puts them in order only when a
 * span is asked for. An anchor on the margin stands for all lines of that direction, which are
 * counted from the size that the caller passes in. Apart from that, it lists the single moves that
 * shift a block of cells.
 */
#include "server/grid/grid_selection.h"

#include <algorithm>

namespace murvel {
namespace {

LineSpan Between(int one, int other) {
    return {std::min(one, other), std::max(one, other)};
}

LineSpan SelectedLines(int anchor, int end, int count) {
    return anchor == kGridMargin ? LineSpan{0, count - 1} : Between(anchor, end);
}

// The lines that move ahead come first.
int NthToMove(LineSpan span, int index, int shift) {
    // Rows 2 to 4 shifted by 1 go in the order 4, 3, 2, so that row 4 has left before row 3 takes
    // its place. Shifted by -1 they go 2, 3, 4.
    return shift > 0 ? span.last - index : span.first + index;
}

}  // namespace

GridRange GridRange::Shifted(GridExtent shift) const {
    return {{rows.first + shift.rows, rows.last + shift.rows},
            {columns.first + shift.columns, columns.last + shift.columns}};
}

bool GridRange::LiesWithin(GridExtent size) const {
    return rows.first >= 0 && rows.last < size.rows && columns.first >= 0 && columns.last < size.columns;
}

// The moves must be carried out in the order given, since the target of one may be the source of
// an earlier one. Targets are not checked against the grid here; LiesWithin does that for a
// shifted range.
std::vector<CellMove> MovesOfBlock(const GridRange& block, GridExtent shift) {
    std::vector<CellMove> moves;
    if (shift == GridExtent{}) {
        return moves;
    }
    for (int i = 0; i < block.rows.Count(); ++i) {
        const int row = NthToMove(block.rows, i, shift.rows);
        for (int j = 0; j < block.columns.Count(); ++j) {
            const int column = NthToMove(block.columns, j, shift.columns);
            moves.push_back({{row, column}, {row + shift.rows, column + shift.columns}});
        }
    }
    return moves;
}

void GridSelection::Set(GridCell anchor) {
    m_active = true;
    m_anchor = anchor;
    m_end = anchor;
}

void GridSelection::Extend(GridCell end) {
    if (!m_active) {
        Set(end);
        return;
    }
    if (!HasWholeColumns()) {
        m_end.row = std::max(end.row, 0);
    }
    if (!HasWholeRows()) {
        m_end.column = std::max(end.column, 0);
    }
}

// A coordinate on the margin must not move, or whole columns would turn into a block of cells.
void GridSelection::Shift(GridExtent shift) {
    if (!HasWholeColumns()) {
        m_anchor.row += shift.rows;
        m_end.row += shift.rows;
    }
    if (!HasWholeRows()) {
        m_anchor.column += shift.columns;
        m_end.column += shift.columns;
    }
}

void GridSelection::ClearIfOutside(GridExtent size) {
    // The selection is dropped, not trimmed: rows 3 to 7 are gone once the grid has 6 rows.
    if (std::max(m_anchor.row, m_end.row) >= size.rows ||
        std::max(m_anchor.column, m_end.column) >= size.columns) {
        Clear();
    }
}

bool GridSelection::Contains(GridCell cell) const {
    return m_active && (HasWholeColumns() || Between(m_anchor.row, m_end.row).Contains(cell.row)) &&
           (HasWholeRows() || Between(m_anchor.column, m_end.column).Contains(cell.column));
}

std::optional<GridRange> GridSelection::Range(GridExtent size) const {
    if (!m_active || size.rows == 0 || size.columns == 0) {
        return std::nullopt;
    }
    return GridRange{SelectedLines(m_anchor.row, m_end.row, size.rows),
                     SelectedLines(m_anchor.column, m_end.column, size.columns)};
}

// The cell on the margin is asked for, so a block of plain cells does not count. With whole rows 2
// to 4 selected, row 3 gives 2 to 4, and row 6 only itself.
LineSpan GridSelection::RowsSizedWith(int row, GridExtent size) const {
    return Contains({row, kGridMargin}) ? SelectedLines(m_anchor.row, m_end.row, size.rows)
                                        : LineSpan{row, row};
}

LineSpan GridSelection::ColumnsSizedWith(int column, GridExtent size) const {
    return Contains({kGridMargin, column}) ? SelectedLines(m_anchor.column, m_end.column, size.columns)
                                           : LineSpan{column, column};
}

}  // namespace murvel
