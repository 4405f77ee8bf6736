// A view of one table: the records for which a condition holds, in the order of a list of sort keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/language/source_text.h"
#include "calc/tables/insertion_list.h"

namespace murvel {

class CMultiVarTable;

// The records that a cursor selects, in sort order. Records that are all alike (a table without variables,
// whose condition and keys draw nothing) are kept as a rule rather than one by one, so that a selection of
// millions of them costs nothing.
class CursorSelection {
public:
    class Iterator {
    public:
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const CursorSelection* selection, int position)
            : m_selection(selection), m_position(position) {}
        int operator*() const { return (*m_selection)[m_position]; }
        Iterator& operator++() {
            ++m_position;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_position;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_position == other.m_position; }

    private:
        const CursorSelection* m_selection = nullptr;
        int m_position = 0;
    };
    using iterator = Iterator;
    using const_iterator = Iterator;
    using value_type = int;

    CursorSelection() = default;
    explicit CursorSelection(std::vector<int> records);
    // All of `count` alike records, in the order of an insertion that finds every key equal when sorted.
    static CursorSelection AllAlike(int count, bool sorted);

    int size() const { return m_alike ? m_alikeCount : static_cast<int>(m_records.size()); }
    // Whether the records are all alike, as AllAlike made them.
    bool IsAlike() const { return m_alike; }
    bool empty() const { return size() == 0; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    // The record at a position from 0 to size() - 1.
    int operator[](int position) const;
    // Where a record stands, or -1.
    int PositionOf(int record) const;
    std::vector<int> ToVector() const { return {begin(), end()}; }

    bool operator==(const CursorSelection&) const = default;

private:
    std::vector<int> m_records;
    // Where the records are alike, only their count and whether they were sorted.
    bool m_alike = false;
    int m_alikeCount = 0;
    bool m_alikeSorted = false;
    // By record, for the records one by one.
    std::vector<int> m_positions;
};

// An empty condition selects every record. The sort text lists expressions separated by ";", each ascending
// unless it begins with "-". Every operation compiles the cursor first, if need be.
class CVarTableCursor {
public:
    CVarTableCursor(std::string table, std::string condition, std::string sorting);

    const std::string& GetTableName() const { return m_table; }

    // After a failure every further call fails again, and shows the syntax error again unless quiet.
    bool Compile(Report report = Report::Loud);

    // The type check, in a scope on record 0. A missing table fails without a message; an empty one passes.
    bool Check(CMultiVarTable& context);

    // Declares in `target` what the condition and the keys read, in a scope on record 0.
    void DeclareVariables(CMultiVarTable& target, const CMultiVarTable& source);

    // Empties the selection.
    void Reset();

    // Selects and sorts anew, with each record as a scope on top of those that are open. A missing table, or
    // a text that does not compile, selects nothing.
    void Refresh(CMultiVarTable& context);

    // The selected records in sort order, as of the last Refresh.
    const CursorSelection& GetSelection() const { return m_selection; }
    int GetSelectedCount() const { return m_selection.size(); }
    int GetSelectedRecord(int position) const;

    // Where a record stands in the selection, or -1.
    int GetPosition(int record) const;

private:
    struct SortKey {
        CCalcExpression expression;
        int direction = 1;  // 1 ascending, -1 descending
    };

    bool CompileSortKeys(Report report);
    // These three work in the scope that Refresh opens on the table, and move it to the records they need.
    bool Selects(CMultiVarTable& context, int record) const;
    int Compare(CMultiVarTable& context, int recordA, int recordB) const;
    int FindInsertPosition(CMultiVarTable& context, const InsertionList& selection, int record) const;

    std::string m_table;
    ConditionText m_condition;
    std::string m_sorting;
    std::vector<SortKey> m_keys;
    bool m_compiled = false;
    CursorSelection m_selection;
};

}  // namespace murvel
