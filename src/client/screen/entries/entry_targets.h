// The cells into which entries go, and the tables of values in which contracts and chat lines travel.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/context/multi_var_table.h"

namespace murvel {

// A variable, or an element of an array.
struct EntryTarget {
    // Evaluates the index of a text such as "x[i+1]" in the open scopes.
    EntryTarget(std::string_view variable, CMultiVarTable& tables);

    // As a modification names it: "x[3]".
    std::string GetVariableText() const;

    std::string name;
    std::optional<double> index;
};

struct Assignment {
    EntryTarget target;
    CValue value;
};

// Each list goes into the record of its number, which `values` must have. Arrays get the bounds that they
// have in `destination`, the table that the records are meant for, or else those of the elements assigned.
void StoreInNewRecords(const std::vector<std::vector<Assignment>>& records, const CVarTable* destination,
                       CVarTable& values);

// One record that is to be copied over a record of `destination`. Since that overwrites all its elements, an
// array reaches only as far as the elements assigned, and keeps what stands between them.
CVarTable MakeRecordUpdate(const std::vector<Assignment>& assignments, const CVarTable* destination,
                           int record);

}  // namespace murvel
