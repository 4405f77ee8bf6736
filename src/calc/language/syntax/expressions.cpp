/*
 * Supplies the leaves of an expression tree and its two-way choice. A node keeps only what was
 * written, such as a name, a level or a constant; the values come from the context in the Run that
 * each call receives, so one node gives new results as the context changes. The factories at the
 * end pick the node class. Operand looks inside the finished node to find plain variables and
 * literals, which it can then read without going through the node.
 */
#include "calc/language/syntax/expressions.h"

#include <utility>

namespace murvel::syntax {
namespace {

class Literal final : public Expression {
public:
    explicit Literal(CValue value) : m_value(std::move(value)) {}

    const CValue& Constant() const { return m_value; }

    ValueType Type(Run&) const override { return m_value.GetType(); }
    void Evaluate(Run&, CValue& value) const override { value.Assign(m_value); }
    double Real(Run&) const override { return m_value.GetNumber(); }
    CValue Value(Run&) const override { return m_value; }
    bool Check(Run&) const override { return true; }
    void Declare(const Declaration&) const override {}

private:
    CValue m_value;
};

// Each read looks the cell up anew through Peek, so nothing found in one run is carried into the
// next.
class CCalcVar final : public Variable {
public:
    explicit CCalcVar(const VariableName& name) : Variable(name) {}

    ValueType Type(Run& run) const override { return Peek(run).type; }
    void Evaluate(Run& run, CValue& value) const override { value.Assign(Peek(run)); }
    double Real(Run& run) const override { return Peek(run).number; }
    CValue Value(Run& run) const override { return CValue(Peek(run)); }

    void Assign(Run& run, const CValue& value) const override {
        run.context.SetValue(*m_name, value, m_level);
    }

    bool Check(Run& run) const override {
        return Peek(run) || FailCheckAt(m_line, "Unknown variable: {}", m_name->Text());
    }
    // Unlike Check, this accepts an unknown name, because the assignment itself creates the
    // variable.
    bool CheckAsTarget(Run&) const override { return true; }

    void Declare(const Declaration& declaration) const override {
        declaration.target.DeclareVariable(m_name->Text(), m_level, declaration.source);
    }

private:
    ValueView Peek(Run& run) const { return run.context.PeekCell(*m_name, m_level); }
};

class CCalcArrayVar final : public Variable {
public:
    // The base is initialised first and copies only the line, level and shared name, so moving the
    // index out of the parameter afterwards takes nothing that the base still needs.
    explicit CCalcArrayVar(VariableName name) : Variable(name), m_index(std::move(name.index)) {
        StandAbove(kNestingWeight, m_index);
    }

    // The elements of an array share their type, and an index is clamped, so any index will do.
    ValueType Type(Run& run) const override { return run.context.PeekArrayElement(*m_name, 0, m_level).type; }

    void Evaluate(Run& run, CValue& value) const override { value.Assign(Peek(run)); }
    double Real(Run& run) const override { return Peek(run).number; }

    // An index that is no number names no element, but an assignment must still create its variable: the
    // tables of a treatment are laid out by running its programs on zeros, where 0 / 0 is common.
    CValue Value(Run& run) const override {
        const ValueView element = Peek(run);
        // An unreadable element becomes an empty value that still carries the array's type. With
        // type None, CStatementAssignement would skip the assignment.
        return element ? CValue(element) : CValue(Type(run));
    }

    void Assign(Run& run, const CValue& value) const override {
        run.context.SetArrayElement(*m_name, m_index->Real(run), value, m_level);
    }

    bool Check(Run& run) const override {
        if (!m_index->Check(run)) {
            return false;
        }
        if (!IsNumeric(m_index->Type(run))) {
            return FailCheckAt(m_line, "Index has wrong type, array variable: {}", m_name->Text());
        }
        // Type looks at index 0, so the index expression is checked but not evaluated here: x[0 /
        // 0] passes as long as the array x exists.
        return Type(run) != ValueType::None ||
               FailCheckAt(m_line, "Undefined array variable: {}", m_name->Text());
    }
    // Assigning does not create an array, so a target must pass the same check as an element that
    // is read.
    bool CheckAsTarget(Run& run) const override { return Check(run); }

    void Declare(const Declaration& declaration) const override {
        declaration.target.DeclareArrayVariable(m_name->Text(), m_level, declaration.source);
        m_index->Declare(declaration);
    }

private:
    ValueView Peek(Run& run) const {
        return run.context.PeekArrayElement(*m_name, m_index->Real(run), m_level);
    }

    ExpressionPtr m_index;
};

class CCalcIF final : public Expression {
public:
    CCalcIF(int line, ConditionPtr condition, ExpressionPtr whenTrue, ExpressionPtr whenFalse)
        : m_line(line),
          m_condition(std::move(condition)),
          m_whenTrue(std::move(whenTrue)),
          m_whenFalse(std::move(whenFalse)) {
        StandAbove(kNestingWeight, m_condition, m_whenTrue, m_whenFalse);
    }

    // The condition is not evaluated for the type. A branch of unknown type leaves the decision to
    // the other: None and Real give Real.
    ValueType Type(Run& run) const override {
        const ValueType a = m_whenTrue->Type(run);
        const ValueType b = m_whenFalse->Type(run);
        if (a == ValueType::None) {
            return b;
        }
        return b == ValueType::None ? a : CombineResultTypes(a, b);
    }

    void Evaluate(Run& run, CValue& value) const override { Choose(run).Evaluate(run, value); }
    double Real(Run& run) const override { return Choose(run).Real(run); }

    bool Check(Run& run) const override {
        if (!CheckAll(run, m_condition, m_whenTrue, m_whenFalse)) {
            return false;
        }
        // The two types must be equal here; being compatible, which is enough for an assignment,
        // does not do.
        return m_whenTrue->Type(run) == m_whenFalse->Type(run) ||
               FailCheckAt(m_line, "Expressions x and y of 'if (a, x, y)' have different types.");
    }

    void Declare(const Declaration& declaration) const override {
        DeclareAll(declaration, m_condition, m_whenTrue, m_whenFalse);
    }

private:
    // Evaluates the condition and leaves the other branch untouched, so random numbers in that
    // branch are not drawn. Each call decides afresh, so a caller must ask once per result.
    const Expression& Choose(Run& run) const { return m_condition->Holds(run) ? *m_whenTrue : *m_whenFalse; }

    int m_line;
    ConditionPtr m_condition;
    ExpressionPtr m_whenTrue;
    ExpressionPtr m_whenFalse;
};

}  // namespace

std::shared_ptr<const CVarName> VariableNames::Get(std::string_view text) {
    if (const auto found = m_names.find(text); found != m_names.end()) {
        return found->second;
    }
    auto name = std::make_shared<const CVarName>(text);
    // The key must view the text inside the stored name, not the argument, whose characters may be
    // gone after the call. The shared name stays at its address when the map grows.
    m_names.emplace(name->Text(), name);
    return name;
}

// An array element is not taken for a plain variable, since Peek knows only name and level and
// would lose the index. A null expression leaves all the pointers null. The raw pointers lead into
// the node that m_expression owns.
Operand::Operand(ExpressionPtr expression)
    : m_expression(std::move(expression)), m_variable(dynamic_cast<const CCalcVar*>(m_expression.get())) {
    if (m_variable) {
        m_name = &m_variable->Name();
        m_level = m_variable->Level();
    }
    if (const auto* literal = dynamic_cast<const Literal*>(m_expression.get())) {
        m_literal = &literal->Constant();
    }
}

ValueView Operand::View(Run& run, CValue& scratch) const {
    if (m_variable) {
        return Peek(run);
    }
    if (m_literal) {
        return m_literal->View();
    }
    // The returned view looks into scratch in this case, so the caller must keep scratch alive and
    // unchanged while using the view.
    scratch = m_expression->Value(run);
    return scratch.View();
}

ExpressionPtr MakeNumber(double number) {
    return std::make_unique<Literal>(CValueReal(number));
}

ExpressionPtr MakeString(std::string text) {
    return std::make_unique<Literal>(CValueString(std::move(text)));
}

std::unique_ptr<const Variable> MakeVariable(VariableName name) {
    // The index alone decides the class: x has none and becomes a CCalcVar, x[i] becomes a
    // CCalcArrayVar.
    if (name.index) {
        return std::make_unique<CCalcArrayVar>(std::move(name));
    }
    return std::make_unique<CCalcVar>(name);
}

ExpressionPtr MakeChoice(int line, ConditionPtr condition, ExpressionPtr whenTrue, ExpressionPtr whenFalse) {
    return std::make_unique<CCalcIF>(line, std::move(condition), std::move(whenTrue), std::move(whenFalse));
}

}  // namespace murvel::syntax
