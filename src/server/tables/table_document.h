// What a table window shows: the texts of one of the session's tables below a heading row, and the commands
// that write them to a file. A command reports its own failure.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/text/table_data.h"
#include "server/grid/grid_selection.h"

namespace murvel {

class SessionTables;

class CTableDataDoc {
public:
    CTableDataDoc(SessionTables& tables, std::string name);

    const std::string& GetName() const { return m_name; }
    GridExtent Size() const { return {m_texts.RowCount() + 1, m_texts.ColumnCount()}; }
    const std::string& CellText(GridCell cell) const { return m_texts.GetCell(cell.column, cell.row - 1); }

    // One line for each record. Save asks for a name only the first time.
    void Save();
    void SaveAs();
    // One line for each variable.
    void Export() const;

private:
    void SaveTo(const std::filesystem::path& path);
    void Write(const std::filesystem::path& path, bool transposed) const;

    std::string m_name;
    const CTableData& m_texts;
    std::filesystem::path m_path;
};

}  // namespace murvel
