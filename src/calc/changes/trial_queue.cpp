/*
 * Queued assignments stay in arrival order in one list, while a map gives each cell the position
 * of its latest one, so lookups need no scan and a commit can replay every step.
 */
#include "calc/changes/trial_queue.h"

#include <utility>

#include "calc/tables/var_table.h"

namespace murvel {

void TrialQueue::Add(CVarListTrialItem item) {
    if (Reaches(*item.table, item.record)) {
        m_latest.insert_or_assign({item.table, item.record, item.row}, m_items.size());
        m_items.push_back(std::move(item));
    }
}

// With 3 records, 0 to 3 pass at once; 4 passes only when an item for record 3 already waits.
bool TrialQueue::Reaches(const CVarTable& table, int record) const {
    if (record <= table.GetRecordCount()) {
        return record >= 0;
    }
    // Further out, only if the record before it is being appended too.
    return m_latest.lower_bound({&table, record - 1, 0}) != m_latest.lower_bound({&table, record, 0});
}

const CValue* TrialQueue::Find(const CVarTable& table, int row, int record) const {
    const auto found = m_latest.find({&table, record, row});
    return found != m_latest.end() ? &m_items[found->second].value : nullptr;
}

std::vector<CVarListTrialItem> TrialQueue::Take() {
    // The positions would be stale once the items leave.
    m_latest.clear();
    return std::exchange(m_items, {});
}

void TrialQueue::Retarget(const std::function<CVarTable*(CVarTable*)>& replacement) {
    for (CVarListTrialItem& item : Take()) {
        item.table = replacement(item.table);
        if (item.table) {
            Add(std::move(item));
        }
    }
}

}  // namespace murvel
