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

void QIVDBChangeInfo::NoteAllChanged(int recordCount) {
    const auto below = [recordCount](const std::vector<int>& records) {
        return std::ranges::lower_bound(records, recordCount) - records.begin();
    };
    if (below(m_added) + below(m_changed) == recordCount) {
        return;
    }
    std::vector<int> changed;
    changed.reserve(static_cast<std::size_t>(recordCount) - below(m_added) + m_changed.size());
    auto added = m_added.begin();
    for (int record = 0; record < recordCount; ++record) {
        while (added != m_added.end() && *added < record) {
            ++added;
        }
        if (added == m_added.end() || *added != record) {
            changed.push_back(record);
        }
    }
    changed.insert(changed.end(), m_changed.begin() + below(m_changed), m_changed.end());
    m_changed = std::move(changed);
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
