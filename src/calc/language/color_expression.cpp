/*
 * Computes a color from three expressions, cuts a color's text into its three arguments, and
 * writes a color as such text. Both directions take a level as a fraction of 256.
 */
#include "calc/language/color_expression.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "foundation/text/numbers.h"

namespace murvel {
namespace {

constexpr int kLevels = 256;

}  // namespace

Color ColorExpression::Evaluate(CMultiVarTable& context) const {
    const auto level = [&](const std::optional<CCalcExpression>& part) {
        const double fraction = part ? part->EvaluateReal(context) : 0;
        // 0.5 gives 128, while 1 gives 256 and is clamped to 255. Without the clamp, the cast
        // would wrap it to 0.
        return static_cast<std::uint8_t>(std::clamp(ToInteger(fraction * kLevels), 0, kLevels - 1));
    };
    return {level(parts[0]), level(parts[1]), level(parts[2])};
}

bool ColorExpression::Check(CMultiVarTable& context) const {
    // A missing part fails here, although Evaluate takes it as 0.
    return std::ranges::all_of(parts, [&](const auto& part) { return part && part->Check(context); });
}

void ColorExpression::ForgetFindTypes() const {
    for (const auto& part : parts) {
        if (part) {
            part->ForgetFindTypes();
        }
    }
}

bool SplitColorText(std::string_view text, std::string& first, std::string& second, std::string& third) {
    std::vector<std::size_t> commas;
    std::vector<std::size_t> closings;
    int depth = 0;
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (text[at] == '(') {
            ++depth;
        } else if (text[at] == ',' && depth == 1) {
            // Only commas directly inside the outer parentheses separate: "rgb(f(1,2),0,1)" splits
            // into "f(1,2)", "0" and "1".
            commas.push_back(at);
        } else if (text[at] == ')' && --depth == 0) {
            closings.push_back(at);
        }
    }
    if (commas.size() < 2 || closings.empty()) {
        // The outputs are left untouched here, whereas a text with too many commas or closings
        // fills them and still returns false.
        return false;
    }
    const auto between = [&](std::size_t left, std::size_t right) {
        // With several groups the first closing may precede the second comma, and the unsigned
        // length would wrap.
        return right > left ? text.substr(left + 1, right - left - 1) : std::string_view();
    };
    first = between(text.find('(', 1), commas[0]);
    second = between(commas[0], commas[1]);
    third = between(commas[1], closings[0]);
    return commas.size() == 2 && closings.size() == 1;
}

std::string ColorToText(Color color) {
    // The level comes in as a double, so that 128 / 256 is 0.5 and not 0.
    const auto fraction = [](double level) { return FormatFixed(level / kLevels, 2); };
    return fmt::format("rgb({},{},{})", fraction(color.red), fraction(color.green), fraction(color.blue));
}

}  // namespace murvel
