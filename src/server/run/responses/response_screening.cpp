#include "server/run/responses/response_screening.h"

#include <algorithm>

namespace murvel {
namespace {

constexpr std::string_view kFileSeparators = "\t\r\n";

// None when there is no such variable.
ValueType TypeOf(const CMultiVarTable& context, std::string_view table, std::string_view variable) {
    const CVarTable* found = context.FindTable(table);
    const int row = found ? found->FindRowOrElement(variable) : -1;
    return row >= 0 ? found->GetDefaultByIndex(row).GetType() : ValueType::None;
}

}  // namespace

bool ResponseScreening::AdmitsChanges(const QIVDBModificationArray& changes) {
    for (const QIVDBModification& change : changes) {
        const int recordCount = RecordCount(change.table);
        if (!m_run.database.FindTable(change.table) || change.record < 0 || change.record > recordCount) {
            return false;
        }
        // One without a value is skipped when the changes are applied.
        if (!change.value) {
            continue;
        }
        if (!AdmitsValue(change.table, change.variable, change.value->GetType())) {
            return false;
        }
        if (change.record == recordCount) {
            ++m_newRecords[change.table];
        }
    }
    return true;
}

bool ResponseScreening::AdmitsScopes(const ScopeList& scopes) const {
    return !scopes.empty() && std::ranges::all_of(scopes, [this](const ScopePosition& scope) {
        return scope.record >= 0 && scope.record < RecordCount(scope.table);
    });
}

bool ResponseScreening::AdmitsRecords(std::string_view table, const CVarTable& records) const {
    // Records without variables take no room in a message, so there could be millions of them.
    if (!m_run.database.FindTable(table) || (records.IsEmpty() && records.GetRecordCount() > 1)) {
        return false;
    }
    for (int row = 0; row < records.GetVariableCount(); ++row) {
        const std::string& variable = records.GetNames()[row];
        if (!AdmitsValue(table, variable, records.GetDefaultByIndex(row).GetType())) {
            return false;
        }
        for (int record = 0; record < records.GetRecordCount(); ++record) {
            if (!AdmitsValue(table, variable, records.PeekCell(row, record).type)) {
                return false;
            }
        }
    }
    return true;
}

int ResponseScreening::RecordCount(std::string_view table) const {
    const auto added = m_newRecords.find(table);
    return m_run.RecordCount(table) + (added != m_newRecords.end() ? added->second : 0);
}

// The treatment's declaration goes before the table as it is. Where those two differ the fault is the
// treatment's, and the experimenter should hear of it.
bool ResponseScreening::AdmitsValue(std::string_view table, std::string_view variable, ValueType type) const {
    if (type == ValueType::None || variable.find_first_of(kFileSeparators) != std::string_view::npos) {
        return false;
    }
    ValueType expected = TypeOf(*m_run.Background().m_fullContext, table, variable);
    if (expected == ValueType::None) {
        expected = TypeOf(m_run.database, table, variable);
    }
    return expected == ValueType::None || CanAssign(expected, type);
}

}  // namespace murvel
