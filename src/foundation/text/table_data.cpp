/*
 * Keeps text cells by column and writes them out as lines. Reading turns on the length of each
 * column: within it a cell that was never set reads as empty, beyond it as "-". The table's row
 * count is the largest of these lengths, so whatever lengthens a column has to raise both. Columns
 * are found by name through a map of indexes that grows in step with them, and the list of tables
 * works the same way.
 */
#include "foundation/text/table_data.h"

#include <algorithm>
#include <utility>

#include "foundation/io/text_stream.h"
#include "foundation/text/standard_names.h"

namespace murvel {
namespace {

const std::string& MissingCell() {
    static const std::string kText = strMissingCell;
    return kText;
}

const std::string& EmptyCell() {
    static const std::string kText;
    return kText;
}

// The loop starts at row -1, for which GetCell gives the column names. With the prefix "p" and the
// columns A and B the first line is p, TAB, A, TAB, B, TAB. Shorter columns are filled up with
// "-".
void WriteRows(const CTableData& table, std::string_view prefix, TextWriter& file) {
    std::string line;
    for (int row = CTableData::kHeaderRow; row < table.RowCount(); ++row) {
        line.assign(prefix) += '\t';
        for (int column = 0; column < table.ColumnCount(); ++column) {
            line.append(table.GetCell(column, row)) += '\t';
        }
        file.WriteLine(line);
    }
}

void WriteColumns(const CTableData& table, TextWriter& file) {
    for (int column = 0; column < table.ColumnCount(); ++column) {
        std::string line = table.GetCell(column, CTableData::kHeaderRow);
        for (int row = 0; row < table.RowCount(); ++row) {
            (line += '\t') += table.GetCell(column, row);
        }
        file.WriteLine(line);
    }
}

}  // namespace

int CTableData::FindColumn(std::string_view name) const {
    const auto found = m_columnIndexes.find(name);
    return found != m_columnIndexes.end() ? found->second : -1;
}

int CTableData::EnsureColumn(std::string_view name) {
    if (const int column = FindColumn(name); column >= 0) {
        return column;
    }
    // Entered before the column is appended, while ColumnCount() is still the index it will get.
    m_columnIndexes.emplace(name, ColumnCount());
    m_columns.push_back({std::string(name), {}});
    return ColumnCount() - 1;
}

void CTableData::SetCell(std::string_view columnName, int row, std::string text) {
    SetCell(EnsureColumn(columnName), row, std::move(text));
}

void CTableData::SetCell(int column, int row, std::string text) {
    if (row < 0) {
        return;
    }
    CColumnData& data = m_columns.at(column);
    data.cells.At(static_cast<std::size_t>(row), EmptyCell()) = std::move(text);
    // Setting row 4 of a new column makes its length 5, and rows 0 to 3 then read as empty.
    data.length = std::max(data.length, row + 1);
    m_rowCount = std::max(m_rowCount, row + 1);
}

void CTableData::ExtendColumn(int column, int rowCount) {
    CColumnData& data = m_columns.at(column);
    data.length = std::max(data.length, rowCount);
    m_rowCount = std::max(m_rowCount, rowCount);
}

const std::string& CTableData::GetCell(int column, int row) const {
    if (column < 0 || column >= ColumnCount()) {
        return MissingCell();
    }
    const CColumnData& data = m_columns[column];
    // Has to come before the test for negative rows, since the header row is -1.
    if (row == kHeaderRow) {
        return data.name;
    }
    if (row < 0 || row >= data.length) {
        return MissingCell();
    }
    const std::string* cell = data.cells.Find(static_cast<std::size_t>(row));
    return cell ? *cell : EmptyCell();
}

const std::string& CTableData::GetCellByName(std::string_view columnName, int row) const {
    return GetCell(FindColumn(columnName), row);
}

void CTableData::ClearCells() {
    for (CColumnData& column : m_columns) {
        column.cells.Clear();
        // Without this the old rows would go on reading as empty cells instead of "-".
        column.length = 0;
    }
    m_rowCount = 0;
}

void CTableData::DashCells() {
    for (CColumnData& column : m_columns) {
        for (std::size_t row = 0; row < static_cast<std::size_t>(column.length); ++row) {
            column.cells.At(row, EmptyCell()) = MissingCell();
        }
    }
}

void CTableData::Write(std::string_view prefix, TextWriter& file, bool transposed) const {
    if (transposed) {
        WriteColumns(*this, file);
    } else {
        WriteRows(*this, prefix, file);
    }
    file.Flush();
}

CTableData& CTableDataList::GetTable(std::string_view name) {
    if (const auto found = m_indexes.find(name); found != m_indexes.end()) {
        return m_tables[found->second];
    }
    // The number of names before the append is the index of the new table. A deque does not move
    // its elements when it grows at the end, which keeps earlier references valid.
    m_indexes.emplace(name, m_names.size());
    m_names.emplace_back(name);
    return m_tables.emplace_back();
}

void CTableDataList::SetCell(std::string_view table, std::string_view column, int row, std::string text) {
    GetTable(table).SetCell(column, row, std::move(text));
}

void CTableDataList::ClearAll() {
    // Assigned in place, not removed, so that the indexes and the references handed out still fit.
    std::ranges::fill(m_tables, CTableData());
}

}  // namespace murvel
