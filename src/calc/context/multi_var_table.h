// The context in which every program, expression and condition runs: named tables, a stack of open scopes,
// check mode, trial mode and the change collector. It belongs to one thread. Its guards are in guards.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/changes/change_collector.h"
#include "calc/changes/modification.h"
#include "calc/changes/trial_queue.h"
#include "calc/context/scope_stack.h"
#include "calc/context/table_list.h"
#include "calc/context/table_loader.h"
#include "calc/tables/var_name.h"
#include "calc/tables/var_table.h"
#include "calc/values/value.h"
#include "foundation/app/outside_world.h"

namespace murvel {

class CVersionArchive;
class LaterScheduler;
class LineReader;
class RandomGenerator;
class TextWriter;

// Where the programs of a context read the time and draw their random numbers. Neither is owned.
struct ClockAndGenerator {
    const Clock& clock;
    RandomGenerator& random;
};

// In front of a table's name: that table as it was in the previous period.
inline constexpr std::string_view kOldTablePrefix = "OLD";
std::string OldTableName(std::string_view table);

class CMultiVarTable {
public:
    static constexpr int kMaxIteratorValues = 10'000'000;

    explicit CMultiVarTable(int defaultIterations = 1) : m_defaultIterations(defaultIterations) {}

    // A copy has the tables, scopes, settings, trial, clock and random generator, but no check mode,
    // collected changes or scheduler. The target of an assignment keeps its own check mode, collected
    // changes, scheduler, clock and random generator: a table read from a file or the wire has none of them.
    CMultiVarTable(const CMultiVarTable& other);
    CMultiVarTable(CMultiVarTable&& other) noexcept = default;
    CMultiVarTable& operator=(CMultiVarTable other);

    // Settings

    // How far an iterator or an array without bounds runs: the number of subjects.
    int GetDefaultIterations() const { return m_defaultIterations; }
    void SetDefaultIterations(int count) { m_defaultIterations = count; }

    // Whether a name that a scope's table lacks is sought in the scopes around it.
    bool GetAutoScope() const { return m_autoScope; }
    void SetAutoScope(bool on) { m_autoScope = on; }

    // What gettime() reads, and what random() and its kin draw from. Not owned. Every context that runs
    // programs is given both, checks too. Without them a context falls back on those of the current
    // application, which aborts where given collaborators are required (RequireGivenCollaborators).
    const Clock* GetClock() const { return m_clock; }
    RandomGenerator* GetRandomGenerator() const { return m_random; }
    void SetClockAndGenerator(const ClockAndGenerator& given);
    // Those of `other`, for a context made from it.
    void ShareClockAndGeneratorOf(const CMultiVarTable& other);
    Milliseconds Now() const;
    RandomGenerator& Random() const;
    // How often Now and Random were called: an evaluation that left it alone gives the same again.
    std::uint64_t WorldReads() const { return m_worldReads; }

    // True while a CCheckModeLock lives.
    bool IsCheckMode() const { return m_checkModeLocks > 0; }

    // Without a scheduler `later` does nothing. Not owned.
    LaterScheduler* GetScheduler() const { return m_scheduler; }
    void SetScheduler(LaterScheduler* scheduler) { m_scheduler = scheduler; }

    // Tables. A table keeps its address until it is removed; open scopes follow its name.

    // The first table of the name, else that of an open iterator. In check mode "OLDx" also stands for "x".
    CVarTable* FindTable(std::string_view name);
    const CVarTable* FindTable(std::string_view name) const;

    // In order of creation, without the tables of iterators.
    int GetTableCount() const { return m_tables.Size(); }
    const CVarTable& GetTable(int index) const;
    const std::string& GetTableName(int index) const { return GetTable(index).GetName(); }

    // The table of this very name, appended empty when there is none.
    CVarTable& CreateTable(std::string_view name);

    // Appends the table under the name, whether or not that is taken. A table keeps the name that it was
    // added under: a table assigned to one of the context's must have the same name.
    CVarTable& AddTable(std::string name, CVarTable table);

    // Takes out the first table of the name, and drops the assignments queued for it.
    std::optional<CVarTable> RemoveTable(std::string_view name);

    // Removes "OLDx"; then the table "x", if there is one, becomes "OLDx".
    void RetireTable(std::string_view name);

    // Removes every table and queued assignment; scopes, settings and collected changes stay.
    void Clear();
    // The same, handing the tables over in order.
    std::vector<std::unique_ptr<CVarTable>> TakeTables();

    // Appends every table that both have, restricted to the variables of `declaration`, and takes the
    // settings of `source`.
    void CopyDeclaredFrom(const CMultiVarTable& declaration, const CMultiVarTable& source);

    // Scopes on one record. The table and the record need not exist; then nothing is found or stored there.

    // The record may be kLastRecord.
    void PushScope(std::string_view table, int record);

    // Puts the innermost scope, which must be one on a record, on another record of its table. It is the
    // same as closing it and opening it anew there, but does not look for the table again.
    void MoveScope(int record) { m_scopes.Innermost()->record = record; }

    // Closes the innermost scope, of whatever kind.
    void PopScope();
    void ClearScopes() { m_scopes.CloseDownTo(0); }

    // Each closes all scopes and opens the given ones, outermost first.
    void SetScope(std::string_view table, int record);
    void SetScopes2(std::string_view outer, int outerRecord, std::string_view inner, int innerRecord);
    void SetScopes3(std::string_view outer, int outerRecord, std::string_view middle, int middleRecord,
                    std::string_view inner, int innerRecord);
    void SetScopes(const ScopeList& scopes);

    ScopeList GetScopes() const;

    // An empty name and -1 when there is no scope at the level.
    ScopePosition GetScope(int level = kInnermostScope) const;

    // Null when there is no scope at the level.
    const CVarTableDescriptor* ResolveScope(int level) const { return m_scopes.AtLevel(level); }

    // Such scopes cannot be opened again from GetScopes().
    bool HasIteratorScope() const;

    // Scopes that step through records. Each opens before its first record:
    //     context.OpenScope("subjects");
    //     while (context.NextRecord()) { ... }

    void OpenScope(std::string_view table);

    // Over the table of the innermost scope.
    void OpenCurrentTableScope();

    // Over the cursor's selection; the cursor must outlive the scope.
    void OpenCursorScope(const CVarTableCursor& cursor);

    // Over a temporary table with one variable, both named `name`; without a range it runs from 1 to the
    // default iteration count. In check mode it has one record that holds 0. A runaway range gets a message
    // and no records.
    void OpenIteratorScope(std::string_view name, std::optional<IndexRange> range = std::nullopt);

    // Moves the innermost scope on. After the last record it closes the scope and returns false.
    bool NextRecord();

    // Reading. The search starts at the level and, with auto-scope and a level that is not negative, goes on
    // outward. In trial mode the queued values are seen.

    ValueView PeekCell(const CVarName& name, int level = kInnermostScope) const;
    std::optional<CValue> FindCell(const CVarName& name, int level = kInnermostScope) const;

    // Assigns the cell to the target, converting; false when there is none.
    bool GetValue(const CVarName& name, CValue& target, int level = kInnermostScope) const;

    // 0 for a text or a missing variable.
    double GetNumber(const CVarName& name, int level = kInnermostScope) const {
        return PeekCell(name, level).number;
    }
    ValueType GetType(const CVarName& name, int level = kInnermostScope) const {
        return PeekCell(name, level).type;
    }

    ValueView PeekArrayElement(const CVarName& array, double index, int level = kInnermostScope) const;
    std::optional<CValue> FindArrayElementCell(const CVarName& array, double index,
                                               int level = kInnermostScope) const;

    // Asks the innermost scope's table only.
    bool HasArray(std::string_view name) const;

    // Writing. Changes are noted in the collector or, in trial mode, queued. New variables, arrays and
    // records exist at once in either mode.

    // Never searches outward: the table at the level gets the variable when it lacks it.
    void SetValue(const CVarName& name, const CValue& value, int level = kInnermostScope);

    // Searches outward like reading; false when there is no such element in reach.
    bool SetArrayElement(const CVarName& array, double index, const CValue& value,
                         int level = kInnermostScope);

    // CVarTable::DefineArray on the innermost scope's table; false without one.
    bool DefineArray(std::string_view name, IndexRange range, const CValue& initial);

    // Appends a record, to a new table if need be, and returns its number. In check mode a table never gets a
    // second record: the result is 0.
    int AddRecord(std::string_view table);

    // Record numbers arrive from the network, and each record in a gap takes memory.
    static constexpr int kMaxRecordGap = 1'000'000;

    // Appends records until the given one exists, unless more than `maxGap` records lie between the last one
    // and it; true when any was added.
    bool AddRecordsUpTo(std::string_view table, int record, int maxGap = kMaxRecordGap);

    // Skips a change without a value, table or record. In trial mode it may name the next new record.
    void ApplyModifications(const QIVDBModificationArray& modifications);

    // Copies a record of another table into the current record of the innermost scope.
    void CopyRecordIntoScope(const CVarTable& source, int sourceRecord);

    // Declares the name, typed as in `source`, in the first scope from the level outward whose table has it
    // in `source`.
    void DeclareVariable(std::string_view name, int level, const CMultiVarTable& source);
    void DeclareArrayVariable(std::string_view name, int level, const CMultiVarTable& source);

    // Trial mode; see QIVDBTrialer.

    bool IsTrialMode() const { return m_trial; }
    void BeginTrial() { m_trial = true; }
    void CommitTrial();
    void CancelTrial();

    // Collected changes

    const QIVMultiDBChangeInfo& GetChangeCollector() const { return m_changes; }
    void ClearChanges() { m_changes.Clear(); }

    // Texts of the language

    // Splits "x[i+1]" and evaluates the index here. Nothing for any other text, and nothing after a message
    // for an index that does not compile.
    std::optional<ArrayElement> StrVarIsArray(std::string_view text);

    // An element text, or an identifier other than "_".
    bool IsValidVariableText(std::string_view text);

    // Compiles, checks and evaluates an expression that the target's type can take; "_" resets the target.
    bool EvaluateTextInto(std::string_view text, CValue& target);

    bool CheckCursor(CVarTableCursor& cursor);

    // Files

    // Every table, each after a line with "TABLE" and its name.
    void WriteText(TextWriter& file, std::string_view prefix = {}) const;

    // Reads the next block of a data file; nothing when there is none. The records are noted as added, and
    // the last one stays open as the only scope.
    std::optional<LoadedBlock> LoadTable(LineReader& file, const LoadOptions& options = {});

    void Serialize(CVersionArchive& archive);

    // The two halves of Serialize, for a sender who encodes the settings and tables once for many receivers.
    void SerializeTables(CVersionArchive& archive);
    void SerializeScopes(CVersionArchive& archive);

private:
    friend class CCheckModeLock;
    class BlockLoader;
    friend class CScopeCloser;
    friend class CScopeHider;

    // Where a search by name ended: `index` is a row or an array of the scope's table.
    struct Hit {
        const CVarTableDescriptor* scope = nullptr;
        int index = -1;
    };

    CVarTable* FindOwnTable(std::string_view name) const;
    TableBinding FindBinding(std::string_view name, const CVarTableDescriptor* innermost) const;
    TableBinding BindOrCreate(std::string_view name);
    const CVarTable* TableAsKnownTo(const CVarTableDescriptor& scope) const;
    void Bind(CVarTableDescriptor& scope) const;
    void RebindScopes();
    // After a table of the name came or went.
    void RebindScopesOf(std::string_view table);
    CVarTableDescriptor& Open(ScopeKind kind, std::string_view table);
    bool NextSelectedRecord(CVarTableDescriptor& scope);

    template <int (CVarName::*Find)(const CVarTable&) const>
    Hit Search(const CVarName& name, int level) const;
    Hit SearchElement(const CVarName& array, double index, int level) const;
    ValueView Peek(const CVarTableDescriptor& scope, int row) const;
    std::optional<CValue> Read(const CVarTableDescriptor& scope, int row) const;

    bool Queues(TableBinding binding) const { return m_trial && !binding.temporary; }
    int AppendRecord(TableBinding binding);
    // AddRecord on a table that is found already.
    int AddRecordTo(TableBinding binding);
    void ApplyModification(const QIVDBModification& modification);
    void Store(TableBinding binding, int row, int record, ValueView value);
    void NoteChanged(TableBinding binding, int record);
    void NoteNewVariable(TableBinding binding);

    ScopeStack m_scopes;
    bool m_autoScope = true;
    const Clock* m_clock = nullptr;
    RandomGenerator* m_random = nullptr;
    mutable std::uint64_t m_worldReads = 0;
    bool m_trial = false;
    int m_checkModeLocks = 0;
    int m_defaultIterations;
    TrialQueue m_queue;
    TableList m_tables;
    QIVMultiDBChangeInfo m_changes;
    LaterScheduler* m_scheduler = nullptr;
};

// What a program does once per record is inline.

inline bool CMultiVarTable::NextRecord() {
    CVarTableDescriptor* scope = m_scopes.Innermost();
    if (scope && scope->kind == ScopeKind::Cursor) {
        return NextSelectedRecord(*scope);
    }
    if (scope && scope->table && scope->record < scope->table->GetRecordCount() - 1) {
        ++scope->record;
        return true;
    }
    PopScope();
    return false;
}

template <int (CVarName::*Find)(const CVarTable&) const>
inline CMultiVarTable::Hit CMultiVarTable::Search(const CVarName& name, int level) const {
    for (const auto* scope = m_scopes.AtLevel(level); scope && scope->table; scope = scope->outer) {
        if (const int index = (name.*Find)(*scope->table); index >= 0) {
            return {scope, index};
        }
        if (!m_autoScope) {
            break;
        }
    }
    return {};
}

inline ValueView CMultiVarTable::Peek(const CVarTableDescriptor& scope, int row) const {
    if (m_trial) [[unlikely]] {
        if (const CValue* queued = m_queue.Find(*scope.table, row, scope.record)) {
            return queued->View();
        }
    }
    return scope.table->PeekCell(row, scope.record);
}

inline ValueView CMultiVarTable::PeekCell(const CVarName& name, int level) const {
    const Hit hit = Search<&CVarName::RowIn>(name, level);
    return hit.scope ? Peek(*hit.scope, hit.index) : ValueView{};
}

}  // namespace murvel
