/*
 * Holds the run-time tables and keeps a text copy of each for display and output. Values flow one
 * way, from the database into the texts, and a change in the database shows only after a copy:
 * either of the collected changes or of a whole table. Both end in CopyRecords, which, like the
 * methods that write or clear texts directly, gets its target from ChangeText, so that the windows
 * are notified.
 */
#include "server/tables/session_tables.h"

#include <numeric>
#include <utility>

#include "foundation/text/standard_names.h"
#include "model/treatment/background.h"
#include "server/window_refresh.h"

namespace murvel {

std::vector<std::string> SessionTables::GetTableNames() const {
    std::vector<std::string> names;
    for (int index = 0; index < m_database.GetTableCount(); ++index) {
        if (const std::string& name = m_database.GetTableName(index); !name.starts_with(kOldTablePrefix)) {
            names.push_back(name);
        }
    }
    return names;
}

void SessionTables::UpdateTablesMenu() {
    m_windows.NoteTableListChanged();
}

void SessionTables::InitSessionTable(int subjects, const CGenParam& parameters) {
    // exchange sets the flag and returns its old value, so the block runs on the first call only.
    // AdoptReloaded sets the flag too, which keeps the amounts of a reloaded session from being
    // reset.
    if (!std::exchange(m_sessionTableCreated, true)) {
        CVarTable& session = m_database.CreateTable(strSession);
        for (int subject = 0; subject < subjects; ++subject) {
            // Record numbers start at 0 and subject numbers at 1: with 3 subjects, records 0, 1
            // and 2 hold the subjects 1, 2 and 3.
            if (!session.HasRecord(subject)) {
                session.SetValue(strSubject, session.AddRecord(), parameters.MakeInteger(subject + 1));
            }
            // The show-up fee is set to 0 with the others and gets its real amount after the loop.
            for (const char* variable : {strFinalProfit, strShowUpFee, strShowUpFeeInvested, strMoneyAdded,
                                         strMoneyToPay, strMoneyEarned}) {
                session.SetValue(variable, subject, CValueReal(0));
            }
            session.SetValue(strShowUpFee, subject, CValueReal(parameters.showUpFee));
        }
        CopyTableText(strSession);
        UpdateTablesMenu();
    }
    UpdateTablesFromDatabase();
}

void SessionTables::ResetSubjectProfits(int subject) {
    const auto reset = [&](std::string_view name, std::string_view variable) {
        // A table or record that does not exist is skipped. The text is copied at once, for this
        // record alone.
        if (CVarTable* table = m_database.FindTable(name); table && table->HasRecord(subject)) {
            table->SetValue(variable, subject, CValueReal(0));
            CopyRecords(*table, {subject});
        }
    };
    reset(strSubjects, strProfit);
    reset(strSession, strMoneyAdded);
    reset(strSession, strFinalProfit);
    reset(OldTableName(strSubjects), strTotalProfit);
    reset(strSubjects, strTotalProfit);
}

void SessionTables::UpdateTablesFromDatabase() {
    for (const QIVDBChangeInfo& changes : m_database.GetChangeCollector()) {
        // A table may have been removed since its change was collected; it is skipped. Copying the
        // same changes again is harmless, as the current values are read each time.
        if (const CVarTable* table = m_database.FindTable(changes.GetTableName())) {
            CopyRecords(*table, changes.GetAdded());
            CopyRecords(*table, changes.GetChanged());
        }
    }
}

void SessionTables::CopyTableText(std::string_view table, const CMultiVarTable& context) {
    // Comes before the lookup, so a table that the context lacks ends up without rows.
    ClearTableCells(table);
    if (const CVarTable* source = context.FindTable(table)) {
        std::vector<int> records(static_cast<std::size_t>(source->GetRecordCount()));
        std::iota(records.begin(), records.end(), 0);
        CopyRecords(*source, records);
    }
}

void SessionTables::CopyRecords(const CVarTable& table, const std::vector<int>& records) {
    // Returns before ChangeText, so that an empty list does not mark the table as changed.
    if (records.empty()) {
        return;
    }
    CTableData& text = ChangeText(table.GetName());
    for (int row = 0; row < table.GetVariableCount(); ++row) {
        // The column is found by name, because the texts can keep columns that the table no longer
        // has, and the positions then differ.
        const int column = text.EnsureColumn(table.GetNames()[row]);
        for (const int record : records) {
            // A collected record may be gone by now.
            if (table.HasRecord(record)) {
                text.SetCell(column, record, table.GetCellByIndex(row, record).ToText());
            }
        }
    }
}

void SessionTables::SetTableCell(std::string_view table, std::string_view variable, int row,
                                 std::string text) {
    ChangeText(table).SetCell(variable, row, std::move(text));
}

void SessionTables::DashTableCells(std::string_view table) {
    ChangeText(table).DashCells();
}

void SessionTables::ClearTableCells(std::string_view table) {
    ChangeText(table).ClearCells();
}

void SessionTables::ClearTableData(std::string_view table) {
    // Assigns into the existing object instead of removing it, so references handed out by GetText
    // stay valid.
    ChangeText(table) = {};
}

void SessionTables::AdoptReloaded(CMultiVarTable tables) {
    m_database.Clear();
    m_database.ClearChanges();
    for (const std::unique_ptr<CVarTable>& table : tables.TakeTables()) {
        // The name is copied out first, since the table that holds it is moved from in the next
        // statement.
        std::string name = table->GetName();
        CopyTableText(m_database.AddTable(std::move(name), std::move(*table)).GetName());
    }
    m_sessionTableCreated = true;
    UpdateTablesMenu();
}

void SessionTables::PrepareForTreatment(const CPGXGenParam& background) {
    m_database.ClearChanges();
    m_database.SetAutoScope(!background.noAutoscope);
    // With a negative number of practice periods a treatment goes on where an earlier run of it stopped.
    const bool startsAfresh = background.numPracticePeriods >= 0;
    for (const QIVDatabaseInfo& declaration : background.tables) {
        // Texts of period tables are cleared in either case, treatment tables only on a fresh
        // start: 0 practice periods remove them, -1 keeps them. Tables with another lifetime are
        // left alone.
        if (declaration.lifetime == TableLifetime::Period) {
            // The table itself stays: it becomes the first period's "OLD" one, and carries the profit on.
            ClearTableData(declaration.name);
        } else if (declaration.lifetime == TableLifetime::Treatment && startsAfresh) {
            m_database.RemoveTable(declaration.name);
            ClearTableData(declaration.name);
        }
    }
}

// Writing to m_texts by another way would leave the windows without notice of the change.
CTableData& SessionTables::ChangeText(std::string_view table) {
    m_windows.NoteTableChanged(table);
    return m_texts.GetTable(table);
}

}  // namespace murvel
