// The functions that run over the records of a table: count, sum, find and their kin.
#pragma once

#include <cstddef>

#include "calc/language/syntax/nodes.h"
#include "calc/language/syntax/table_reference.h"

namespace murvel::syntax {

enum class TableFunction {
    Count,
    Average,
    StdDev,
    Sum,
    Product,
    Minimum,
    Maximum,
    Median,
    Find,
    RegressionSlope,
    Correlation,  // two reserved words that the check refuses
};

// A call as it is written after its table. The three arguments are null where the text gives none.
struct TableCall {
    int line = 0;
    TableFunction function = TableFunction::Count;
    ConditionPtr condition;
    ExpressionPtr x;
    ExpressionPtr y;
};

// Makes the table functions of one text, and numbers its `find`s.
class TableFunctionMaker {
public:
    ExpressionPtr Make(CVarTableExpression table, TableCall call);

private:
    std::size_t m_findCount = 0;
};

}  // namespace murvel::syntax
