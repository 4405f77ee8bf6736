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
    std::vector<std::string>& cells = m_columns.at(column).cells;
    if (row >= std::ssize(cells)) {
        cells.resize(static_cast<std::size_t>(row) + 1);
    }
    cells[row] = std::move(text);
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
    if (row == kHeaderRow) {
        return data.name;
    }
    if (row < 0) {
        return MissingCell();
    }
    if (row < std::ssize(data.cells)) {
        return data.cells[row];
    }
    return row < data.length ? EmptyCell() : MissingCell();
}

const std::string& CTableData::GetCellByName(std::string_view columnName, int row) const {
    return GetCell(FindColumn(columnName), row);
}

void CTableData::ClearCells() {
    for (CColumnData& column : m_columns) {
        column.cells.clear();
        column.length = 0;
    }
    m_rowCount = 0;
}

void CTableData::DashCells() {
    for (CColumnData& column : m_columns) {
        if (column.length > std::ssize(column.cells)) {
            column.cells.resize(static_cast<std::size_t>(column.length));
        }
        std::ranges::fill(column.cells, MissingCell());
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
    if (const auto found = std::ranges::find(m_names, name); found != m_names.end()) {
        return m_tables[found - m_names.begin()];
    }
    m_names.emplace_back(name);
    return m_tables.emplace_back();
}

void CTableDataList::SetCell(std::string_view table, std::string_view column, int row, std::string text) {
    GetTable(table).SetCell(column, row, std::move(text));
}

void CTableDataList::ClearAll() {
    std::ranges::fill(m_tables, CTableData());
}

}  // namespace murvel
