// Which numbers of subjects, groups and periods a treatment may be given, by hand or by an import.
#pragma once

#include <optional>
#include <string_view>

#include "model/parameters/gen_param.h"

namespace murvel {

// More subjects than Sorvane can seat, each on a connection of its own, and more periods than a session
// can run. Each subject and each period has an entry of a few hundred bytes in the parameter table, so
// these also keep what a few bytes of a treatment can ask for within bounds.
inline constexpr int kMaxSubjects = 10'000;
inline constexpr int kMaxPeriods = 100'000;

// The message for the first count that is not allowed.
std::optional<std::string_view> FindCountError(const CGenParam& parameters);
// The message for the first count that goes beyond its limit.
std::optional<std::string_view> FindCountBeyondLimit(const CGenParam& parameters);

}  // namespace murvel
