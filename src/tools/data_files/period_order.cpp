/*
 * Counts in one pass the lines whose period lies below the highest one seen so far in their block.
 * A line without a number in the tracked column ends the block and is itself searched for the
 * column name, so headers and other text take the same branch.
 */
#include "tools/data_files/period_order.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/text/numbers.h"
#include "foundation/text/standard_names.h"
#include "tools/data_files/data_lines.h"

namespace murvel {

std::int64_t CountBackwardPeriods(LineReader& file) {
    constexpr std::size_t kNoColumn = std::numeric_limits<std::size_t>::max();
    constexpr int kBeforeAllPeriods = std::numeric_limits<int>::min();

    std::int64_t count = 0;
    std::size_t column = kNoColumn;
    int lastPeriod = kBeforeAllPeriods;
    std::vector<std::string_view> fields;
    for (auto line = ReadFirstLine(file); line; line = file.ReadLine()) {
        SplitFields(*line, fields);
        // Only a field that a TAB follows has a value.
        const auto closedFields = static_cast<std::size_t>(std::ranges::count(*line, kFieldSeparator));
        // kNoColumn exceeds any TAB count, so the first line goes to the name search.
        const std::optional<int> period =
            column < closedFields ? ParseLeadingInteger(fields[column]) : std::nullopt;
        if (!period) {
            const auto name = std::ranges::find(fields, strPeriod);
            column = name == fields.end() ? kNoColumn : static_cast<std::size_t>(name - fields.begin());
            lastPeriod = kBeforeAllPeriods;
        } else if (*period < lastPeriod) {
            // lastPeriod stays at the highest value: periods 1, 3, 2, 2, 3 count 2.
            ++count;
        } else {
            lastPeriod = *period;
        }
    }
    return count;
}

}  // namespace murvel
