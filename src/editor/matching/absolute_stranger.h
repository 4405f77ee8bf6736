// The matchings in which no two subjects share a group twice. They search exhaustively, which can take
// hours, so they touch nothing but their arguments and are meant to run on a thread of their own.
#pragma once

#include <functional>
#include <stop_token>
#include <vector>

#include "foundation/objects/arrays.h"

namespace murvel {

// How the caller watches and ends a search.
struct SearchControl {
    std::stop_token stop;
    // Called on the searching thread each time one more period has been matched.
    std::function<void(int matchedPeriods)> onProgress;
};

enum class SearchOutcome {
    Complete,        // Every period is matched.
    Partial,         // No matching exists for that many periods.
    Cancelled,       // The search was stopped.
    GroupsTooSmall,  // Groups of fewer than two subjects: nothing was searched and `groups` is empty.
};

struct StrangerSearchResult {
    SearchOutcome outcome = SearchOutcome::GroupsTooSmall;
    int matchedPeriods = 0;
    // Periods by subjects. In the periods after the matched ones every subject is in group 1.
    CLong2DArray groups;
};

// Of all matchings with the most periods, finds the one with the lowest group numbers in reading order, so
// the same arguments always give the same table. `subjects` must be a multiple of `groups`.
StrangerSearchResult AbsoluteStrangerMatching(int periods, int subjects, int groups,
                                              const SearchControl& control = {});

// The same with `typeCounts[t]` subjects of type t in every group. The subjects have their types in
// consecutive blocks. No count may be negative, and `subjects` must be a multiple of their sum.
StrangerSearchResult AbsoluteTypedStrangerMatching(int periods, int subjects,
                                                   const std::vector<int>& typeCounts,
                                                   const SearchControl& control = {});

}  // namespace murvel
