#include "model/boxes/box_size.h"

#include <cmath>

#include "calc/language/parse.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {

std::unique_ptr<CCalcExpression> ParseSizeWithUnit(std::string_view text, std::string& unit) {
    unit.clear();
    text = Trim(text);
    if (text.empty()) {
        return nullptr;
    }
    if (text != "0") {
        unit = text.back();
        text.remove_suffix(1);
    }
    return ParseExpression(text);
}

std::optional<int> ResolveBoxSize(int extent, std::string_view text, CMultiVarTable& context) {
    std::string unit;
    const auto expression = ParseSizeWithUnit(text, unit);
    if (!expression) {
        return std::nullopt;
    }
    const double size = expression->EvaluateReal(context);
    if (unit == kPercentUnit) {
        return ToInteger(extent * size / 100);
    }
    if (unit == kPointsUnit) {
        return ToInteger(std::floor(size + 0.5));
    }
    return size == 0 ? std::optional(0) : std::nullopt;
}

}  // namespace murvel
