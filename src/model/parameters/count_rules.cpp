#include "model/parameters/count_rules.h"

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
    if (parameters.numPracticePeriods <= -parameters.numActualPeriods) {
        return "The total number of periods must be positive.";
    }
    return std::nullopt;
}

}  // namespace murvel
