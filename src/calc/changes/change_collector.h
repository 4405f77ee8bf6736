// The change collector of a context: which records of which tables were added or changed since it was last
// cleared. Sorvane builds the table changes for its clients and its table windows from it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/tables/row_index.h"

namespace murvel {

// The changes of one table. Both lists ascend, and no record is in both. Records may be noted in any
// order: one that arrives out of order waits in a tail that is sorted in when the tail has grown as long as
// the ordered part or when the lists are read, so noting n records costs n log n whatever their order.
class QIVDBChangeInfo {
public:
    explicit QIVDBChangeInfo(std::string table) : m_table(std::move(table)) {}

    const std::string& GetTableName() const { return m_table; }
    const std::vector<int>& GetAdded() const;
    const std::vector<int>& GetChanged() const;

    void NoteAdded(int record);
    void NoteChanged(int record);
    // NoteChanged for every record below the count, in time that follows the records that were not noted
    // yet, so that a wide table's new variables are noted at once.
    void NoteAllChanged(int recordCount);

    // The elements sorted, merged or shifted so far to keep the lists in order, for tests of its cost.
    std::size_t GetOrderingWork() const { return m_orderingWork; }

private:
    // A list ascends up to `ordered`; the records after it are noted but not yet sorted in.
    struct Records {
        std::vector<int> records;
        std::size_t ordered = 0;
    };
    void Note(Records& list, int record);
    void SortIn(Records& list) const;
    void Settle() const;

    std::string m_table;
    // Read through const references, so they are put in order when read.
    mutable Records m_added;
    mutable Records m_changed;
    // Whether a record may be in both lists, or a list has a tail.
    mutable bool m_unsettled = false;
    mutable std::size_t m_orderingWork = 0;
};

// Iterates over the tables in the order in which they first changed. A table may have been removed or
// replaced since, so look it up and mind its record count.
class QIVMultiDBChangeInfo {
public:
    // The table's changes, appended empty when it has none yet.
    QIVDBChangeInfo& GetChangeInfo(std::string_view table);

    void Clear() {
        m_tables.clear();
        m_indexes.Clear();
        m_recent = {};
    }
    bool IsEmpty() const { return m_tables.empty(); }
    auto begin() const { return m_tables.begin(); }
    auto end() const { return m_tables.end(); }

private:
    std::string_view NameOf(int index) const;

    std::vector<QIVDBChangeInfo> m_tables;
    RowIndex m_indexes;
    // The two tables asked for last, the latest first: a program mostly asks for them again, as a loop that
    // counts in its globals and adds to a table does, and their names are compared faster than hashed.
    std::array<std::size_t, 2> m_recent{};
};

}  // namespace murvel
