/*
 * Converts between the index of an array element, its position in the array and its name. Names
 * come from indexes summed step by step, while the row lookups compute the position by division,
 * so they must allow for rounding. Count comes before any walk over a range, since it rejects
 * those that are too long or never end.
 */
#include "calc/tables/var_array_info.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// Relative. Far above the error of the longest sum of increments, far below any difference that is meant.
constexpr double kRoundingNoise = 1e-9;

}  // namespace

std::optional<int> IndexRange::Count(int limit) const {
    // Only spares the loop a hopeless range: the quotient can be a little above the true count.
    if (minimum <= End() && !((End() - minimum) / increment < limit + 1.0)) {
        return std::nullopt;
    }
    int count = 0;
    for (double value = minimum; value <= End(); value += increment) {
        // A tiny increment can vanish in the rounding of a large value, and the loop would then
        // never reach its end.
        if (++count > limit || !(value + increment > value)) {
            return std::nullopt;
        }
    }
    return count;
}

int CVarArrayInfo::FindRow(double index) const {
    if (rows.empty() || std::isnan(index)) {
        return -1;
    }
    const double clamped = std::min(std::max(index, range.minimum), range.maximum);
    // Adding 0.5 picks the nearest element: from 1 in steps of 0.5, index 1.25 gives 0.25 / 0.5 +
    // 0.5 = 1, the element 1.5.
    const int element = ToInteger((clamped - range.minimum) / range.increment + 0.5);
    return rows[std::clamp(element, 0, static_cast<int>(rows.size()) - 1)];
}

int CVarArrayInfo::FindExactRow(double index) const {
    const int element = ToInteger(std::round((index - range.minimum) / range.increment));
    if (element < 0 || element >= std::ssize(rows)) {
        return -1;
    }
    // The increment sets a floor, as a tolerance relative to an index near 0 would shrink to
    // nothing. From 0 in steps of 0.1, index 0.83 rounds to element 8 but lies 0.03 away, so it
    // has no row.
    const double tolerance = kRoundingNoise * std::max(std::abs(index), range.increment);
    return std::abs(index - IndexOfElement(element)) <= tolerance ? rows[element] : -1;
}

std::string ElementName(std::string_view array, double index) {
    return fmt::format("{}[{}]", array, FormatReal(index));
}

std::optional<std::vector<std::string>> ElementNames(std::string_view array, IndexRange range, int limit) {
    if (!range.Count(limit)) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    range.ForEach([&](double index) { names.push_back(ElementName(array, index)); });
    // The indexes ascend, so two that print alike are neighbours. They would share one variable.
    if (std::ranges::adjacent_find(names) != names.end()) {
        return std::nullopt;
    }
    return names;
}

std::optional<ArrayElement> ParseElementName(std::string_view name) {
    if (!name.ends_with(']')) {
        return std::nullopt;
    }
    std::string_view bracket = name.substr(0, name.size() - 1);
    const std::string_view array = Trim(TakeUntil(bracket, '['));
    const std::optional<double> index = ParseNumber(Trim(bracket));
    // A parsed number is not enough: the brackets must hold a digit too, and empty ones hold none.
    if (!index || std::ranges::none_of(bracket, IsDigit)) {
        return std::nullopt;
    }
    return ArrayElement{std::string(array), *index};
}

}  // namespace murvel
