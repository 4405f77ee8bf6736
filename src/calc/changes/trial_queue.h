// The assignments that wait while a context is in trial mode.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "calc/values/value.h"

namespace murvel {

class CVarTable;

struct CVarListTrialItem {
    CVarTable* table = nullptr;
    int row = 0;
    int record = 0;
    CValue value;
};

class TrialQueue {
public:
    // Drops an item whose record neither exists nor is the next new one; see Reaches.
    void Add(CVarListTrialItem item);

    // Whether the record exists, or a commit would append it if it were assigned now.
    bool Reaches(const CVarTable& table, int record) const;

    // The value queued last for a cell, or null.
    const CValue* Find(const CVarTable& table, int row, int record) const;

    // Empties the queue and returns its items in order.
    std::vector<CVarListTrialItem> Take();

    // Points every item at the table that `replacement` gives for its own; null drops the item.
    void Retarget(const std::function<CVarTable*(CVarTable*)>& replacement);

private:
    using Cell = std::tuple<const CVarTable*, int, int>;  // table, record, row

    std::vector<CVarListTrialItem> m_items;
    std::map<Cell, std::size_t> m_latest;
};

}  // namespace murvel
