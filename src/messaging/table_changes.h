// Turns the changes that a context has collected into one message, and says who gets it.
#pragma once

#include <optional>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "messaging/events/treatment_events.h"

namespace murvel {

struct TableChanges {
    // Has no modifications when there is nothing to send.
    CGEMS_PGX_DBModify message;
    // When nothing but "subjects" has changed, the subjects whose own record did. Otherwise all get it.
    std::optional<std::vector<int>> onlyTo;
};

// Holds the added and changed records of `context`, restricted to the variables that `declaration` has.
// "summary" and "logfile" are never sent.
TableChanges CollectTableChanges(int period, const CMultiVarTable& declaration,
                                 const CMultiVarTable& context);

}  // namespace murvel
