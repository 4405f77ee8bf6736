// A text with inserts, read into its parts. Reading stops at the first part that makes no sense; what came
// before it is kept, because an expansion gets as far as that.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/language/trees.h"

namespace murvel::inserts {

// How deep layouts may lie inside one another, as written or through formats that are texts.
inline constexpr int kMaxLayoutDepth = 100;

struct Insert;

// Literal texts and inserts, in turn: literals[i] stands before inserts[i], and one more literal at the end.
struct Template {
    std::vector<std::string> literals;
    std::vector<Insert> inserts;
};

struct LayoutEntry {
    CCalcExpression value;
    Template text;
};

struct Layout {
    std::vector<LayoutEntry> entries;
    bool complete = false;
};

struct UnreadableFormat {};

// A step, an expression that gives a step or a layout, or a layout.
using Format = std::variant<UnreadableFormat, double, CCalcExpression, Layout>;

struct Insert {
    bool expressionIsFaulty = false;
    std::optional<CCalcExpression> expression;  // absent when it is faulty or left empty
    Format format;
};

// The text is what follows the "<>".
Template ReadTemplate(std::string_view text);

// The text is what a format expression gave: a layout from its "!" on, without the closing ">".
Layout ReadComputedLayout(std::string text);

}  // namespace murvel::inserts
