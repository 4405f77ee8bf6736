// The matchings that need no search. All matchings work on a table of group numbers, counted from 1, with a
// row for each period and a column for each subject.
#pragma once

#include <vector>

#include "foundation/objects/arrays.h"

namespace murvel {

// The same groups of neighbours in every period. `subjects` must be a multiple of `groups`.
CLong2DArray PartnerMatching(int periods, int subjects, int groups);

// Groups of equal size, drawn anew for every period.
CLong2DArray StrangerMatching(int periods, int subjects, int groups);

// Gives every period the groups of the first.
void RepeatFirstPeriod(CLong2DArray& table);

enum class MatchingTransform { None = -1, Add, Multiply, Shuffle };

// Adds `value` to every group number, multiplies them by it, or moves each subject's groups to another
// subject at random. The results need not be valid groups.
void TransformMatching(CLong2DArray& table, MatchingTransform action, int value);

// The numbers from 0 to count - 1 in a uniformly random order.
std::vector<int> RandomPermutation(int count);

}  // namespace murvel
