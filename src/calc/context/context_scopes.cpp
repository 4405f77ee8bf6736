// Opening, stepping and closing the scopes of a context.
#include <algorithm>
#include <cstddef>

#include <fmt/format.h>

#include "calc/context/multi_var_table.h"
#include "calc/tables/var_table_cursor.h"
#include "foundation/app/dialogs.h"

namespace murvel {
namespace {

// A scope starts here, so that its first step leads to record 0.
constexpr int kBeforeFirstRecord = -1;

// One record that holds 0.
constexpr IndexRange kOnlyZero{0, 0, 1};

// A table that an iterator of the same name left unchanged is used again, so that the names in the loop keep
// their places and nothing is allocated.
void FillIteratorTable(CVarTable& table, std::string_view name, IndexRange range, int count) {
    // Besides the name, the table must still hold exactly one variable and no array, because the
    // loop body may have added some.
    if (table.GetName() != name || table.GetVariableCount() != 1 || !table.GetArrays().empty()) {
        table = CVarTable(std::string(name));
        table.AddVariable(table.GetName(), CValueReal());
    }
    table.SetRecordCount(count);
    // A count of 0 also stands for a range without a usable end, so such a range must not be
    // walked.
    if (count > 0) {
        int record = 0;
        range.ForEach([&](double value) { table.SetCell(0, record++, ValueView{ValueType::Real, value}); });
    }
}

}  // namespace

void CMultiVarTable::Bind(CVarTableDescriptor& scope) const {
    // The descriptor is itself a TableBinding, and assigning through this reference replaces just
    // that part. The scope's name, record and cursor stay.
    TableBinding& binding = scope;
    if (scope.IsIterator()) {
        binding = {&scope.iteratorTable, true};
    } else if (scope.kind == ScopeKind::CurrentTable && scope.outer) {
        // Takes over the temporary mark too, so a scope within an iterator's scope writes to the
        // iterator's table as a temporary one.
        binding = scope.outer->Binding();
    } else {
        binding = FindBinding(scope.tableName, scope.outer);
    }
}

void CMultiVarTable::RebindScopes() {
    // Goes from the outermost scope inward, because a CurrentTable scope copies the binding of the
    // one around it, which must be up to date by then.
    for (std::size_t index = 0; index < m_scopes.OpenCount(); ++index) {
        Bind(m_scopes.At(index));
    }
}

// Only a scope whose name leads to the table can change, and one that takes the table of the scope around it.
void CMultiVarTable::RebindScopesOf(std::string_view table) {
    // In check mode a name also leads to what remains without its prefix. With the prefix twice
    // before "Data", the name is compared as it is, then with one prefix, then as "Data", which
    // matches.
    const auto leadsTo = [&](std::string_view name) {
        for (;; name.remove_prefix(kOldTablePrefix.size())) {
            if (name == table) {
                return true;
            }
            if (!IsCheckMode() || !name.starts_with(kOldTablePrefix)) {
                return false;
            }
        }
    };
    for (std::size_t index = 0; index < m_scopes.OpenCount(); ++index) {
        CVarTableDescriptor& scope = m_scopes.At(index);
        if (scope.kind == ScopeKind::CurrentTable || leadsTo(scope.tableName)) {
            Bind(scope);
        }
    }
}

CVarTableDescriptor& CMultiVarTable::Open(ScopeKind kind, std::string_view table) {
    CVarTableDescriptor& scope = m_scopes.Push(kind, table, kBeforeFirstRecord);
    Bind(scope);
    return scope;
}

void CMultiVarTable::PushScope(std::string_view table, int record) {
    CVarTableDescriptor& scope = Open(ScopeKind::NamedTable, table);
    // kLastRecord is resolved once, here: 5 records give record 4, and an empty table gives -1,
    // the place before the first record. Records added later do not move the scope.
    scope.record = record == kLastRecord && scope.table ? scope.table->GetRecordCount() - 1 : record;
}

void CMultiVarTable::PopScope() {
    // Without an open scope the subtraction below would wrap around to a huge count.
    if (m_scopes.Innermost()) {
        m_scopes.CloseDownTo(m_scopes.OpenCount() - 1);
    }
}

void CMultiVarTable::SetScope(std::string_view table, int record) {
    ClearScopes();
    PushScope(table, record);
}

void CMultiVarTable::SetScopes2(std::string_view outer, int outerRecord, std::string_view inner,
                                int innerRecord) {
    SetScope(outer, outerRecord);
    PushScope(inner, innerRecord);
}

void CMultiVarTable::SetScopes3(std::string_view outer, int outerRecord, std::string_view middle,
                                int middleRecord, std::string_view inner, int innerRecord) {
    SetScopes2(outer, outerRecord, middle, middleRecord);
    PushScope(inner, innerRecord);
}

// Expects the outermost scope first, as GetScopes returns it. Every scope comes back as a named
// table, whatever kind it was.
void CMultiVarTable::SetScopes(const ScopeList& scopes) {
    ClearScopes();
    for (const ScopePosition& scope : scopes) {
        PushScope(scope.table, scope.record);
    }
}

// Every drawn plot object keeps its scopes, so this is done once per point of a graph.
ScopeList CMultiVarTable::GetScopes() const {
    // The chain runs from the innermost scope outward, but the list has the outermost first. The
    // depth is therefore counted first and the list filled from its end: three scopes fill places
    // 2, 1 and 0.
    std::size_t depth = 0;
    for (const CVarTableDescriptor* scope = m_scopes.Innermost(); scope; scope = scope->outer) {
        ++depth;
    }
    ScopeList scopes(depth);
    for (const CVarTableDescriptor* scope = m_scopes.Innermost(); scope; scope = scope->outer) {
        scopes[--depth] = {scope->tableName, scope->record};
    }
    return scopes;
}

ScopePosition CMultiVarTable::GetScope(int level) const {
    const CVarTableDescriptor* scope = m_scopes.AtLevel(level);
    return scope ? ScopePosition{scope->tableName, scope->record} : ScopePosition{};
}

bool CMultiVarTable::HasIteratorScope() const {
    return std::ranges::any_of(m_scopes.Chain(), &CVarTableDescriptor::IsIterator);
}

void CMultiVarTable::OpenScope(std::string_view table) {
    Open(ScopeKind::NamedTable, table);
}

void CMultiVarTable::OpenCurrentTableScope() {
    const CVarTableDescriptor* innermost = m_scopes.Innermost();
    Open(ScopeKind::CurrentTable, innermost ? innermost->tableName : std::string_view());
}

void CMultiVarTable::OpenCursorScope(const CVarTableCursor& cursor) {
    // Only the address is kept, so the cursor must outlive the scope.
    Open(ScopeKind::Cursor, cursor.GetTableName()).cursor = &cursor;
}

void CMultiVarTable::OpenIteratorScope(std::string_view name, std::optional<IndexRange> range) {
    IndexRange values = range.value_or(IndexRange{1, static_cast<double>(m_defaultIterations), 1});
    // One value is enough for a check, however long the real loop would be.
    if (IsCheckMode() || values == IndexRange{0, 0, 0}) {
        values = kOnlyZero;
    }
    // If the range has no end within the limit, the scope is still opened, over an empty table, so
    // that the caller can close it as usual.
    const std::optional<int> count = values.Count(kMaxIteratorValues);
    if (!count) {
        ShowMessage(
            fmt::format("The bounds of iterator {} give no end within {} values.", name, kMaxIteratorValues));
    }
    CVarTableDescriptor& scope = Open(range ? ScopeKind::BoundedIterator : ScopeKind::Iterator, name);
    FillIteratorTable(scope.iteratorTable, name, values, count.value_or(0));
}

bool CMultiVarTable::NextSelectedRecord(CVarTableDescriptor& scope) {
    if (scope.cursor && ++scope.cursorPosition < scope.cursor->GetSelectedCount()) {
        scope.record = scope.cursor->GetSelectedRecord(scope.cursorPosition);
        return true;
    }
    // The scope closes itself after the last selected record, or at once without a cursor. The
    // caller must not touch it after false.
    PopScope();
    return false;
}

}  // namespace murvel
