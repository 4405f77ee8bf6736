// Everything that writes through a context: assignments, new records, declarations and trials.
#include <cstdint>
#include <limits>

#include "calc/context/multi_var_table.h"

namespace murvel {

void CMultiVarTable::NoteChanged(TableBinding binding, int record) {
    // Temporary tables keep no change notes. A record that does not exist yet is skipped too;
    // AppendRecord notes it when it is made.
    if (!binding.temporary && binding.table->HasRecord(record)) {
        m_changes.GetChangeInfo(binding.table->GetName()).NoteChanged(record);
    }
}

// A new variable is new in every record.
void CMultiVarTable::NoteNewVariable(TableBinding binding) {
    if (Queues(binding)) {
        return;
    }
    // A table without records has no cell that the new variable could change.
    if (!binding.temporary && binding.table->GetRecordCount() > 0) {
        m_changes.GetChangeInfo(binding.table->GetName()).NoteAllChanged(binding.table->GetRecordCount());
    }
}

void CMultiVarTable::Store(TableBinding binding, int row, int record, ValueView value) {
    if (Queues(binding)) {
        m_queue.Add({binding.table, row, record, CValue(value)});
    } else {
        NoteChanged(binding, record);
        binding.table->SetCell(row, record, value);
    }
}

int CMultiVarTable::AppendRecord(TableBinding binding) {
    const int record = binding.table->AddRecord();
    if (!binding.temporary && binding.table->GetRecordCount() > 0) {
        m_changes.GetChangeInfo(binding.table->GetName()).NoteAdded(record);
    }
    return record;
}

// Writes only to the scope at this level and never searches further out. A variable that its table
// lacks is added there with the type of the value.
void CMultiVarTable::SetValue(const CVarName& name, const CValue& value, int level) {
    const CVarTableDescriptor* scope = m_scopes.AtLevel(level);
    if (!scope || !scope->table) {
        return;
    }
    int row = name.RowIn(*scope->table);
    if (row < 0) {
        row = scope->table->AddVariable(name.Text(), CValue(value.GetType()));
        NoteNewVariable(scope->Binding());
    }
    // A value equal to the stored one is not written, so its record is not noted as changed. While
    // assignments queue, that test must not be used, because the table does not show what waits:
    // with 5 in the cell and 7 queued, assigning 5 must be queued as well, or the commit would
    // leave 7.
    if (Queues(scope->Binding()) || !scope->table->PeekCell(row, scope->record).IsSame(value.View())) {
        Store(scope->Binding(), row, scope->record, value.View());
    }
}

// Unlike SetValue, this creates nothing: an array or index that is not found gives false.
bool CMultiVarTable::SetArrayElement(const CVarName& array, double index, const CValue& value, int level) {
    const Hit hit = SearchElement(array, index, level);
    if (hit.scope) {
        Store(hit.scope->Binding(), hit.index, hit.scope->record, value.View());
    }
    return hit.scope != nullptr;
}

bool CMultiVarTable::DefineArray(std::string_view name, IndexRange range, const CValue& initial) {
    const CVarTableDescriptor* scope = m_scopes.Innermost();
    return scope && scope->table && scope->table->DefineArray(name, range, initial);
}

int CMultiVarTable::AddRecord(std::string_view table) {
    return AddRecordTo(BindOrCreate(table));
}

int CMultiVarTable::AddRecordTo(TableBinding binding) {
    // In check mode a table that has record 0 gets no more here, and the caller is given that
    // record.
    return IsCheckMode() && binding.table->HasRecord(0) ? 0 : AppendRecord(binding);
}

// Appends records until the given one exists, and refuses if it exists already or lies too far
// out. With 3 records and a maxGap of 2, record 5 is accepted (5 - 3 = 2) and records 3, 4 and 5
// are appended, while record 6 is refused. In check mode the goal is record 0, so only an empty
// table grows.
bool CMultiVarTable::AddRecordsUpTo(std::string_view table, int record, int maxGap) {
    const TableBinding binding = BindOrCreate(table);
    const int last = IsCheckMode() ? 0 : record;
    const int count = binding.table->GetRecordCount();
    // The last record number that a count of records can reach is one below the highest int.
    if (last < count || last == std::numeric_limits<int>::max() || std::int64_t{last} - count > maxGap) {
        return false;
    }
    while (!binding.table->HasRecord(last)) {
        AppendRecord(binding);
    }
    return true;
}

void CMultiVarTable::ApplyModifications(const QIVDBModificationArray& modifications) {
    for (const QIVDBModification& modification : modifications) {
        // A change without a value, or with an untyped one, would give a new variable no type, so
        // it is left out.
        if (modification.value && modification.value->GetType() != ValueType::None) {
            ApplyModification(modification);
        }
    }
}

// A change to an unknown table or an unreachable record is ignored without a report. The record is
// tested before the variable is looked up, so an ignored change adds no variable either.
void CMultiVarTable::ApplyModification(const QIVDBModification& modification) {
    const TableBinding binding = FindBinding(modification.table, m_scopes.Innermost());
    if (!binding.table) {
        return;
    }
    CVarTable& table = *binding.table;
    const int record = modification.record;
    // Written directly, a change needs an existing record. When queued, it may also go to a record
    // that the commit will append, so the order of the list matters: with 3 records, a change to
    // record 4 counts only after one to record 3.
    if (Queues(binding) ? !m_queue.Reaches(table, record) : !table.HasRecord(record)) {
        return;
    }
    int row = table.FindRowOrElement(modification.variable);
    if (row < 0) {
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): ApplyModifications skips those without
        row = table.AddVariable(modification.variable, CValue(modification.value->GetType()));
        NoteNewVariable(binding);
    }
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): as above
    Store(binding, row, record, modification.value->View());
}

void CMultiVarTable::CopyRecordIntoScope(const CVarTable& source, int sourceRecord) {
    const CVarTableDescriptor* scope = m_scopes.Innermost();
    if (!scope || !scope->table) {
        return;
    }
    // Without a queue the record is copied in one step. Otherwise each cell must pass through
    // Store, so that the values wait with the other assignments.
    if (!Queues(scope->Binding())) {
        NoteChanged(scope->Binding(), scope->record);
        scope->table->CopyRecordFrom(scope->record, source, sourceRecord);
    } else if (source.HasRecord(sourceRecord)) {
        for (int sourceRow = 0; sourceRow < source.GetVariableCount(); ++sourceRow) {
            const ValueView cell = source.PeekCell(sourceRow, sourceRecord);
            // Rows are matched by name, since the two tables may hold their variables in different
            // orders. A missing variable is added at once; only its value waits.
            const int row = scope->table->FindOrAddVariable(source.GetNames()[sourceRow], CValue(cell.type));
            Store(scope->Binding(), row, scope->record, cell);
        }
    }
}

// An iterator's table answers for itself: the source knows nothing of it.
const CVarTable* CMultiVarTable::TableAsKnownTo(const CVarTableDescriptor& scope) const {
    return scope.temporary ? scope.table : FindTable(scope.tableName);
}

// From the outermost scope, level -1, both declarations go on with level 0 and outward.

void CMultiVarTable::DeclareVariable(std::string_view name, int level, const CMultiVarTable& source) {
    // The first scope whose source table knows the name ends the search, even if nothing can be
    // stored there because the scope has no table or a temporary one.
    for (; const CVarTableDescriptor* scope = m_scopes.AtLevel(level); ++level) {
        const CVarTable* sourceTable = source.TableAsKnownTo(*scope);
        const CValue* sourceDefault = sourceTable ? sourceTable->GetDefault(name) : nullptr;
        if (!sourceDefault) {
            continue;
        }
        if (scope->table && !scope->temporary) {
            // Only the type comes from the source, not the value. The cell in record 0 decides it,
            // and the variable's default does so if there is no such cell.
            const CValue reset(sourceTable->GetCell(name, 0).value_or(*sourceDefault).GetType());
            Store(scope->Binding(), scope->table->FindOrAddVariable(name, reset), scope->record,
                  reset.View());
        }
        return;
    }
}

void CMultiVarTable::DeclareArrayVariable(std::string_view name, int level, const CMultiVarTable& source) {
    for (; const CVarTableDescriptor* scope = m_scopes.AtLevel(level); ++level) {
        const CVarTable* sourceTable = source.TableAsKnownTo(*scope);
        const CVarArrayInfo* array = sourceTable ? sourceTable->GetArray(name) : nullptr;
        if (!array) {
            continue;
        }
        // An array that the table already has keeps its range and its values.
        if (scope->table && !scope->table->HasArray(name)) {
            // The element with index 0 gives the type for the whole array. A range without that
            // index, such as 1 to 5, falls back to Real.
            const int row = array->FindRow(0);
            const ValueType type = row >= 0 ? sourceTable->GetDefaultByIndex(row).GetType() : ValueType::Real;
            scope->table->DefineArray(name, array->range, CValue(type));
        }
        return;
    }
}

void CMultiVarTable::CommitTrial() {
    // Trial mode must end before the loop, or Store would queue the items again instead of writing
    // them.
    m_trial = false;
    for (const CVarListTrialItem& item : m_queue.Take()) {
        const TableBinding binding{item.table, false};
        // The first item for a new record appends it, and later ones find it there. With 3 records
        // and items for records 3, 3 and 4, the first makes record 3, the second just writes, and
        // the third makes record 4. This relies on the queue's order and on Reaches having refused
        // gaps.
        if (item.record == item.table->GetRecordCount()) {
            AppendRecord(binding);
        }
        Store(binding, item.row, item.record, item.value.View());
    }
}

void CMultiVarTable::CancelTrial() {
    m_trial = false;
    m_queue.Take();
}

}  // namespace murvel
