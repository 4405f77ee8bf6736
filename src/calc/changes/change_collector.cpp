/*
 * Collects the numbers of added and changed records for each table. Noting a record appends it
 * cheaply; Settle later sorts both lists and drops from the changed ones those that were also
 * added. The getters and NoteAllChanged settle first, since they rely on ascending lists with no
 * record in common. For several tables, GetChangeInfo finds a table's collector by the two latest,
 * then by the index, and appends one if both fail.
 */
#include "calc/changes/change_collector.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

namespace murvel {
namespace {

// Below this a tail is not worth sorting in before the lists are read.
constexpr std::size_t kShortTail = 16;

}  // namespace

// May reorder the list although it is const. The reference shows later notes too, possibly
// unsorted, so ask again after noting.
const std::vector<int>& QIVDBChangeInfo::GetAdded() const {
    Settle();
    return m_added.records;
}

const std::vector<int>& QIVDBChangeInfo::GetChanged() const {
    Settle();
    return m_changed.records;
}

void QIVDBChangeInfo::NoteAdded(int record) {
    Note(m_added, record);
}

// A record that was just added is mostly set next: it is not noted as changed too, which Settle would undo.
void QIVDBChangeInfo::NoteChanged(int record) {
    // Catches only the record added last; Settle removes any other that is in both lists.
    if (!m_added.records.empty() && m_added.records.back() == record) {
        return;
    }
    Note(m_changed, record);
}

// Programs mostly walk a table upward and set a record several times in a row, so those cost nothing more.
void QIVDBChangeInfo::Note(Records& list, int record) {
    std::vector<int>& records = list.records;
    if (!records.empty() && records.back() == record) {
        return;
    }
    // Without a tail, a record above the last one extends the ordered part. Once there is a tail,
    // every new record joins it, even a higher one.
    const bool inOrder = list.ordered == records.size() && (records.empty() || record > records.back());
    records.push_back(record);
    // Needed even for a record in order, as the other list may hold it too.
    m_unsettled = true;
    // With 3 ordered records the tail is sorted in when it reaches 17, with 100 ordered when it
    // reaches 101.
    if (inOrder) {
        list.ordered = records.size();
    } else if (records.size() - list.ordered > std::max(list.ordered, kShortTail)) {
        SortIn(list);
    }
}

// With 2, 5, 9 ordered and a tail of 5, 3, the tail becomes 3, 5, the merge gives 2, 3, 5, 5, 9,
// and one 5 is dropped. Duplicates must be adjacent for that, so it comes last.
void QIVDBChangeInfo::SortIn(Records& list) const {
    std::vector<int>& records = list.records;
    const auto tail = records.begin() + static_cast<std::ptrdiff_t>(list.ordered);
    const std::size_t tailLength = records.size() - list.ordered;
    std::sort(tail, records.end());
    std::inplace_merge(records.begin(), tail, records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    m_orderingWork += tailLength * static_cast<std::size_t>(std::bit_width(tailLength)) + 2 * records.size();
    list.ordered = records.size();
}

// A record that was added is no longer also changed, whichever was noted first.
void QIVDBChangeInfo::Settle() const {
    if (!m_unsettled) {
        return;
    }
    for (Records* list : {&m_added, &m_changed}) {
        if (list->ordered != list->records.size()) {
            SortIn(*list);
        }
    }
    const std::vector<int>& added = m_added.records;
    std::vector<int>& changed = m_changed.records;
    // Both lists ascend, so the search never goes back. Added 3, 8 and changed 2, 3, 9 leave 2, 9
    // as changed, written over the same vector.
    auto addedAt = added.begin();
    auto kept = changed.begin();
    for (const int record : changed) {
        addedAt = std::lower_bound(addedAt, added.end(), record);
        if (addedAt == added.end() || *addedAt != record) {
            *kept++ = record;
        }
    }
    changed.erase(kept, changed.end());
    m_changed.ordered = changed.size();
    m_orderingWork += added.size() + changed.size();
    m_unsettled = false;
}

void QIVDBChangeInfo::NoteAllChanged(int recordCount) {
    Settle();
    const std::vector<int>& addedRecords = m_added.records;
    std::vector<int>& changedRecords = m_changed.records;
    const auto below = [recordCount](const std::vector<int>& records) {
        return std::ranges::lower_bound(records, recordCount) - records.begin();
    };
    // After Settle no record is counted twice, so the sum reaches the count only when every record
    // below it is noted already.
    if (below(addedRecords) + below(changedRecords) == recordCount) {
        return;
    }
    // For a count of 4 with 3 added and 1, 6 changed, the loop gives 0, 1, 2, and 6 is kept from
    // the old list.
    std::vector<int> changed;
    changed.reserve(static_cast<std::size_t>(recordCount) - below(addedRecords) + changedRecords.size());
    auto added = addedRecords.begin();
    for (int record = 0; record < recordCount; ++record) {
        while (added != addedRecords.end() && *added < record) {
            ++added;
        }
        if (added == addedRecords.end() || *added != record) {
            changed.push_back(record);
        }
    }
    changed.insert(changed.end(), changedRecords.begin() + below(changedRecords), changedRecords.end());
    changedRecords = std::move(changed);
    m_changed.ordered = changedRecords.size();
}

// Tables lie in a vector, so the reference holds only until another table is appended or the
// collector is cleared.
QIVDBChangeInfo& QIVMultiDBChangeInfo::GetChangeInfo(std::string_view table) {
    for (std::size_t& recent : m_recent) {
        // After Clear both numbers are 0 while there are no tables, hence the range check.
        if (recent < m_tables.size() && m_tables[recent].GetTableName() == table) {
            std::swap(recent, m_recent[0]);
            return m_tables[m_recent[0]];
        }
    }
    const auto nameOf = [this](int index) { return NameOf(index); };
    if (const int index = m_indexes.Find(table, nameOf); index >= 0) {
        m_recent = {static_cast<std::size_t>(index), m_recent[0]};
        return m_tables[m_recent[0]];
    }
    QIVDBChangeInfo& changes = m_tables.emplace_back(std::string(table));
    // If the index cannot take the name, the new table is removed again, so that tables and index
    // stay in step.
    try {
        m_indexes.Set(table, static_cast<int>(m_tables.size() - 1), nameOf);
    } catch (...) {
        m_tables.pop_back();
        throw;
    }
    m_recent = {m_tables.size() - 1, m_recent[0]};
    return changes;
}

std::string_view QIVMultiDBChangeInfo::NameOf(int index) const {
    return m_tables[static_cast<std::size_t>(index)].GetTableName();
}

}  // namespace murvel
