// Compiles any text as each kind of source text, then checks it, declares it and tries it out in check mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "tests/calc/support/table_notation.h"
#include "tests/support/test_app.h"

namespace murvel {
namespace {

// One record at most in each table, as in the editor's checks: nested loops over more take long by right.
constexpr char kTables[] = "g: Period x n b s a[1] a[2] | 1 2.5 3i TRUE 'text' 4 5; t: x y | 6 7; e: x";

void TryOut(const std::string& text, CMultiVarTable& context) {
    const CCheckModeLock lock(context);
    CMultiVarTable target = context;

    if (const ProgramText program = text; CheckProgramText(program, context)) {
        program.Tree()->Execute(context);
        DeclareProgramVariables(program, target, context);
    }
    if (const ExpressionText expression = text; CheckExpressionText(expression, context)) {
        expression.Tree()->EvaluateValue(context);
        DeclareExpressionVariables(expression, target, context);
    }
    if (const ConditionText condition = text; CheckConditionText(condition, context)) {
        EvaluateCondition(condition, context, false);
        DeclareConditionVariables(condition, target, context);
    }
    if (const ColorText color = text; CheckColorText(color, context)) {
        EvaluateColorText(color, context, {});
    }
    const InsertText inserts = text;
    ExpandInserts(inserts, context, "x");
    DeclareInsertVariables(inserts, target, context);

    if (target.GetScopes() != context.GetScopes()) {
        std::abort();
    }
}

}  // namespace
}  // namespace murvel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static murvel::test::TestApp testApp;
    static const murvel::CMultiVarTable start = [] {
        murvel::CMultiVarTable tables = murvel::test::MakeContext(murvel::kTables, "g t", 3);
        tables.SetClock(&testApp.world.loop);
        tables.SetRandomGenerator(&testApp.app.Random());
        return tables;
    }();

    testApp.app.SeedRandom(murvel::test::TestApp::kSeed);
    murvel::CMultiVarTable context = start;
    murvel::TryOut(std::string(data, data + size), context);
    if (context.GetScopes() != start.GetScopes()) {
        std::abort();
    }
    testApp.TakeMessages();
    return 0;
}
