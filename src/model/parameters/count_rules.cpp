/*
 * Checks the counts of a treatment and returns the message for the first one that fails, or
 * nothing. FindCountError applies the lower bounds and then goes on to FindCountBeyondLimit, which
 * loading a table also calls by itself.
 */
#include "model/parameters/count_rules.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <fmt/format.h>

namespace murvel {

std::optional<std::string_view> FindCountError(const CGenParam& parameters) {
    if (parameters.numActualPeriods < 0) {
        return "The number of paid periods must not be negative.";
    }
    if (parameters.numGroups <= 0) {
        return "The number of groups must be positive.";
    }
    if (parameters.numSubjects <= 0) {
        return "The number of subjects must be positive.";
    }
    // Practice periods may be negative as long as some period is left: -3 with 10 paid ones gives
    // 7. The paid count is known not to be negative here, so its negation cannot overflow, as a
    // sum could.
    if (parameters.numPracticePeriods <= -parameters.numActualPeriods) {
        return "The total number of periods must be positive.";
    }
    return FindCountBeyondLimit(parameters);
}

std::optional<std::string_view> FindCountBeyondLimit(const CGenParam& parameters) {
    // The messages are static because the caller gets only a view of them.
    static const std::string tooManySubjects =
        fmt::format("The number of subjects must not be greater than {}.", kMaxSubjects);
    static const std::string tooManyPeriods =
        fmt::format("The total number of periods must not be greater than {}.", kMaxPeriods);
    if (parameters.numSubjects > kMaxSubjects) {
        return tooManySubjects;
    }
    // The sum is formed in 64 bits, as two large counts would overflow an int. A negative count is
    // taken as 0, so it makes no room for more paid periods.
    if (std::int64_t{std::max(parameters.numPracticePeriods, 0)} + std::max(parameters.numActualPeriods, 0) >
        kMaxPeriods) {
        return tooManyPeriods;
    }
    return std::nullopt;
}

}  // namespace murvel
