// Statements, and the lists of them that make up programs and bodies.
#pragma once

#include <memory>
#include <vector>

#include "calc/context/later_scheduler.h"
#include "calc/language/syntax/expressions.h"
#include "calc/language/syntax/nodes.h"
#include "calc/language/syntax/table_reference.h"

namespace murvel::syntax {

class Block final : public Statement {
public:
    explicit Block(std::vector<StatementPtr> statements);

    void Execute(Run& run) const override;
    bool Check(Run& run) const override;
    void Declare(const Declaration& declaration) const override;

private:
    std::vector<StatementPtr> m_statements;
};

// Shared, because the body of a `later` outlives its program.
using BlockPtr = std::shared_ptr<const Block>;

// An `if` or an `elsif`.
struct Branch {
    ConditionPtr condition;
    BlockPtr body;
};

StatementPtr MakeAssignment(VariableName target, ExpressionPtr expression);
StatementPtr MakeIf(std::vector<Branch> branches, BlockPtr otherwise);
StatementPtr MakeWhile(ConditionPtr condition, BlockPtr body);
StatementPtr MakeRepeat(BlockPtr body, ConditionPtr condition);
StatementPtr MakeDo(CVarTableExpression table, BlockPtr body);
StatementPtr MakeNew(CVarTableExpression table, BlockPtr body);
StatementPtr MakeLater(LaterKind kind, ExpressionPtr delay, BlockPtr body);
StatementPtr MakeArray(CVarTableExpression declaration);

}  // namespace murvel::syntax
