// The bases of all tree nodes. A node never changes once it is built, so any number of trees may share it.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "calc/values/value.h"

namespace murvel::syntax {

// What one evaluation or check works on.
struct Run {
    CMultiVarTable& context;
    std::vector<ValueType>& findTypes;  // by the number of the `find` in its text; grows on demand
    bool textWasTooLong = false;
};

// What one declaration pass works on.
struct Declaration {
    CMultiVarTable& target;
    const CMultiVarTable& source;
};

// Trees are walked by recursion, so their height is limited. Each node adds a weight to the height of its
// children, by what it costs to nest it.
inline constexpr int kMaxHeight = 5000;
inline constexpr int kOperatorWeight = 1;
inline constexpr int kNestingWeight = 10;
inline constexpr int kSameWeight = 500;  // every `same` doubles the work inside it

class TreeTooDeep : public std::exception {};

class Node {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    // Stops at the first fault and shows its message.
    virtual bool Check(Run& run) const = 0;

    // Makes the variables that the node uses exist in the target.
    virtual void Declare(const Declaration& declaration) const = 0;

    int Height() const { return m_height; }

protected:
    // For constructors: the node stands above these children, which may be null. Throws TreeTooDeep.
    template <class... Children>
    void StandAbove(int weight, const Children&... children) {
        ((children ? RaiseTo(children->Height() + weight) : void()), ...);
    }

private:
    void RaiseTo(int height);

    int m_height = 0;
};

class Expression : public Node {
public:
    // None when it cannot be told.
    virtual ValueType Type(Run& run) const = 0;

    // Assigns the result to the value, which stays as it was when there is none.
    virtual void Evaluate(Run& run, CValue& value) const = 0;

    // The result converted to a real or a text; 0 or empty when that cannot be done.
    virtual double Real(Run& run) const = 0;
    std::string Text(Run& run) const;

    // The result in a value of the expression's type.
    virtual CValue Value(Run& run) const;
};

// An expression whose result is always a real.
class RealExpression : public Expression {
public:
    ValueType Type(Run&) const final { return ValueType::Real; }
    void Evaluate(Run& run, CValue& value) const final { value.Assign(Value(run)); }
    CValue Value(Run& run) const final { return CValueReal(Real(run)); }
};

class Condition : public Node {
public:
    virtual bool Holds(Run& run) const = 0;
};

class Statement : public Node {
public:
    virtual void Execute(Run& run) const = 0;
};

using ExpressionPtr = std::unique_ptr<const Expression>;
using ConditionPtr = std::unique_ptr<const Condition>;
using StatementPtr = std::unique_ptr<const Statement>;

// These two take nodes in order and pass over null ones.
template <class... Children>
bool CheckAll(Run& run, const Children&... children) {
    return ((!children || children->Check(run)) && ...);
}

template <class... Children>
void DeclareAll(const Declaration& declaration, const Children&... children) {
    ((children ? children->Declare(declaration) : void()), ...);
}

// Each shows the message of a failing check, with `subject` in place of "{}", and returns false.
bool FailCheck(std::string_view message, std::string_view subject = {});
bool FailCheckAt(int line, std::string_view message, std::string_view subject = {});

}  // namespace murvel::syntax
