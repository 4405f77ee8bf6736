#include "calc/changes/change_collector.h"

#include <algorithm>

namespace murvel {
namespace {

// Programs mostly walk a table upward, so both of these look at the end first.

bool Contains(const std::vector<int>& records, int record) {
    if (records.empty() || record >= records.back()) {
        return !records.empty() && record == records.back();
    }
    return std::ranges::binary_search(records, record);
}

void Insert(std::vector<int>& records, int record) {
    if (records.empty() || record > records.back()) {
        records.push_back(record);
    } else if (!Contains(records, record)) {
        records.insert(std::ranges::lower_bound(records, record), record);
    }
}

}  // namespace

void QIVDBChangeInfo::NoteAdded(int record) {
    Insert(m_added, record);
    if (Contains(m_changed, record)) {
        m_changed.erase(std::ranges::lower_bound(m_changed, record));
    }
}

void QIVDBChangeInfo::NoteChanged(int record) {
    if (!Contains(m_added, record)) {
        Insert(m_changed, record);
    }
}

QIVDBChangeInfo& QIVMultiDBChangeInfo::GetChangeInfo(std::string_view table) {
    if (const auto found = m_indexes.find(table); found != m_indexes.end()) {
        return m_tables[found->second];
    }
    const auto indexed = m_indexes.emplace(table, m_tables.size()).first;
    try {
        return m_tables.emplace_back(std::string(table));
    } catch (...) {
        m_indexes.erase(indexed);
        throw;
    }
}

}  // namespace murvel
