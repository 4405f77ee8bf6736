// The entry to the generated scanner and parser. One grammar reads programs, expressions and conditions; the
// text alone decides which of the three it is.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/language/parse.h"
#include "calc/language/trees.h"

namespace murvel::syntax {

using CCalcParserResult = std::variant<std::monostate, CCalcProgram, CCalcExpression, CCalcBoolExpression>;

// Reads the text up to its first zero byte, and appends its errors without showing them. There can be an
// error beside a tree: a comment that is left open spoils nothing.
CCalcParserResult ParseTokens(std::string_view text, std::vector<ParseError>& errors);

// Nothing for a text of another kind.
template <class Tree>
std::optional<Tree> ParseAs(std::string_view text, std::vector<ParseError>& errors) {
    CCalcParserResult result = ParseTokens(text, errors);
    Tree* tree = std::get_if<Tree>(&result);
    return tree ? std::optional(std::move(*tree)) : std::nullopt;
}

}  // namespace murvel::syntax
