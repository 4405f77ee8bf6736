/*
 * Connects the compiled trees to their syntax nodes: a call wraps the caller's context and the
 * tree's m_findTypes in a Run and hands it to the root. Types that a find learns are stored there
 * and serve later calls on the same tree, so even const calls can change its state. Declaring
 * needs no Run.
 */
#include "calc/language/trees.h"

#include "calc/language/syntax/nodes.h"
#include "calc/language/syntax/statements.h"

namespace murvel {

void CCalcExpression::Evaluate(CMultiVarTable& context, CValue& value) const {
    syntax::Run run{context, m_findTypes};
    m_root->Evaluate(run, value);
}

double CCalcExpression::EvaluateReal(CMultiVarTable& context) const {
    syntax::Run run{context, m_findTypes};
    return m_root->Real(run);
}

CValue CCalcExpression::EvaluateValue(CMultiVarTable& context) const {
    syntax::Run run{context, m_findTypes};
    return m_root->Value(run);
}

ValueType CCalcExpression::GetResultType(CMultiVarTable& context) const {
    syntax::Run run{context, m_findTypes};
    return m_root->Type(run);
}

bool CCalcBoolExpression::Evaluate(CMultiVarTable& context) const {
    syntax::Run run{context, m_findTypes};
    return m_root->Holds(run);
}

void CCalcProgram::Execute(CMultiVarTable& context) const {
    syntax::Run run{context, m_findTypes};
    m_root->Execute(run);
}

bool CCalcProgram::CheckDefines(const std::string& name, CMultiVarTable& context) const {
    // The order matters: the cell is looked up only after the check has passed, so a failed check
    // does not add this message to its own.
    return Check(context) &&
           (context.PeekCell(name) || syntax::FailCheck("You must define variable: {}", name));
}

template <class Self, class Root>
bool CompiledTree<Self, Root>::Check(CMultiVarTable& context) const {
    syntax::Run run{context, m_findTypes};
    return m_root->Check(run);
}

template <class Self, class Root>
void CompiledTree<Self, Root>::DeclareVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    m_root->Declare({target, source});
}

// The member templates are defined only here, so a further kind of tree needs its own line. These
// lines must follow the definitions, or the members would not be instantiated.
template class CompiledTree<CCalcExpression, syntax::Expression>;
template class CompiledTree<CCalcBoolExpression, syntax::Condition>;
template class CompiledTree<CCalcProgram, syntax::Block>;

}  // namespace murvel
