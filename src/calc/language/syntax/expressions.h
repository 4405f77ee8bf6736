// Literals, variables and if(a, x, y).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "calc/language/syntax/nodes.h"

namespace murvel::syntax {

// Each name of one text, once: every place that writes a name shares it, with what it remembers of where the
// variable stands, so that a long program pays for each name once and not at every place that writes it.
class VariableNames {
public:
    std::shared_ptr<const CVarName> Get(std::string_view text);

private:
    // Keyed by the text of the name that it holds.
    std::unordered_map<std::string_view, std::shared_ptr<const CVarName>> m_names;
};

// A variable or array element as it is written: x, :x, \x[i].
struct VariableName {
    int line = 0;
    std::shared_ptr<const CVarName> name;
    ExpressionPtr index;  // null for a plain variable
    int level = kInnermostScope;

    void IncrementLevel() { level += level == kOutermostScope ? 0 : 1; }
    void SetOutermost() { level = kOutermostScope; }
};

// An expression that can also be assigned to.
class Variable : public Expression {
public:
    const CVarName& Name() const { return *m_name; }
    int Level() const { return m_level; }

    virtual void Assign(Run& run, const CValue& value) const = 0;
    virtual bool CheckAsTarget(Run& run) const = 0;

protected:
    explicit Variable(const VariableName& name) : m_line(name.line), m_level(name.level), m_name(name.name) {}

    int m_line;
    int m_level;
    std::shared_ptr<const CVarName> m_name;
};

// An expression in a place that is read once per record. Most are plain variables or literals, which are
// looked at where they are stored, without a virtual call or a copy.
class Operand {
public:
    explicit Operand(ExpressionPtr expression);

    explicit operator bool() const { return m_expression != nullptr; }
    const Expression* operator->() const { return m_expression.get(); }

    double Real(Run& run) const { return m_variable ? Peek(run).number : m_expression->Real(run); }

    // The cell of a plain variable; nothing for any other expression.
    ValueView Cell(Run& run) const { return m_variable ? Peek(run) : ValueView{}; }

    // The value of any expression. One that has to be computed is kept in `scratch`.
    ValueView View(Run& run, CValue& scratch) const;

private:
    ValueView Peek(Run& run) const { return run.context.PeekCell(*m_name, m_level); }

    ExpressionPtr m_expression;
    const Variable* m_variable;
    // The plain variable's name and level, read here without a look at its node.
    const CVarName* m_name = nullptr;
    int m_level = 0;
    const CValue* m_literal = nullptr;
};

ExpressionPtr MakeNumber(double number);
ExpressionPtr MakeString(std::string text);
std::unique_ptr<const Variable> MakeVariable(VariableName name);
ExpressionPtr MakeChoice(int line, ConditionPtr condition, ExpressionPtr whenTrue, ExpressionPtr whenFalse);

}  // namespace murvel::syntax
