// The operators and the built-in functions, except the table functions.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "calc/language/syntax/nodes.h"

namespace murvel::syntax {

struct Function;

struct FunctionCall {
    int line;
    const Function& function;
    std::array<ExpressionPtr, 3> arguments;  // null beyond the function's parameters
};

struct Function {
    std::string_view displayName;  // as check messages show it: the name in a text, then the parameters
    std::span<const ValueType> parameters;
    int weight;
    ExpressionPtr (*makeNode)(FunctionCall call);
};

extern const Function kAddition;
extern const Function kSubtraction;
extern const Function kMultiplication;
extern const Function kDivision;

// Null for a word that names no function.
const Function* FindFunction(std::string_view name);

ExpressionPtr MakeCall(int line, const Function& function, ExpressionPtr first = {},
                       ExpressionPtr second = {}, ExpressionPtr third = {});

}  // namespace murvel::syntax
