// The cells of the parameter table, periods by subjects. A cell takes no memory, and is stored as a null
// record, until it is first asked for in a way that could change it. A place outside the table throws
// std::out_of_range.
#pragma once

#include <vector>

#include "foundation/objects/object_array.h"
#include "model/parameters/param.h"

namespace murvel {

class CParamTable {
public:
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }

    CPGXSubjectParam& GetCell(int row, int column);
    const CPGXSubjectParam& GetCell(int row, int column) const;

    // New cells have the defaults.
    void InsertRows(int at, int count);
    void InsertColumns(int at, int count);
    void DeleteRows(int at, int count);
    void DeleteColumns(int at, int count);

    void CopyRow(int from, int to);
    void CopyColumn(int from, int to);

    // Loading fails unless the stored table has the given size.
    void Serialize(CVersionArchive& archive, int rowCount, int columnCount);

private:
    using Row = std::vector<OwnedPtr<CPGXSubjectParam>>;

    void CopyCell(int fromRow, int fromColumn, int toRow, int toColumn);
    void Store(CVersionArchive& archive) const;

    std::vector<Row> m_rows;
    int m_columnCount = 0;
};

}  // namespace murvel
