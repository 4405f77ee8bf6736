/*
 * Runs, checks and declares the statements of a program, which are held in nested Blocks.
 * Declaring makes the variables exist in a target, and checking walks the statements in their
 * order while really assigning, so each statement sees the variables of those before it. Execution
 * depends on the context: in check mode all branches are taken, while and repeat loops make one
 * pass and delayed bodies run at once, so that every assignment is reached. Statements on a table
 * open a record as the innermost scope before their body runs.
 */
#include "calc/language/syntax/statements.h"

#include <algorithm>
#include <string>
#include <utility>

#include "calc/language/due_time.h"
#include "foundation/app/system.h"
#include "foundation/text/standard_names.h"

namespace murvel::syntax {
namespace {

class CStatementAssignement final : public Statement {
public:
    CStatementAssignement(VariableName target, ExpressionPtr expression)
        : m_target(MakeVariable(std::move(target))), m_expression(std::move(expression)) {
        StandAbove(kOperatorWeight, m_target, m_expression);
    }

    void Execute(Run& run) const override {
        // The whole right side is computed before the target changes, so x = x + 1 reads the old
        // x. A result of type None leaves the target alone and creates nothing.
        const CValue value = m_expression->Value(run);
        if (value.GetType() != ValueType::None) {
            m_target->Assign(run, value);
        }
    }

    // The check assigns, so that the statements after this one know a new variable and its type.
    bool Check(Run& run) const override {
        // The expression is checked before anything is assigned, so a new variable cannot be used
        // in its own first assignment.
        if (!m_expression->Check(run) || !m_target->CheckAsTarget(run)) {
            return false;
        }
        if (run.context.PeekCell(m_target->Name()) &&
            !TypesCompatible(m_target->Type(run), m_expression->Type(run))) {
            return FailCheck("Assignment has wrong type, variable: {}", m_target->Name().Text());
        }
        Execute(run);
        return true;
    }

    void Declare(const Declaration& declaration) const override {
        DeclareAll(declaration, m_target, m_expression);
    }

private:
    std::unique_ptr<const Variable> m_target;
    ExpressionPtr m_expression;
};

class CStatementIF final : public Statement {
public:
    CStatementIF(std::vector<Branch> branches, BlockPtr otherwise)
        : m_branches(std::move(branches)), m_otherwise(std::move(otherwise)) {
        for (const auto& [condition, body] : m_branches) {
            StandAbove(kOperatorWeight, condition, body, m_otherwise);
        }
    }

    void Execute(Run& run) const override {
        const bool everyBranch = run.context.IsCheckMode();
        for (const auto& [condition, body] : m_branches) {
            // The condition is evaluated in check mode too, but its answer does not matter there.
            // Otherwise the first condition that holds runs its body, and the later ones are not
            // even evaluated.
            if (condition->Holds(run) || everyBranch) {
                body->Execute(run);
                if (!everyBranch) {
                    return;
                }
            }
        }
        // Reached when no condition held, or in check mode after all the branches.
        if (m_otherwise) {
            m_otherwise->Execute(run);
        }
    }

    bool Check(Run& run) const override {
        const auto passes = [&](const Branch& branch) {
            return CheckAll(run, branch.condition, branch.body);
        };
        // Goes in the order of the text, because the check of one branch assigns variables that
        // the next ones may then use.
        return std::ranges::all_of(m_branches, passes) && CheckAll(run, m_otherwise);
    }

    void Declare(const Declaration& declaration) const override {
        for (const auto& [condition, body] : m_branches) {
            DeclareAll(declaration, condition, body);
        }
        DeclareAll(declaration, m_otherwise);
    }

private:
    std::vector<Branch> m_branches;
    BlockPtr m_otherwise;
};

// In check mode a loop makes exactly one pass. Otherwise only its condition or the hot key ends it.
class Loop : public Statement {
public:
    Loop(ConditionPtr condition, BlockPtr body) : m_condition(std::move(condition)), m_body(std::move(body)) {
        StandAbove(kOperatorWeight, m_condition, m_body);
    }

    void Declare(const Declaration& declaration) const override {
        DeclareAll(declaration, m_condition, m_body);
    }

protected:
    ConditionPtr m_condition;
    BlockPtr m_body;
};

class CStatementWHILE final : public Loop {
public:
    using Loop::Loop;

    void Execute(Run& run) const override {
        const bool once = run.context.IsCheckMode();
        // The condition stands on the left so that check mode evaluates it as well, before forcing
        // the one pass.
        while (m_condition->Holds(run) || once) {
            m_body->Execute(run);
            // The hot key is looked at after a pass, so a loop whose condition holds at the start
            // runs its body at least once.
            if (once || IsHotKeyPending()) {
                break;
            }
        }
    }

    bool Check(Run& run) const override { return CheckAll(run, m_condition, m_body); }
};

class CStatementREPEAT final : public Loop {
public:
    using Loop::Loop;

    void Execute(Run& run) const override {
        const bool once = run.context.IsCheckMode();
        // The loop goes on while the condition holds. A pending hot key ends it before the
        // condition is evaluated. In check mode the condition is evaluated once, for its effects,
        // and the final !once then stops the loop.
        do {
            m_body->Execute(run);
        } while ((once || !IsHotKeyPending()) && m_condition->Holds(run) && !once);
    }

    // The body comes first, as it does when running: the condition may use variables that only the
    // body creates.
    bool Check(Run& run) const override { return CheckAll(run, m_body, m_condition); }
};

// A body that runs in records of a table.
class TableStatement : public OnTable<Statement> {
public:
    TableStatement(CVarTableExpression table, BlockPtr body)
        : OnTable(std::move(table)), m_body(std::move(body)) {
        StandAbove(kOperatorWeight, m_body);
    }

    bool Check(Run& run) const override {
        // The body is checked inside the table's records, so its names resolve there as they will
        // in execution. The table must pass first, since walking its records relies on it.
        return m_table.Check(run) && m_table.AllRecords(run, [&] { return m_body->Check(run); });
    }

    void Declare(const Declaration& declaration) const override {
        if (m_table.IsIterator()) {
            m_table.DeclareInRecords(declaration, [&] { m_body->Declare(declaration); });
        } else {
            // Variables that the body assigns belong to the table, so record 0 must be the open
            // scope while the body declares them. The scope closes when this object is destroyed,
            // which is why it needs a name.
            const CScopeCloser firstRecord(declaration.target, m_table.TableName(declaration.target), 0);
            m_body->Declare(declaration);
        }
    }

protected:
    BlockPtr m_body;
};

class CStatementDO final : public TableStatement {
public:
    using TableStatement::TableStatement;

    // A body that adds records to the table can keep the loop going for ever. The hot key ends it then, but
    // never before every record that was there at the start has had its pass.
    void Execute(Run& run) const override {
        int passes = 0;
        int recordsAtStart = 0;
        m_table.AllRecords(run, [&] {
            // The count can only be read inside the walk, where the innermost scope is the
            // table's. It is taken before the first pass of the body, which may add records.
            if (passes == 0) {
                recordsAtStart = run.context.ResolveScope(kInnermostScope)->table->GetRecordCount();
            }
            m_body->Execute(run);
            // With 3 records at the start, passes 1 to 3 return true whatever the hot key says.
            // From pass 4 on, 4 <= 3 is false and a pending hot key ends the walk.
            return ++passes <= recordsAtStart || !IsHotKeyPending();
        });
    }
};

class CStatementNEW final : public TableStatement {
public:
    using TableStatement::TableStatement;

    void Execute(Run& run) const override {
        CMultiVarTable& context = run.context;
        const std::string table = m_table.TableName(context);
        // Execution passes over an unsuitable table silently; Check is the place that shows a
        // message.
        if (!TakesRecords(context, table)) {
            return;
        }
        // Opens the record just added as the innermost scope until the end of the method, so both
        // the Period and the assignments of the body land in it.
        const CScopeCloser newRecord(context, table, context.AddRecord(table));
        // Set before the body runs, so the body can read the Period or replace it.
        TakePeriod(context);
        m_body->Execute(run);
    }

    // The record that the check goes through gets the Period too, so what follows may read it there.
    bool Check(Run& run) const override {
        CMultiVarTable& context = run.context;
        const std::string table = m_table.TableName(context);
        if (!TakesRecords(context, table)) {
            return FailCheck("No DB \"{}\" available.", table);
        }
        {
            // Checking adds no record but uses record 0. The braces close this scope again before
            // the inherited check opens its own.
            const CScopeCloser firstRecord(context, table, 0);
            TakePeriod(context);
        }
        return TableStatement::Check(run);
    }

private:
    // A new record has the Period of the outermost scope, when that has one.
    void TakePeriod(CMultiVarTable& context) const {
        const ValueView period = context.PeekCell(m_period, kOutermostScope);
        // A missing Period or one that holds a text is not copied. The value goes into the scope
        // that is open at the time, so callers must have opened the record first.
        if (period.type == ValueType::Real || period.type == ValueType::Int) {
            context.SetValue(m_period, CValue(period));
        }
    }

    // An iterator that gained a record in every pass would never end.
    bool TakesRecords(CMultiVarTable& context, const std::string& table) const {
        if (m_table.IsIterator() || table.empty()) {
            return false;
        }
        // Opened only to look at the table's entry, and closed again on return. Temporary tables
        // take no new records, and an empty name is turned away before it gets here.
        const CScopeCloser probe(context, table, 0);
        return !context.ResolveScope(kInnermostScope)->temporary;
    }

    CVarName m_period{strPeriod};
};

class CStatementLATER final : public Statement {
public:
    CStatementLATER(LaterKind kind, ExpressionPtr delay, BlockPtr body)
        : m_kind(kind), m_delay(std::move(delay)), m_body(std::move(body)) {
        StandAbove(kOperatorWeight, m_delay, m_body);
    }

    void Execute(Run& run) const override {
        if (run.context.IsCheckMode()) {
            // The delay's result is not needed in the check, but evaluating it runs whatever it
            // contains. The body follows at once, so the variables it creates are known to later
            // statements.
            m_delay->Real(run);
            // Outside check mode nothing runs here: the body is handed to the scheduler. Within
            // the scope of an iterator the statement does nothing, and its delay is not evaluated
            // either.
            m_body->Execute(run);
        } else if (!run.context.HasIteratorScope()) {
            Schedule(run);
        }
    }

    // The type comes first, so an unknown variable as the delay gets this message too.
    bool Check(Run& run) const override {
        if (!IsNumeric(m_delay->Type(run))) {
            return FailCheck("Later expression has wrong type");
        }
        return CheckAll(run, m_delay, m_body);
    }

    void Declare(const Declaration& declaration) const override { DeclareAll(declaration, m_delay, m_body); }

private:
    void Schedule(Run& run) const {
        // Evaluated before the scheduler is looked for, so random draws in the delay happen either
        // way. Without a scheduler the body is dropped.
        const double seconds = m_delay->Real(run);
        if (LaterScheduler* scheduler = run.context.GetScheduler()) {
            scheduler->ScheduleLater({.dueTime = DueTimeAfter(scheduler->Now(), seconds),
                                      .scopes = run.context.GetScopes(),
                                      .kind = m_kind,
                                      .delay = std::make_unique<CCalcExpression>(m_delay),
                                      .body = std::make_unique<CCalcProgram>(m_body)});
        }
    }

    LaterKind m_kind;
    // Shared, because each scheduled entry holds the delay too and may outlive this statement.
    // That works since nodes do not change once built.
    std::shared_ptr<const Expression> m_delay;
    BlockPtr m_body;
};

// Uses the table expression as a holder for the name of the array and its bounds; no records are
// walked.
class CStatementArray final : public OnTable<Statement> {
public:
    explicit CStatementArray(CVarTableExpression declaration) : OnTable(std::move(declaration)) {}

    void Execute(Run& run) const override { Define(run, m_table.Range(run)); }

    bool Check(Run& run) const override {
        const std::string& name = m_table.Name();
        if (!m_table.Check(run)) {
            return FailCheck("array variable already defined {}", name);
        }
        const auto& [minimum, maximum, increment] = m_table.GetBounds();
        const auto known = [&](const ExpressionPtr& bound, std::string_view message) {
            return CheckAll(run, bound) || FailCheck(message, name);
        };
        // The bounds must be known before Range evaluates them. They are tested in the order
        // minimum, maximum, increment, and a bound that was left out passes.
        if (!known(minimum, "array variable: unknown Min {}") ||
            !known(maximum, "array variable: unknown Max {}") ||
            !known(increment, "array variable: unknown Inc {}")) {
            return false;
        }
        const IndexRange range = m_table.Range(run);
        // Written as a negation so that NaN is refused as well: an increment of 0 / 0 would slip
        // through a test for <= 0.
        if (!(range.increment > 0)) {
            return FailCheck("Increment of array variable must be strictly positive");
        }
        // Runaway bounds have had their message. Outside any table there is nothing to define.
        return Define(run, range) || run.context.ResolveScope(kInnermostScope) == nullptr;
    }

    void Declare(const Declaration& declaration) const override {
        // The array goes into the innermost scope, and the variables used in its bounds are
        // declared after it.
        declaration.target.DeclareArrayVariable(m_table.Name(), kInnermostScope, declaration.source);
        m_table.DeclareBounds(declaration);
    }

private:
    bool Define(Run& run, IndexRange range) const {
        return run.context.DefineArray(m_table.Name(), range, CValueReal());
    }
};

}  // namespace

// Only nesting adds height, not length: a thousand statements in a row stand no higher than the
// tallest of them. Each if inside another adds 11, 1 for the statement and 10 for its block.
Block::Block(std::vector<StatementPtr> statements) : m_statements(std::move(statements)) {
    for (const StatementPtr& statement : m_statements) {
        StandAbove(kNestingWeight, statement);
    }
}

void Block::Execute(Run& run) const {
    for (const StatementPtr& statement : m_statements) {
        statement->Execute(run);
    }
}

bool Block::Check(Run& run) const {
    // Stops at the first statement that fails. The assignments made by the checks before it stay
    // in the context.
    return std::ranges::all_of(m_statements,
                               [&](const StatementPtr& statement) { return statement->Check(run); });
}

void Block::Declare(const Declaration& declaration) const {
    for (const StatementPtr& statement : m_statements) {
        statement->Declare(declaration);
    }
}

StatementPtr MakeAssignment(VariableName target, ExpressionPtr expression) {
    return std::make_unique<CStatementAssignement>(std::move(target), std::move(expression));
}

// A null otherwise stands for an if without an else part.
StatementPtr MakeIf(std::vector<Branch> branches, BlockPtr otherwise) {
    return std::make_unique<CStatementIF>(std::move(branches), std::move(otherwise));
}

StatementPtr MakeWhile(ConditionPtr condition, BlockPtr body) {
    return std::make_unique<CStatementWHILE>(std::move(condition), std::move(body));
}

StatementPtr MakeRepeat(BlockPtr body, ConditionPtr condition) {
    // The factory takes the parts as a repeat runs them, body first, while the constructor
    // inherited from Loop wants the condition first.
    return std::make_unique<CStatementREPEAT>(std::move(condition), std::move(body));
}

StatementPtr MakeDo(CVarTableExpression table, BlockPtr body) {
    return std::make_unique<CStatementDO>(std::move(table), std::move(body));
}

StatementPtr MakeNew(CVarTableExpression table, BlockPtr body) {
    return std::make_unique<CStatementNEW>(std::move(table), std::move(body));
}

StatementPtr MakeLater(LaterKind kind, ExpressionPtr delay, BlockPtr body) {
    return std::make_unique<CStatementLATER>(kind, std::move(delay), std::move(body));
}

StatementPtr MakeArray(CVarTableExpression declaration) {
    return std::make_unique<CStatementArray>(std::move(declaration));
}

}  // namespace murvel::syntax
