// Conditions: TRUE and FALSE, not, and, or, comparisons and same.
#pragma once

#include "calc/language/syntax/nodes.h"

namespace murvel::syntax {

enum class Junction { And, Or };
enum class Relation { Less, LessOrEqual, Equal, NotEqual, GreaterOrEqual, Greater };

ConditionPtr MakeTruth(bool truth);
ConditionPtr MakeNot(ConditionPtr operand);
ConditionPtr MakeJunction(Junction junction, ConditionPtr left, ConditionPtr right);
ConditionPtr MakeComparison(int line, Relation relation, ExpressionPtr left, ExpressionPtr right);
ConditionPtr MakeSame(ExpressionPtr operand);

}  // namespace murvel::syntax
