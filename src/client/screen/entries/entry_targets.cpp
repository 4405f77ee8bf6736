/*
 * Works out which cells entries go to and gathers their values in tables. Both table builders
 * define an array when they meet the first assignment to it, and later assignments find it there.
 * They differ in its range: new records take the whole range that the destination declares, while
 * an update spans only the assigned elements and fills the gaps from the existing record.
 */
#include "client/screen/entries/entry_targets.h"

#include <algorithm>
#include <utility>

namespace murvel {
namespace {

const CVarArrayInfo* FindArray(const CVarTable* table, std::string_view name) {
    return table ? table->GetArray(name) : nullptr;
}

// The index of the element that the array has in place of the one asked for.
double NearestIndex(const CVarArrayInfo* array, double index) {
    const int row = array ? array->FindRow(index) : -1;
    if (row < 0) {
        return index;
    }
    // The rows of an array are listed by element, so the place of the row in that list is the
    // element's number. An index for which no row was found, or whose array is not declared, comes
    // back unchanged above.
    return array->IndexOfElement(static_cast<int>(std::ranges::find(array->rows, row) - array->rows.begin()));
}

// From the lowest to the highest element assigned in the array of `first`.
IndexRange RangeAssigned(const EntryTarget& first, const std::vector<Assignment>& assignments,
                         const CVarArrayInfo* declared) {
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): called only for targets in an array
    const double start = NearestIndex(declared, *first.index);
    // Assigning x[2] and x[5] without a declaration gives 2 to 5 in steps of 1.
    IndexRange range{start, start, declared ? declared->range.increment : 1};
    for (const auto& [target, value] : assignments) {
        if (target.index && target.name == first.name) {
            const double index = NearestIndex(declared, *target.index);
            range.minimum = std::min(range.minimum, index);
            range.maximum = std::max(range.maximum, index);
        }
    }
    return range;
}

bool LacksArray(const CVarTable& values, const EntryTarget& target) {
    return target.index && !values.HasArray(target.name);
}

void Store(const Assignment& assignment, CVarTable& values, int record) {
    const auto& [target, value] = assignment;
    if (target.index) {
        values.SetArrayElement(target.name, *target.index, record, value);
    } else {
        values.SetValue(target.name, record, value);
    }
}

void CopyElements(const CVarArrayInfo& array, const CVarTable& table, int record, CVarTable& values) {
    const CVarArrayInfo* copy = values.GetArray(array.name);
    // When x[2] and x[5] are assigned, this is how x[3] and x[4] keep their present values.
    // Nothing is copied if the table lacks the record, and an element without an exact counterpart
    // keeps its initial value.
    for (int element = 0; copy && table.HasRecord(record) && element < std::ssize(copy->rows); ++element) {
        if (const int row = array.FindExactRow(copy->IndexOfElement(element)); row >= 0) {
            values.SetCell(copy->rows[element], 0, table.PeekCell(row, record));
        }
    }
}

}  // namespace

EntryTarget::EntryTarget(std::string_view variable, CMultiVarTable& tables) : name(variable) {
    // The index is evaluated once, here, so the scopes that it refers to must be open now; later
    // changes to them do not move the target.
    if (std::optional<ArrayElement> element = tables.StrVarIsArray(variable)) {
        name = std::move(element->array);
        index = element->index;
    }
}

std::string EntryTarget::GetVariableText() const {
    return index ? ElementName(name, *index) : name;
}

void StoreInNewRecords(const std::vector<std::vector<Assignment>>& records, const CVarTable* destination,
                       CVarTable& values) {
    // An array is defined once for all records, so its range must take in the assignments of each.
    // If the first record sets x[1] and the second x[4], it must reach 4 from the start.
    std::vector<Assignment> all;
    for (const std::vector<Assignment>& assignments : records) {
        all.insert(all.end(), assignments.begin(), assignments.end());
    }
    for (int record = 0; record < std::ssize(records); ++record) {
        for (const Assignment& assignment : records[record]) {
            if (const EntryTarget& target = assignment.target; LacksArray(values, target)) {
                const CVarArrayInfo* declared = FindArray(destination, target.name);
                const IndexRange range = declared ? declared->range : RangeAssigned(target, all, nullptr);
                values.DefineArray(target.name, range, CValue(assignment.value.GetType()));
            }
            Store(assignment, values, record);
        }
    }
}

CVarTable MakeRecordUpdate(const std::vector<Assignment>& assignments, const CVarTable* destination,
                           int record) {
    CVarTable values;
    values.AddRecord();
    for (const Assignment& assignment : assignments) {
        if (const EntryTarget& target = assignment.target; LacksArray(values, target)) {
            const CVarArrayInfo* declared = FindArray(destination, target.name);
            values.DefineArray(target.name, RangeAssigned(target, assignments, declared),
                               CValue(assignment.value.GetType()));
            if (declared) {
                // Has to come before the Store below, or the old values would replace the new
                // ones.
                CopyElements(*declared, *destination, record, values);
            }
        }
        Store(assignment, values, 0);
    }
    return values;
}

}  // namespace murvel
