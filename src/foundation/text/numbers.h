// Rounding, printing and reading of numbers, the same in every locale. Every real that reaches a file, a
// message or the screen is printed here: ties round away from zero, and zero never has a sign.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace murvel {

inline constexpr char kInfinityText[] = "Inf";
inline constexpr char kMinusInfinityText[] = "-Inf";
inline constexpr char kNotANumberText[] = "NaN";

// Cuts towards zero and saturates; NaN gives 0.
template <typename Integer = int>
constexpr Integer ToInteger(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    if (value <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    return value == value ? static_cast<Integer>(value) : 0;
}

// To a multiple of the step; a step of 0 leaves the value. RoundToStep takes halves away from zero.
[[nodiscard]] double FloorToStep(double value, double step);
[[nodiscard]] double CeilToStep(double value, double step);
[[nodiscard]] double RoundToStep(double value, double step);
// To seven significant digits, for the single-precision numbers of old documents.
[[nodiscard]] double RoundToSignificantDigits(float value);

// Like "%.16g", with at least three exponent digits: 1e+016, 1e-005.
std::string FormatReal(double value);
// Like "%.<decimals>f". A plain "%f" has 6 decimals.
std::string FormatFixed(double value, int decimals);
// The decimals that a step shows. They follow from its magnitude alone: 0.25 has one; 0 and 1 or more have
// none.
int DecimalsForStep(double step);
std::string FormatRoundedToStep(double value, double step);
// Not rounded, but padded with zeros to as many digits as the step has decimals.
std::string FormatIntegerForStep(int value, double step);

// The number reader of the language, the text formats and the entry checks: a sign, digits, a fraction and an
// exponent, each optional, and nothing else. The empty text is 0. The fraction is summed digit by digit, so
// "0.3" gives 0.30000000000000004, just as 3 * 0.1 does; comparisons in treatments rely on that.
std::optional<double> ParseNumber(std::string_view text);
// Reads the three spellings above and nothing else.
std::optional<double> ParseNonFinite(std::string_view text);
// Like scanning "%d": white space, a sign and at least one digit; the rest is ignored. Saturates.
std::optional<int> ParseLeadingInteger(std::string_view text);

}  // namespace murvel
