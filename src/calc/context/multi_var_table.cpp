// A context as a whole, and its list of tables.
#include "calc/context/multi_var_table.h"

#include <cstddef>
#include <unordered_map>
#include <utility>

#include "foundation/app/app.h"

namespace murvel {

std::string OldTableName(std::string_view table) {
    return std::string(kOldTablePrefix).append(table);
}

// The copied queue still points at the tables of `other` and the copied scopes at none, so the
// tables must be copied first, then the queue retargeted and the scopes bound.
CMultiVarTable::CMultiVarTable(const CMultiVarTable& other)
    : m_scopes(other.m_scopes),
      m_autoScope(other.m_autoScope),
      m_clock(other.m_clock),
      m_random(other.m_random),
      m_trial(other.m_trial),
      m_defaultIterations(other.m_defaultIterations),
      m_queue(other.m_queue) {
    other.m_tables.ForEach(
        [&](const CVarTable& table) { m_tables.Append(std::make_unique<CVarTable>(table)); });
    std::unordered_map<const CVarTable*, CVarTable*> copies;
    m_queue.Retarget([&](CVarTable* theirs) {
        // Filled on the first call, so that a copy with nothing queued builds no map. Both lists
        // have the same order, so position n of one matches position n of the other.
        if (copies.empty()) {
            int index = 0;
            other.m_tables.ForEach(
                [&](const CVarTable& table) { copies.emplace(&table, &m_tables.At(index++)); });
        }
        return copies.at(theirs);
    });
    RebindScopes();
}

CMultiVarTable& CMultiVarTable::operator=(CMultiVarTable other) {
    m_scopes = std::move(other.m_scopes);
    m_autoScope = other.m_autoScope;
    m_trial = other.m_trial;
    m_defaultIterations = other.m_defaultIterations;
    // The tables are held through unique_ptr and keep their addresses when the list moves, so the
    // pointers in the queue still fit the tables that follow.
    m_queue = std::move(other.m_queue);
    m_tables = std::move(other.m_tables);
    RebindScopes();
    return *this;
}

void CMultiVarTable::SetClockAndGenerator(const ClockAndGenerator& given) {
    m_clock = &given.clock;
    m_random = &given.random;
}

void CMultiVarTable::ShareClockAndGeneratorOf(const CMultiVarTable& other) {
    m_clock = other.m_clock;
    m_random = other.m_random;
}

Milliseconds CMultiVarTable::Now() const {
    // Counted before the source is chosen, so a read through the application counts too.
    ++m_worldReads;
    return m_clock != nullptr ? m_clock->Now() : FallBackOnTheApp("clock").Now();
}

RandomGenerator& CMultiVarTable::Random() const {
    ++m_worldReads;
    return m_random != nullptr ? *m_random : FallBackOnTheApp("random generator").Random();
}

CVarTable* CMultiVarTable::FindOwnTable(std::string_view name) const {
    return m_tables.Find(name);
}

// Only the iterators from `innermost` outward are in sight.
TableBinding CMultiVarTable::FindBinding(std::string_view name, const CVarTableDescriptor* innermost) const {
    // Each round looks for a table of the context first and for an open iterator second, so a
    // table hides an iterator of the same name. In check mode "OLDOLDx" is tried as "OLDOLDx",
    // "OLDx" and "x".
    for (;; name.remove_prefix(kOldTablePrefix.size())) {
        if (CVarTable* table = FindOwnTable(name)) {
            return {table, false};
        }
        for (const CVarTableDescriptor* scope = innermost; scope; scope = scope->outer) {
            if (scope->IsIterator() && scope->tableName == name) {
                return scope->Binding();
            }
        }
        // The prefix is known to be there before the loop step cuts it off, so the name never gets
        // shorter than that cut allows.
        if (!IsCheckMode() || !name.starts_with(kOldTablePrefix)) {
            return {};
        }
    }
}

TableBinding CMultiVarTable::BindOrCreate(std::string_view name) {
    const TableBinding binding = FindBinding(name, m_scopes.Innermost());
    // In check mode "OLDx" may bind to an existing "x", and then no table is made.
    return binding.table ? binding : TableBinding{&CreateTable(name), false};
}

CVarTable* CMultiVarTable::FindTable(std::string_view name) {
    return FindBinding(name, m_scopes.Innermost()).table;
}

const CVarTable* CMultiVarTable::FindTable(std::string_view name) const {
    return FindBinding(name, m_scopes.Innermost()).table;
}

const CVarTable& CMultiVarTable::GetTable(int index) const {
    return m_tables.At(index);
}

CVarTable& CMultiVarTable::CreateTable(std::string_view name) {
    // Looks among the context's own tables only: neither an open iterator of this name nor, in
    // check mode, "x" for "OLDx" keeps the table from being created.
    CVarTable* table = FindOwnTable(name);
    return table ? *table : AddTable(std::string(name), CVarTable());
}

CVarTable& CMultiVarTable::AddTable(std::string name, CVarTable table) {
    // Must come before Append, which files the table under the name it has at that moment.
    table.SetName(std::move(name));
    CVarTable& added = m_tables.Append(std::make_unique<CVarTable>(std::move(table)));
    // `name` has been moved from, so the name is read from the table.
    RebindScopesOf(added.GetName());
    return added;
}

std::optional<CVarTable> CMultiVarTable::RemoveTable(std::string_view name) {
    const std::unique_ptr<CVarTable> removed = m_tables.Remove(name);
    if (!removed) {
        return std::nullopt;
    }
    // `removed` keeps the table alive while its address is compared. Null drops an assignment; the
    // other tables are returned unchanged.
    m_queue.Retarget([&](CVarTable* table) { return table != removed.get() ? table : nullptr; });
    RebindScopesOf(name);
    // The contents move into a new object, so the table's former address is of no use to the
    // caller.
    return std::move(*removed);
}

void CMultiVarTable::RetireTable(std::string_view name) {
    std::string oldName = OldTableName(name);
    // Happens even if there is no table `name`: without a current table the old one goes as well.
    RemoveTable(oldName);
    if (std::optional<CVarTable> table = RemoveTable(name)) {
        // The table comes back at the end of the order, without the assignments that were queued
        // for it.
        AddTable(std::move(oldName), std::move(*table));
    }
}

void CMultiVarTable::Clear() {
    // The queue refers to tables by address, so it is emptied before they go.
    m_queue.Take();
    m_tables.Clear();
    RebindScopes();
}

std::vector<std::unique_ptr<CVarTable>> CMultiVarTable::TakeTables() {
    m_queue.Take();
    std::vector<std::unique_ptr<CVarTable>> tables = m_tables.TakeAll();
    // Until this is done the open scopes still point at tables that now belong to the caller.
    RebindScopes();
    return tables;
}

void CMultiVarTable::CopyDeclaredFrom(const CMultiVarTable& declaration, const CMultiVarTable& source) {
    m_defaultIterations = source.m_defaultIterations;
    m_autoScope = source.m_autoScope;
    m_clock = source.m_clock;
    m_random = source.m_random;
    declaration.m_tables.ForEach([&](const CVarTable& declared) {
        // The new tables follow the order of `declaration`, and one that `source` lacks is
        // skipped. Tables already here stay, even under the same name.
        if (const CVarTable* sourceTable = source.FindOwnTable(declared.GetName())) {
            AddTable(declared.GetName(), CVarTable()).CopyDeclaredFrom(declared, *sourceTable);
        }
    });
}

}  // namespace murvel
