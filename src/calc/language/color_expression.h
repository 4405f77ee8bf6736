// Colours written as rgb(r, g, b), where each part is an expression that gives a fraction from 0 to 1.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/language/trees.h"
#include "foundation/geometry.h"

namespace murvel {

// A compiled colour text: red, green and blue. A part that did not compile is absent and counts as 0.
struct ColorExpression {
    std::array<std::optional<CCalcExpression>, 3> parts;

    Color Evaluate(CMultiVarTable& context) const;
    bool Check(CMultiVarTable& context) const;
    void ForgetFindTypes() const;
};

// Cuts name(a, b, c) into its untrimmed parts. A text with further commas or parentheses gives false but
// still fills the parts; any other shape leaves them untouched.
bool SplitColorText(std::string_view text, std::string& first, std::string& second, std::string& third);

std::string ColorToText(Color color);

}  // namespace murvel
