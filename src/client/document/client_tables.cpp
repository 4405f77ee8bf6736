#include "client/document/client_tables.h"

#include <optional>
#include <utility>

#include "calc/context/guards.h"
#include "foundation/text/standard_names.h"
#include "messaging/events/treatment_events.h"

namespace murvel {

ClientTables::ClientTables(const ClockAndGenerator& clockAndGenerator)
    : m_clockAndGenerator(clockAndGenerator) {
    m_tables->SetClockAndGenerator(m_clockAndGenerator);
    m_tables->CreateTable(strSession).EnsureRecord();
    m_tables->SetScope(strSession, 0);
}

void ClientTables::ClearHistory() {
    m_tables->RemoveTable(strHistory);
}

void ClientTables::BeginPeriod() {
    Adopt(CMultiVarTable());
    m_tables->CreateTable(strHistory).AddRecord();
}

void ClientTables::Replace(CMultiVarTable tables, int subject) {
    Adopt(std::move(tables));
    UpdateHistory(subject);
}

void ClientTables::Apply(const std::vector<CDBModification>& modifications, int subject) {
    for (const CDBModification& modification : modifications) {
        Apply(modification, subject);
    }
}

void ClientTables::Apply(const CDBModification& modification, int subject) {
    for (int i = 0; i < std::ssize(modification.recordNrs); ++i) {
        const int record = modification.recordNrs[i];
        const int count = RecordCount(modification.table);
        if (modification.operation == DBOperation::AddRecord &&
            m_tables->AddRecordsUpTo(modification.table, record, m_gapLeft)) {
            m_gapLeft -= RecordCount(modification.table) - count - 1;
        }
        const CScopeCloser scope(*m_tables, modification.table, record);
        m_tables->CopyRecordIntoScope(modification.values, i);
    }
    if (modification.table == strSubjects) {
        UpdateHistory(subject);
    }
    m_tables->ClearChanges();
}

void ClientTables::Apply(const QIVDBModificationArray& changes, int subject) {
    m_tables->ApplyModifications(changes);
    UpdateHistory(subject);
    m_tables->ClearChanges();
}

int ClientTables::RecordCount(std::string_view table) const {
    const CVarTable* found = m_tables->FindTable(table);
    return found != nullptr ? found->GetRecordCount() : 0;
}

// Where the server has sent one of the lasting tables, its table wins.
void ClientTables::Adopt(CMultiVarTable tables) {
    auto next = std::make_shared<CMultiVarTable>(std::move(tables));
    next->SetClockAndGenerator(m_clockAndGenerator);
    for (const char* name : {strHistory, strSession}) {
        std::optional<CVarTable> kept = m_tables->RemoveTable(name);
        if (kept && next->FindTable(name) == nullptr) {
            next->AddTable(name, std::move(*kept));
        }
    }
    m_tables = std::move(next);
}

void ClientTables::UpdateHistory(int subject) {
    CVarTable* history = m_tables->FindTable(strHistory);
    const CVarTable* subjects = m_tables->FindTable(strSubjects);
    if (history != nullptr && subjects != nullptr && subjects->HasRecord(subject)) {
        history->CopyRecordFrom(history->GetRecordCount() - 1, *subjects, subject);
    }
}

}  // namespace murvel
