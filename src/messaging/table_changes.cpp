#include "messaging/table_changes.h"

#include <utility>

#include "foundation/text/standard_names.h"

namespace murvel {
namespace {

// Returns whether it added anything.
bool AddToMessage(const QIVDBChangeInfo& changes, int period, const CMultiVarTable& declaration,
                  const CMultiVarTable& context, CGEMS_PGX_DBModify& message) {
    const std::string& name = changes.GetTableName();
    const CVarTable* source = context.FindTable(name);
    const CVarTable* declared = declaration.FindTable(name);
    if (name == strSummary || name == strLogfile || !source || !declared || declared->IsEmpty()) {
        return false;
    }
    const auto addRecords = [&](DBOperation operation, const std::vector<int>& records) {
        CDBModification modification{period, operation, name, {}, {}};
        for (const int record : records) {
            // The table may have been replaced by a shorter one since.
            if (source->HasRecord(record)) {
                CVarTable& values = modification.values;
                values.CopyRecordDeclaredFrom(values.AddRecord(), *declared, *source, record);
                modification.recordNrs.push_back(record);
            }
        }
        if (!modification.recordNrs.empty()) {
            message.AddModification(std::move(modification));
        }
    };
    const std::size_t countBefore = message.modifications.size();
    addRecords(DBOperation::AddRecord, changes.GetAdded());
    addRecords(DBOperation::ChangeRecord, changes.GetChanged());
    return message.modifications.size() > countBefore;
}

}  // namespace

TableChanges CollectTableChanges(int period, const CMultiVarTable& declaration,
                                 const CMultiVarTable& context) {
    TableChanges result;
    bool onlySubjects = true;
    for (const QIVDBChangeInfo& changes : context.GetChangeCollector()) {
        if (!AddToMessage(changes, period, declaration, context, result.message)) {
            continue;
        }
        if (changes.GetTableName() == strSubjects) {
            result.onlyTo = changes.GetChanged();
        } else {
            onlySubjects = false;
        }
    }
    if (!onlySubjects) {
        result.onlyTo.reset();
    }
    return result;
}

}  // namespace murvel
