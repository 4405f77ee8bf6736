// The session's run-time tables, and the copy of each as texts that the table windows show and the data files
// are written from. No operation here touches the database's scopes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "foundation/text/table_data.h"

namespace murvel {

class CGenParam;
class CPGXGenParam;
class WindowRefresh;

class SessionTables {
public:
    explicit SessionTables(WindowRefresh& windows) : m_windows(windows) {}

    CMultiVarTable& GetDatabase() { return m_database; }

    // For the menu of tables: all but the previous period's copies.
    std::vector<std::string> GetTableNames() const;
    // Call it after tables have come or gone.
    void UpdateTablesMenu();

    // The subjects' money

    // Gives "session" its records and the show-up fee, once in a session.
    void InitSessionTable(int subjects, const CGenParam& parameters);
    // Sets all that the subject has earned or was lent to 0.
    void ResetSubjectProfits(int subject);

    // The texts

    // The reference stays valid. A table that has no texts yet gets empty ones.
    const CTableData& GetText(std::string_view table) { return m_texts.GetTable(table); }

    // Copies the records that the database has collected as added or changed, and leaves them collected.
    void UpdateTablesFromDatabase();
    // Replaces the rows by the table's records. Columns that the table lacks stay, without cells.
    void CopyTableText(std::string_view table, const CMultiVarTable& context);
    void CopyTableText(std::string_view table) { CopyTableText(table, m_database); }
    void SetTableCell(std::string_view table, std::string_view variable, int row, std::string text);

    // Sets every cell to "-".
    void DashTableCells(std::string_view table);
    // Drops the rows and keeps the columns.
    void ClearTableCells(std::string_view table);
    // Drops the columns too.
    void ClearTableData(std::string_view table);

    // For the session's other parts

    // Takes the tables of an earlier session in place of its own, without a copy of them.
    void AdoptReloaded(CMultiVarTable tables);
    // Before a treatment: sets the auto-scope, forgets the collected changes, and removes what a reload has
    // left of the tables that the treatment starts afresh.
    void PrepareForTreatment(const CPGXGenParam& background);

private:
    void CopyRecords(const CVarTable& table, const std::vector<int>& records);
    CTableData& ChangeText(std::string_view table);

    WindowRefresh& m_windows;
    CMultiVarTable m_database;
    CTableDataList m_texts;
    bool m_sessionTableCreated = false;
};

}  // namespace murvel
