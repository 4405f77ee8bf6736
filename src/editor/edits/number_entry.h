// The number fields of the edit dialogs. Unlike a subject's entry, the whole text must be the number, apart
// from blanks around it, and a real is the nearest one to what was typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace murvel {

// With one digit less than FormatReal, so that a typed 0.07 does not come back as 0.07000000000000001, and as
// it with three exponent digits.
std::string FormatNumberField(double number);

std::optional<int> ParseIntegerField(std::string_view text);
// Only a finite number.
std::optional<double> ParseRealField(std::string_view text);

}  // namespace murvel
