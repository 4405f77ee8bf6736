// The position and size texts of a box: an expression followed by "p" for points or "%" for per cent of the
// free extent. Only "0" needs no unit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calc/language/trees.h"

namespace murvel {

inline constexpr std::string_view kPointsUnit = "p";
inline constexpr std::string_view kPercentUnit = "%";

// Cuts off the last character as the unit, whatever it is, and compiles the rest. Null for a blank text, and
// after the message of a syntax error.
std::unique_ptr<CCalcExpression> ParseSizeWithUnit(std::string_view text, std::string& unit);

// The size in points. Nothing for a text that does not compile, or that has no known unit and is not 0.
std::optional<int> ResolveBoxSize(int extent, std::string_view text, CMultiVarTable& context);

}  // namespace murvel
