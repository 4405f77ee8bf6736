// Tables of text cells in named columns: what data files, table windows and table boxes are made from.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/paged_array.h"

namespace murvel {

class TextWriter;

class CTableData {
public:
    // The row that holds the column names.
    static constexpr int kHeaderRow = -1;

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    // One more than the highest row that was set. A column may be shorter.
    int RowCount() const { return m_rowCount; }
    bool IsEmpty() const { return m_columns.empty() || m_rowCount == 0; }

    // The index of the column, or -1.
    int FindColumn(std::string_view name) const;
    // The index of the column, which is appended if it is missing.
    int EnsureColumn(std::string_view name);

    // Cells that the column grows by are empty. A negative row only makes sure that the column exists.
    void SetCell(std::string_view columnName, int row, std::string text);
    void SetCell(int column, int row, std::string text);
    // The column reads an empty cell in each row below the count that it has no cell for, without keeping it.
    void ExtendColumn(int column, int rowCount);

    // "-" outside the table, past the end of a column, and for an unknown name.
    const std::string& GetCell(int column, int row) const;
    const std::string& GetCellByName(std::string_view columnName, int row) const;

    // Keeps the columns and drops all rows.
    void ClearCells();
    // Sets every existing cell to "-".
    void DashCells();

    // Writes tab-separated lines, unescaped, and flushes. Normally the header and each row begin with the
    // prefix and end with a TAB. Transposed, each column is one line, with neither.
    void Write(std::string_view prefix, TextWriter& file, bool transposed = false) const;

private:
    // A row that was set, or that a set one or ExtendColumn reaches, belongs to the column; those in pages
    // that were never made are empty. Kept cells behind the length are empty too.
    struct CColumnData {
        std::string name;
        // A far cell takes a page of four texts; a run takes in the cells up to 32 behind its end.
        PagedArray<std::string, 2, 5> cells;
        int length = 0;
    };

    std::vector<CColumnData> m_columns;
    std::map<std::string, int, std::less<>> m_columnIndexes;
    int m_rowCount = 0;
};

// Tables by name, in order of creation. Naming a table creates it; references to tables stay valid.
class CTableDataList {
public:
    CTableData& GetTable(std::string_view name);
    const std::vector<std::string>& Names() const { return m_names; }

    void SetCell(std::string_view table, std::string_view column, int row, std::string text);
    bool IsTableEmpty(std::string_view name) { return GetTable(name).IsEmpty(); }
    void ClearTableCells(std::string_view name) { GetTable(name).ClearCells(); }
    void DashTableCells(std::string_view name) { GetTable(name).DashCells(); }
    // These drop the columns too, but the tables stay in the list.
    void ClearTable(std::string_view name) { GetTable(name) = {}; }
    void ClearAll();

private:
    std::vector<std::string> m_names;
    std::deque<CTableData> m_tables;
    std::map<std::string, std::size_t, std::less<>> m_indexes;
};

}  // namespace murvel
