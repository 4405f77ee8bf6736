#include "editor/edits/number_entry.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "foundation/text/text.h"

namespace murvel {
namespace {

template <class Number>
std::optional<Number> ParseWholeText(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::string FormatNumberField(double number) {
    return fmt::format("{:.{}g}", number, std::numeric_limits<double>::digits10);
}

std::optional<int> ParseIntegerField(std::string_view text) {
    return ParseWholeText<int>(text);
}

std::optional<double> ParseRealField(std::string_view text) {
    return ParseWholeText<double>(text);
}

}  // namespace murvel
