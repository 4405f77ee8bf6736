// A subject's copy of the run-time tables. Two of them outlive the others: "session", and the client's own
// " history", whose last record follows the subject's record of "subjects".
#pragma once

#include <memory>
#include <vector>

#include "calc/context/multi_var_table.h"

namespace murvel {

struct CDBModification;

class ClientTables {
public:
    // With one empty record of "session", which is open. Every object of tables reads the time and draws its
    // random numbers from `clockAndGenerator`.
    explicit ClientTables(const ClockAndGenerator& clockAndGenerator);

    // That of every object of tables, and of the treatment's own contexts.
    const ClockAndGenerator& Programs() const { return m_clockAndGenerator; }

    // Never null. A new period and a replacement make a new object, so whoever holds the old one can go on.
    const std::shared_ptr<CMultiVarTable>& Get() const { return m_tables; }

    void ClearHistory();

    // Drops all other tables, and adds a record to the history.
    void BeginPeriod();

    // `subject` is the own record of "subjects".
    void Replace(CMultiVarTable tables, int subject);
    // The changes of one message.
    void Apply(const std::vector<CDBModification>& modifications, int subject);
    void Apply(const QIVDBModificationArray& changes, int subject);

private:
    void Apply(const CDBModification& modification, int subject);
    int RecordCount(std::string_view table) const;

    void Adopt(CMultiVarTable tables);
    void UpdateHistory(int subject);

    const ClockAndGenerator m_clockAndGenerator;
    std::shared_ptr<CMultiVarTable> m_tables = std::make_shared<CMultiVarTable>();
    // The records that messages may still add in the gaps before the records that they name, over the whole
    // session: one message or many, what they add follows what they hold.
    int m_gapLeft = CMultiVarTable::kMaxRecordGap;
};

}  // namespace murvel
