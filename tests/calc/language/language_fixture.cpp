/*
 * Compiles the texts of a case, runs or checks them in `context`, and compares values, tables,
 * messages and scopes. Messages() takes what was shown, so a message read in one case does not
 * turn up in the next. Most helpers also require that the scopes end as they began.
 */
#include "tests/calc/language/language_fixture.h"

#include <optional>
#include <stdexcept>

#include "calc/context/guards.h"
#include "calc/language/parse.h"

namespace murvel::test {
namespace {

// Gives back a copy of the root, as the tree passed in is destroyed on return. A text that does
// not compile throws, which ends the test before a null tree is used.
template <class Tree>
Tree Compiled(std::unique_ptr<Tree> tree, std::string_view text) {
    if (!tree) {
        throw std::invalid_argument("does not compile: " + std::string(text));
    }
    return *tree;
}

}  // namespace

void LanguageTest::Given(std::string_view tables, std::string_view scopes) {
    context = MakeContext(tables, scopes, kSubjectCount);
}

std::string LanguageTest::Messages() {
    std::string messages;
    for (const std::string& message : TakeMessages()) {
        messages += "/" + message;
    }
    return messages;
}

double LanguageTest::Real(std::string_view expression) {
    return Compiled(ParseExpression(expression), expression).EvaluateReal(context);
}

void LanguageTest::Execute(std::string_view program) {
    const std::string scopes = DescribeScopes(context);
    Compiled(ParseProgram(program), program).Execute(context);
    EXPECT_EQ(DescribeScopes(context), scopes);
}

// EvaluateReal is compared separately from EvaluateValue, so the two ways to evaluate must agree.
// Adding Messages() to the scopes makes a stray message fail the case.
void LanguageTest::ExpectValues(std::initializer_list<Case> cases) {
    const std::string scopes = DescribeScopes(context);
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const CCalcExpression expression = Compiled(ParseExpression(text), text);
        EXPECT_TRUE(expression.Check(context));
        const CValue value = MakeValue(expected);
        EXPECT_EQ(expression.GetResultType(context), value.GetType());
        EXPECT_EQ(expression.EvaluateValue(context), value);
        EXPECT_EQ(expression.EvaluateReal(context), value.GetNumber());
        EXPECT_EQ(DescribeScopes(context) + Messages(), scopes);
    }
}

void LanguageTest::ExpectTruth(std::initializer_list<std::string> conditions, bool truth) {
    for (const std::string& text : conditions) {
        SCOPED_TRACE(text);
        const CCalcBoolExpression condition = Compiled(ParseCondition(text), text);
        EXPECT_TRUE(condition.Check(context)) << Messages();
        EXPECT_EQ(condition.Evaluate(context), truth);
    }
}

void LanguageTest::ExpectRun(const ProgramCase& run, bool checkMode) {
    SCOPED_TRACE(run.program);
    // The first table's name, the part before the colon, becomes the scope: "t: x | 1" runs in t.
    Given(run.before, run.before.substr(0, run.before.find(':')));
    // Being optional, the lock can start inside the `if` and still hold until the tables have been
    // described.
    std::optional<CCheckModeLock> lock;
    if (checkMode) {
        lock.emplace(context);
    }
    Execute(run.program);
    EXPECT_EQ(Describe(context) + Messages(), run.after);
}

void LanguageTest::ExpectRuns(std::initializer_list<ProgramCase> cases) {
    for (const ProgramCase& run : cases) {
        ExpectRun(run, false);
    }
}

void LanguageTest::ExpectRunsInCheckMode(std::initializer_list<ProgramCase> cases) {
    for (const ProgramCase& run : cases) {
        ExpectRun(run, true);
    }
}

// Works on a copy, so variables that one check creates are not there for the next. The lock is
// declared after the copy and therefore released before the copy goes.
void LanguageTest::ExpectChecks(std::initializer_list<Case> cases) {
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        CMultiVarTable scratch = context;
        const CCheckModeLock lock(scratch);
        const bool passed = Compiled(ParseProgram(text), text).Check(scratch);
        EXPECT_EQ((passed ? "ok" : "refused") + Messages(), expected);
        EXPECT_EQ(DescribeScopes(scratch), DescribeScopes(context));
    }
}

}  // namespace murvel::test
