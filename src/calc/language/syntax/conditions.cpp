#include "calc/language/syntax/conditions.h"

#include <compare>
#include <memory>
#include <utility>

#include "calc/context/guards.h"
#include "calc/language/syntax/expressions.h"

namespace murvel::syntax {
namespace {

// The right side is converted to the type of the left. A left side without a type, such as a `find` in a
// table that is still empty, compares like one that found nothing.
std::partial_ordering Compare(ValueView left, const Operand& operand, Run& run) {
    if (left.type == ValueType::Real) {
        return left.number <=> operand.Real(run);
    }
    CValue scratch;
    const ValueView right = operand.View(run, scratch);
    if (left.text && right.text) {
        return *left.text <=> *right.text;
    }
    const CValue first = left ? CValue(left) : CValue(right.type);
    CValue second(first.GetType());
    second.Assign(right);
    if (first.GetType() == ValueType::String) {
        return first.GetString() <=> second.GetString();
    }
    return first.GetNumber() <=> second.GetNumber();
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

// Loops over records spend most of their time comparing a variable that holds a real. This class and the next
// inline all of that case, and keep the general one out of its way.
class CCalcFunCmp final : public Condition {
public:
    CCalcFunCmp(int line, Relation relation, ExpressionPtr left, ExpressionPtr right)
        : m_line(line), m_relation(relation), m_left(std::move(left)), m_right(std::move(right)) {
        StandAbove(kNestingWeight, m_left, m_right);
    }

    [[gnu::flatten]] bool Holds(Run& run) const override {
        const ValueView cell = m_left.Cell(run);
        const std::partial_ordering order =
            cell.type == ValueType::Real ? cell.number <=> m_right.Real(run) : OrderOfAnyType(run);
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
    [[gnu::noinline]] std::partial_ordering OrderOfAnyType(Run& run) const {
        CValue scratch;
        return Compare(m_left.View(run, scratch), m_right, run);
    }

    int m_line;
    Relation m_relation;
    Operand m_left;
    Operand m_right;
};

// Whether the operand is the same in the current record as one scope further out.
class Same final : public Condition {
public:
    explicit Same(ExpressionPtr operand) : m_operand(std::move(operand)) {
        StandAbove(kSameWeight, m_operand);
    }

    [[gnu::flatten]] bool Holds(Run& run) const override {
        const ValueView cell = m_operand.Cell(run);
        if (cell.type != ValueType::Real) {
            return HoldsForAnyType(run);
        }
        const CScopeHider hider(run.context);
        return cell.number == m_operand.Real(run);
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
    [[gnu::noinline]] bool HoldsForAnyType(Run& run) const {
        CValue scratch;
        const ValueView inner = m_operand.View(run, scratch);
        const CScopeHider hider(run.context);
        return inner && Compare(inner, m_operand, run) == 0;
    }

    Operand m_operand;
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
