// Literals, variables and if(a, x, y).
#pragma once

#include <memory>
#include <string>

#include "calc/language/syntax/nodes.h"

namespace murvel::syntax {

// A variable or array element as it is written: x, :x, \x[i].
struct VariableName {
    int line = 0;
    std::string name;
    ExpressionPtr index;  // null for a plain variable
    int level = kInnermostScope;

    void IncrementLevel() { level += level == kOutermostScope ? 0 : 1; }
    void SetOutermost() { level = kOutermostScope; }
};

// An expression that can also be assigned to.
class Variable : public Expression {
public:
    const CVarName& Name() const { return m_name; }

    virtual void Assign(Run& run, const CValue& value) const = 0;
    virtual bool CheckAsTarget(Run& run) const = 0;

protected:
    explicit Variable(const VariableName& name) : m_line(name.line), m_level(name.level), m_name(name.name) {}

    int m_line;
    int m_level;
    CVarName m_name;
};

ExpressionPtr MakeNumber(double number);
ExpressionPtr MakeString(std::string text);
std::unique_ptr<const Variable> MakeVariable(VariableName name);
ExpressionPtr MakeChoice(int line, ConditionPtr condition, ExpressionPtr whenTrue, ExpressionPtr whenFalse);

}  // namespace murvel::syntax
