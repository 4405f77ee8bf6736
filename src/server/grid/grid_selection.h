// What is selected in a grid: one block of cells, whole rows, whole columns, or everything.
#pragma once

#include <optional>
#include <vector>

namespace murvel {

// The "row" above a grid and the "column" to its left, where whole columns and whole rows are selected.
inline constexpr int kGridMargin = -1;

struct GridCell {
    int row = 0;
    int column = 0;

    bool operator==(const GridCell&) const = default;
};

// The size of a grid, or how far something moves in it.
struct GridExtent {
    int rows = 0;
    int columns = 0;

    bool operator==(const GridExtent&) const = default;
};

// Adjacent rows or columns, both ends included.
struct LineSpan {
    int first = 0;
    int last = -1;

    int Count() const { return last - first + 1; }
    bool Contains(int line) const { return line >= first && line <= last; }
    bool operator==(const LineSpan&) const = default;
};

struct GridRange {
    LineSpan rows;
    LineSpan columns;

    GridRange Shifted(GridExtent shift) const;
    bool LiesWithin(GridExtent size) const;
    bool operator==(const GridRange&) const = default;
};

struct CellMove {
    GridCell from;
    GridCell to;

    bool operator==(const CellMove&) const = default;
};

// A move for each cell, in an order that reads every cell before it is overwritten. None without a shift.
std::vector<CellMove> MovesOfBlock(const GridRange& block, GridExtent shift);

// The row or column that a new one is a copy of, when `count` of them are inserted together.
constexpr int SourceOfInsertedLine(int line, int count) {
    return line >= count ? line - count : line - 1;
}

class GridSelection {
public:
    // A margin selects the whole row or column, their corner everything.
    void Set(GridCell anchor);
    // From the anchor to that cell, of which whole rows take only the row and whole columns only the column.
    // Without a selection it is Set.
    void Extend(GridCell end);
    void Shift(GridExtent shift);
    void Clear() { m_active = false; }
    void ClearIfOutside(GridExtent size);

    bool IsActive() const { return m_active; }
    // Both are true when everything is selected.
    bool HasWholeRows() const { return m_active && m_anchor.column == kGridMargin; }
    bool HasWholeColumns() const { return m_active && m_anchor.row == kGridMargin; }
    bool IsEverything() const { return HasWholeRows() && HasWholeColumns(); }
    // The margin of a whole row or column belongs to it.
    bool Contains(GridCell cell) const;
    // The corner opposite the anchor.
    GridCell End() const { return m_end; }
    // The selected cells of a grid of that size, if any.
    std::optional<GridRange> Range(GridExtent size) const;

    // The rows or columns that take on the size that this one is given.
    LineSpan RowsSizedWith(int row, GridExtent size) const;
    LineSpan ColumnsSizedWith(int column, GridExtent size) const;

private:
    bool m_active = false;
    GridCell m_anchor;
    GridCell m_end;
};

}  // namespace murvel
