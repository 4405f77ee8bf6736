#include "model/programs/any_program.h"

namespace murvel {

bool QIVAnyProgram::CheckCondition(CMultiVarTable& context) const {
    const CCalcBoolExpression* tree = condition.IsEmpty() ? nullptr : condition.Tree();
    return tree == nullptr || tree->Evaluate(context);
}

void QIVAnyProgram::ExecuteIfConditionHolds(CMultiVarTable& context, ProgramHost& host) const {
    if (CheckCondition(context)) {
        Execute(context, host);
    }
}

}  // namespace murvel
