#include "model/parameters/param_table.h"

#include <cstdint>
#include <memory>

#include "foundation/objects/archive.h"

namespace murvel {

CPGXSubjectParam& CParamTable::GetCell(int row, int column) {
    auto& cell = m_rows.at(row).at(column);
    if (!cell) {
        cell = std::make_unique<CPGXSubjectParam>();
    }
    return *cell;
}

const CPGXSubjectParam& CParamTable::GetCell(int row, int column) const {
    // One for each thread, since even a constant program text compiles itself on demand.
    thread_local const CPGXSubjectParam kDefaultCell;
    const auto& cell = m_rows.at(row).at(column);
    return cell ? *cell : kDefaultCell;
}

void CParamTable::InsertRows(int at, int count) {
    m_rows.insert(m_rows.begin() + at, count, Row(m_columnCount));
}

void CParamTable::InsertColumns(int at, int count) {
    for (Row& row : m_rows) {
        row.insert(row.begin() + at, count, nullptr);
    }
    m_columnCount += count;
}

void CParamTable::DeleteRows(int at, int count) {
    m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + count);
}

void CParamTable::DeleteColumns(int at, int count) {
    for (Row& row : m_rows) {
        row.erase(row.begin() + at, row.begin() + at + count);
    }
    m_columnCount -= count;
}

void CParamTable::CopyRow(int from, int to) {
    for (int column = 0; column < m_columnCount; ++column) {
        CopyCell(from, column, to, column);
    }
}

void CParamTable::CopyColumn(int from, int to) {
    for (int row = 0; row < GetRowCount(); ++row) {
        CopyCell(row, from, row, to);
    }
}

// A copy of an empty cell stays empty, so that following a count that a few bytes name costs no cells.
void CParamTable::CopyCell(int fromRow, int fromColumn, int toRow, int toColumn) {
    if (const CPGXSubjectParam* source = m_rows.at(fromRow).at(fromColumn).get()) {
        GetCell(toRow, toColumn) = *source;
    } else {
        m_rows.at(toRow).at(toColumn) = nullptr;
    }
}

void CParamTable::Serialize(CVersionArchive& archive, int rowCount, int columnCount) {
    if (archive.IsStoring()) {
        Store(archive);
        return;
    }
    archive.Require(archive.ReadCount() == rowCount);
    archive.Require(archive.ReadCount() == columnCount);
    archive.Require(archive.ReadCount() == std::int64_t{rowCount} * columnCount);
    m_columnCount = columnCount;
    m_rows.clear();
    while (GetRowCount() < rowCount) {
        for (auto& cell : m_rows.emplace_back(columnCount)) {
            archive.Object(cell, Nulls::Allowed);
        }
    }
}

// The first row has no null records: the format gives the class of each column by it.
void CParamTable::Store(CVersionArchive& archive) const {
    archive.Write<std::int32_t>(GetRowCount());
    archive.Write<std::int32_t>(m_columnCount);
    archive.Write<std::int32_t>(GetRowCount() * m_columnCount);
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < m_columnCount; ++column) {
            WriteTaggedObject(archive, row == 0 ? &GetCell(row, column) : m_rows[row][column].get());
        }
    }
}

}  // namespace murvel
