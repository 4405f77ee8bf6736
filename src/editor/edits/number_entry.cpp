/*
 * Converts between numbers and the text of dialog fields. Both parsers share one template that
 * accepts a text only as a whole, and the formatter writes reals so that typed decimals come back
 * as they were entered.
 */
#include "editor/edits/number_entry.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

template <class Number>
std::optional<Number> ParseWholeText(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so one is removed. "+-5" keeps its plus and fails, where
    // it would otherwise be read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number number{};
    const char* end = text.data() + text.size();
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the size goes with it
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Refuses empty and overflowing texts, leftovers as in "12x" or "3.5" for an integer, and the
    // "inf" and "nan" that from_chars reads as reals.
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::string FormatNumberField(double number) {
    if (!std::isfinite(number)) {
        return FormatReal(number);
    }
    std::string text = fmt::format("{:.{}g}", number, std::numeric_limits<double>::digits10);
    // As everywhere else, the exponent has at least three digits: 1e+016.
    if (const std::size_t mark = text.find('e'); mark != std::string::npos) {
        constexpr std::size_t kExponentDigits = 3;
        // The 2 stands for the 'e' and the sign. "1e+16" has 5 - 1 - 2 = 2 digits and gets one
        // zero, while "1e+100" gets none.
        const std::size_t digits = text.size() - mark - 2;
        text.insert(mark + 2, kExponentDigits - std::min(digits, kExponentDigits), '0');
    }
    return text;
}

std::optional<int> ParseIntegerField(std::string_view text) {
    return ParseWholeText<int>(text);
}

std::optional<double> ParseRealField(std::string_view text) {
    return ParseWholeText<double>(text);
}

}  // namespace murvel
