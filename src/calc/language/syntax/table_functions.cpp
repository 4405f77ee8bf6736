/*
 * Builds the nodes for functions that run over a table's records. TableFunctionMaker::Make picks a
 * node class from the call's function, and the shared base opens the table as a scope, so that
 * condition and arguments are read against the current record. Aggregates feed an accumulator and
 * return its result, while find takes its value from the first matching record. The type of a find
 * depends on its argument, so it is kept in the run's findTypes under a number that the maker
 * hands out.
 */
#include "calc/language/syntax/table_functions.h"

#include <memory>
#include <utility>

#include "calc/language/builtins/statistics.h"

namespace murvel::syntax {
namespace {

template <class Base>
class CCalcGFun : public OnTable<Base> {
public:
    CCalcGFun(CVarTableExpression table, TableCall call)
        : OnTable<Base>(std::move(table)), m_call(std::move(call)) {
        // Passes the members, since `call` has been moved from by now.
        this->StandAbove(kNestingWeight, m_call.condition, m_call.x, m_call.y);
    }

    // An argument of the wrong type has no message of its own.
    bool Check(Run& run) const override {
        // Asked for once, outside the walk below: for find this opens the table itself.
        const ValueType ownType = this->Type(run);
        const auto passes = [&](const ExpressionPtr& argument, ValueType wanted) {
            // A missing argument passes. Otherwise its own check comes first, and its type is
            // asked for only if that succeeds.
            return !argument || (argument->Check(run) && TypesCompatible(wanted, argument->Type(run)));
        };
        // Repeated record after record until one fails; a table without records passes once its
        // own check has.
        return this->m_table.Check(run) && this->m_table.AllRecords(run, [&] {
            return CheckAll(run, m_call.condition) && passes(m_call.x, ownType) &&
                   passes(m_call.y, ValueType::Real);
        });
    }

    // The condition is declared but not tested, so records that an evaluation would skip take part
    // too.
    void Declare(const Declaration& declaration) const override {
        this->m_table.DeclareInRecords(
            declaration, [&] { DeclareAll(declaration, m_call.condition, m_call.x, m_call.y); });
    }

protected:
    template <class Use>
    void ForEachUsedRecord(Run& run, Use use) const {
        const Condition* condition = m_call.condition.get();
        this->m_table.AllRecords(run, [&] {
            if (condition == nullptr || condition->Holds(run)) {
                use();
            }
            // Never ends the walk early. A caller that wants one record, such as Find::Evaluate,
            // has to ignore the others itself.
            return true;
        });
    }

    TableCall m_call;
};

// Feeds one of the accumulators of statistics.h with as many arguments as its Add takes.
template <class Accumulator>
class Aggregate final : public CCalcGFun<RealExpression> {
public:
    using CCalcGFun::CCalcGFun;

    double Real(Run& run) const override {
        Accumulator accumulator;
        ForEachUsedRecord(run, [&] {
            // Chosen at compile time, fewest arguments first: an accumulator that accepts Add()
            // never has x or y evaluated.
            if constexpr (requires { accumulator.Add(); }) {
                accumulator.Add();
            } else if constexpr (requires { accumulator.Add(0.0); }) {
                accumulator.Add(m_call.x->Real(run));
            } else {
                // Read into a local first, because C++ leaves the evaluation order of function
                // arguments open and x has to come before y.
                const double x = m_call.x->Real(run);
                accumulator.Add(x, m_call.y->Real(run));
            }
        });
        return accumulator.Result();
    }
};

// pearsoncorr and spearmancorr are words of the language that no treatment may use: the check refuses them
// with the language's own message, which treatment writers know, and a run that skipped the check gets 0.
class Correlation final : public CCalcGFun<RealExpression> {
public:
    using CCalcGFun::CCalcGFun;

    double Real(Run&) const override { return 0; }
    bool Check(Run&) const override {
        return FailCheckAt(m_call.line, " pearsoncorr und spearmancorr not yet implemented. ");
    }
};

class Find final : public CCalcGFun<Expression> {
public:
    Find(CVarTableExpression table, TableCall call, std::size_t number)
        : CCalcGFun(std::move(table), std::move(call)), m_number(number) {}

    // Taken from the first record and then kept, so that it is still known when the table is empty again.
    ValueType Type(Run& run) const override {
        // None counts as unknown, so a table that was empty last time is looked at again.
        if (m_number < run.findTypes.size() && run.findTypes[m_number] != ValueType::None) {
            return run.findTypes[m_number];
        }
        ValueType type = ValueType::None;
        // One record is enough. The condition is not consulted, so the type may come from a record
        // that Evaluate would skip.
        m_table.AllRecords(run, [&] {
            type = m_call.x->Type(run);
            return false;
        });
        // Tested after the walk, since a find nested in x may have enlarged the vector meanwhile.
        // Number 2 with an empty vector resizes it to 3 and leaves slots 0 and 1 at None.
        if (m_number >= run.findTypes.size()) {
            run.findTypes.resize(m_number + 1, ValueType::None);
        }
        return run.findTypes[m_number] = type;
    }

    // The later records are tested too: their condition may draw random numbers.
    void Evaluate(Run& run, CValue& value) const override {
        // Without a matching record `value` stays as the caller passed it in.
        bool found = false;
        ForEachUsedRecord(run, [&] {
            if (!std::exchange(found, true)) {
                m_call.x->Evaluate(run, value);
            }
        });
    }

    double Real(Run& run) const override {
        CValueReal value;
        Evaluate(run, value);
        return value.GetNumber();
    }

private:
    std::size_t m_number;
};

}  // namespace

ExpressionPtr TableFunctionMaker::Make(CVarTableExpression table, TableCall call) {
    // The argument only names the accumulator type; the node creates its own at each evaluation.
    // Table and call are moved out when the lambda runs, which is at most once per Make.
    const auto aggregate = [&]<class Accumulator>(const Accumulator&) -> ExpressionPtr {
        return std::make_unique<Aggregate<Accumulator>>(std::move(table), std::move(call));
    };
    switch (call.function) {
    case TableFunction::Count: return aggregate(builtins::Count());
    case TableFunction::Average: return aggregate(builtins::Average());
    case TableFunction::StdDev: return aggregate(builtins::StandardDeviation());
    case TableFunction::Sum: return aggregate(builtins::Sum());
    case TableFunction::Product: return aggregate(builtins::Product());
    case TableFunction::Minimum: return aggregate(builtins::Minimum());
    case TableFunction::Maximum: return aggregate(builtins::Maximum());
    case TableFunction::Median: return aggregate(builtins::Median());
    case TableFunction::RegressionSlope: return aggregate(builtins::RegressionSlope());
    // Numbers start at 0 and must differ within a text, or two finds would share one remembered
    // type.
    case TableFunction::Find: return std::make_unique<Find>(std::move(table), std::move(call), m_findCount++);
    case TableFunction::Correlation: break;
    }
    return std::make_unique<Correlation>(std::move(table), std::move(call));
}

}  // namespace murvel::syntax
