// Reads the number that somebody typed into a named field, and tells them in their language what is wrong.
// The name strMarkedField selects the "marked field" wording; with an empty name nothing is shown.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/app/text_id.h"

namespace murvel {

// Ignores what follows the number: "12abc" is 12.
std::optional<int> ParseIntegerEntry(std::string_view text, std::string_view fieldName);
// Wants a number as ParseNumber reads it, with at least one digit.
std::optional<double> ParseRealEntry(std::string_view text, std::string_view fieldName);
// What ParseRealEntry would say, for a caller who shows it later.
std::optional<TextId> FindRealEntryFault(std::string_view text);

}  // namespace murvel
