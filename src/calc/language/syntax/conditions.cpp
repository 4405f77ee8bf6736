#include "calc/language/syntax/conditions.h"

#include <compare>
#include <memory>
#include <utility>

#include "calc/context/guards.h"

namespace murvel::syntax {
namespace {

// Compares a typed value with the result of an expression, which is first converted to the value's type.
std::partial_ordering CompareWith(const CValue& left, const Expression& expression, Run& run) {
    if (left.GetType() == ValueType::Real) [[likely]] {
        return left.GetNumber() <=> expression.Real(run);
    }
    CValue right(left.GetType());
    expression.Evaluate(run, right);
    if (left.GetType() == ValueType::String) {
        return left.GetString() <=> right.GetString();
    }
    return left.GetNumber() <=> right.GetNumber();
}

class Truth final : public Condition {
public:
    explicit Truth(bool truth) : m_truth(truth) {}

    bool Holds(Run&) const override { return m_truth; }
    bool Check(Run&) const override { return true; }
    void Declare(const Declaration&) const override {}

private:
    bool m_truth;
};

class Negation final : public Condition {
public:
    explicit Negation(ConditionPtr operand) : m_operand(std::move(operand)) {
        StandAbove(kNestingWeight, m_operand);
    }

    bool Holds(Run& run) const override { return !m_operand->Holds(run); }
    bool Check(Run& run) const override { return m_operand->Check(run); }
    void Declare(const Declaration& declaration) const override { m_operand->Declare(declaration); }

private:
    ConditionPtr m_operand;
};

class Connective final : public Condition {
public:
    Connective(Junction junction, ConditionPtr left, ConditionPtr right)
        : m_junction(junction), m_left(std::move(left)), m_right(std::move(right)) {
        StandAbove(kOperatorWeight, m_left, m_right);
    }

    bool Holds(Run& run) const override {
        if (m_junction == Junction::And) {
            return m_left->Holds(run) && m_right->Holds(run);
        }
        return m_left->Holds(run) || m_right->Holds(run);
    }

    bool Check(Run& run) const override { return CheckAll(run, m_left, m_right); }
    void Declare(const Declaration& declaration) const override { DeclareAll(declaration, m_left, m_right); }

private:
    Junction m_junction;
    ConditionPtr m_left;
    ConditionPtr m_right;
};

class CCalcFunCmp final : public Condition {
public:
    CCalcFunCmp(int line, Relation relation, ExpressionPtr left, ExpressionPtr right)
        : m_line(line), m_relation(relation), m_left(std::move(left)), m_right(std::move(right)) {
        StandAbove(kNestingWeight, m_left, m_right);
    }

    bool Holds(Run& run) const override {
        const std::partial_ordering order = Order(run);
        switch (m_relation) {
        case Relation::Less: return order < 0;
        case Relation::LessOrEqual: return order <= 0;
        case Relation::Equal: return order == 0;
        case Relation::NotEqual: return order != 0;
        case Relation::GreaterOrEqual: return order >= 0;
        case Relation::Greater: return order > 0;
        }
        return false;
    }

    bool Check(Run& run) const override {
        if (!CheckAll(run, m_left, m_right)) {
            return false;
        }
        return TypesCompatible(m_left->Type(run), m_right->Type(run)) ||
               FailCheckAt(m_line, "Comparing incompatible types");
    }

    void Declare(const Declaration& declaration) const override { DeclareAll(declaration, m_left, m_right); }

private:
    std::partial_ordering Order(Run& run) const {
        const CValue left = m_left->Value(run);
        if (left.GetType() == ValueType::None) [[unlikely]] {
            // A `find` in a table that is still empty compares like one that found nothing.
            const bool text = m_right->Type(run) == ValueType::String;
            return CompareWith(CValue(text ? ValueType::String : ValueType::Real), *m_right, run);
        }
        return CompareWith(left, *m_right, run);
    }

    int m_line;
    Relation m_relation;
    ExpressionPtr m_left;
    ExpressionPtr m_right;
};

// Whether the operand is the same in the current record as one scope further out.
class Same final : public Condition {
public:
    explicit Same(ExpressionPtr operand) : m_operand(std::move(operand)) {
        StandAbove(kSameWeight, m_operand);
    }

    bool Holds(Run& run) const override {
        const CValue inner = m_operand->Value(run);
        const CScopeHider hider(run.context);
        return inner.GetType() != ValueType::None && CompareWith(inner, *m_operand, run) == 0;
    }

    bool Check(Run& run) const override {
        if (!m_operand->Check(run)) {
            return false;
        }
        const CScopeHider hider(run.context);
        return m_operand->Check(run);
    }

    void Declare(const Declaration& declaration) const override {
        m_operand->Declare(declaration);
        const CScopeHider hider(declaration.target);
        m_operand->Declare(declaration);
    }

private:
    ExpressionPtr m_operand;
};

}  // namespace

ConditionPtr MakeTruth(bool truth) {
    return std::make_unique<Truth>(truth);
}

ConditionPtr MakeNot(ConditionPtr operand) {
    return std::make_unique<Negation>(std::move(operand));
}

ConditionPtr MakeJunction(Junction junction, ConditionPtr left, ConditionPtr right) {
    return std::make_unique<Connective>(junction, std::move(left), std::move(right));
}

ConditionPtr MakeComparison(int line, Relation relation, ExpressionPtr left, ExpressionPtr right) {
    return std::make_unique<CCalcFunCmp>(line, relation, std::move(left), std::move(right));
}

ConditionPtr MakeSame(ExpressionPtr operand) {
    return std::make_unique<Same>(std::move(operand));
}

}  // namespace murvel::syntax
