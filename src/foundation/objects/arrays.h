// Stored lists of numbers, and matrices.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "foundation/objects/archive.h"

namespace murvel {

// CVersionArchive stores these with Int32Array, FloatArray and DoubleArray.
using CLongArray = std::vector<std::int32_t>;
using CFloatArray = std::vector<float>;
using CDoubleArray = std::vector<double>;

// Rows by columns of numbers or of OwnedPtr, held and stored row after row. New cells are 0 or null.
template <typename Cell>
class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns) { SetSize(rows, columns); }

    int RowCount() const { return m_rows; }
    int ColumnCount() const { return m_columns; }
    bool Contains(int row, int column) const {
        return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
    }

    // A place outside the matrix throws std::out_of_range.
    Cell& GetCell(int row, int column) { return m_cells[CheckedIndex(row, column)]; }
    const Cell& GetCell(int row, int column) const { return m_cells[CheckedIndex(row, column)]; }
    // Taken by value and moved in, so an owned object can be handed over without being cloned.
    void SetCell(int row, int column, Cell cell) { GetCell(row, column) = std::move(cell); }
    const std::vector<Cell>& Cells() const { return m_cells; }

    // Cells keep their flat positions, so another column count shifts them between rows.
    void SetSize(int rows, int columns) {
        m_rows = rows;
        m_columns = columns;
        // FlatIndex multiplies by m_columns, so both counts must be set first. From 2 by 3 to 2 by
        // 4 the store grows from 6 to 8 cells, and the old cell (1, 0) at position 3 becomes (0,
        // 3).
        m_cells.resize(FlatIndex(rows, 0));
    }
    void AddRows(int count) { SetSize(m_rows + count, m_columns); }
    void AddColumns(int count) {
        Array2D wider(m_rows, m_columns + count);
        for (int row = 0; row < m_rows; ++row) {
            // Row by row, so each cell keeps its row and column where SetSize would shift it: with
            // 3 columns and one more, cell (1, 0) goes from position 3 to 4. Moving spares owned
            // objects a clone.
            std::move(RowStart(row), RowStart(row + 1), wider.RowStart(row));
        }
        *this = std::move(wider);
    }
    void RemoveRows(int firstRow, int count) {
        m_cells.erase(RowStart(firstRow), RowStart(firstRow + count));
        m_rows -= count;
    }

    void Serialize(CVersionArchive& archive) {
        archive.Int32(m_rows);
        archive.Int32(m_columns);
        // Checked before FlatIndex widens the row count to std::size_t, where a negative one would
        // turn huge.
        archive.Require(m_rows >= 0 && m_columns >= 0);
        if constexpr (std::is_arithmetic_v<Cell>) {
            archive.NumberArray(m_cells);
        } else {
            archive.ObjectArray(m_cells, Nulls::Allowed);
        }
        // GetCell and RowStart trust the counts alone, so the list must match them: 2 rows of 3
        // need 6 cells.
        archive.Require(m_cells.size() == FlatIndex(m_rows, 0));
    }

    bool operator==(const Array2D&) const = default;

private:
    std::size_t FlatIndex(int row, int column) const {
        // With the row count and column 0 this is the number of cells, which makes
        // RowStart(m_rows) the end.
        return static_cast<std::size_t>(row) * m_columns + column;
    }
    std::size_t CheckedIndex(int row, int column) const {
        // Row and column are tested apart, since column 3 of a 3-column matrix would otherwise
        // reach the next row.
        if (!Contains(row, column)) {
            throw std::out_of_range("no such cell");
        }
        return FlatIndex(row, column);
    }
    auto RowStart(int row) { return m_cells.begin() + FlatIndex(row, 0); }

    std::int32_t m_rows = 0;
    std::int32_t m_columns = 0;
    std::vector<Cell> m_cells;
};

using CLong2DArray = Array2D<std::int32_t>;
using CFloat2DArray = Array2D<float>;
using CDouble2DArray = Array2D<double>;

}  // namespace murvel
