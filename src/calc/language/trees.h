// Compiled expressions, conditions and programs of the treatment language.
//
// A tree is cheap to copy: copies share the nodes, so a tree and its copies belong to one thread. All that a
// tree remembers between evaluations is the result type of each `find` in it, once known. A failing check
// shows its message, leaves the scopes as it found them and sets LastErrorLine().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace murvel {

class CMultiVarTable;
class CValue;
enum class ValueType : std::int32_t;

namespace syntax {
class Block;
class Condition;
class Expression;
}  // namespace syntax

// What the three kinds of tree have in common.
template <class Self, class Root>
class CompiledTree {
public:
    // NOLINTNEXTLINE(bugprone-crtp-constructor-accessibility): the three kinds inherit it, so it stays public
    explicit CompiledTree(std::shared_ptr<const Root> root) : m_root(std::move(root)) {}

    // The type check. A program performs its assignments and array declarations, so give it a scratch
    // context.
    bool Check(CMultiVarTable& context) const;

    // Makes every variable that the tree uses exist in `target`, typed as in `source`.
    void DeclareVariables(CMultiVarTable& target, const CMultiVarTable& source) const;

    // A copy that knows no `find` types yet.
    std::unique_ptr<Self> Clone() const { return std::make_unique<Self>(m_root); }

    // Makes the tree behave as if it had just been compiled.
    void ForgetFindTypes() const { m_findTypes.clear(); }

protected:
    std::shared_ptr<const Root> m_root;
    mutable std::vector<ValueType> m_findTypes;
};

class CCalcExpression : public CompiledTree<CCalcExpression, syntax::Expression> {
public:
    using CompiledTree::CompiledTree;

    // Assigns the result to `value`, converted to its type. Without a result (a missing variable, a `find`
    // that finds nothing) or without a conversion the value stays as it was.
    void Evaluate(CMultiVarTable& context, CValue& value) const;

    // The result as a real; 0 for a text or no result.
    double EvaluateReal(CMultiVarTable& context) const;

    // The result in a value of the expression's own type; untyped when that cannot be told.
    CValue EvaluateValue(CMultiVarTable& context) const;

    ValueType GetResultType(CMultiVarTable& context) const;
};

class CCalcBoolExpression : public CompiledTree<CCalcBoolExpression, syntax::Condition> {
public:
    using CompiledTree::CompiledTree;

    bool Evaluate(CMultiVarTable& context) const;
};

class CCalcProgram : public CompiledTree<CCalcProgram, syntax::Block> {
public:
    using CompiledTree::CompiledTree;

    // In check mode every branch runs, loops make one pass and the body of a `later` runs at once.
    void Execute(CMultiVarTable& context) const;

    // Check, after which the variable must exist.
    bool CheckDefines(const std::string& name, CMultiVarTable& context) const;
};

}  // namespace murvel
