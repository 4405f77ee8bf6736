// Compiles any text as each kind of source text, then checks it, declares it and tries it out in check mode.
// A program that passes its check then runs for real, as in a session, with its `later` bodies after it. Its
// loops end through the hot key once they have made enough passes or the tables have grown enough.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "calc/context/guards.h"
#include "calc/context/later_scheduler.h"
#include "calc/language/text_functions.h"
#include "foundation/app/app.h"
#include "tests/calc/support/table_notation.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/support/scripted_world.h"

namespace murvel {
namespace {

// One record at most in each table, as in the editor's checks: nested loops over more take long by right.
constexpr char kTables[] = "g: Period x n b s a[1] a[2] | 1 2.5 3i TRUE 'text' 4 5; t: x y | 6 7; e: x";

// A real run makes this many passes of its loops, or adds this many records, before the hot key ends it.
constexpr int kLoopPasses = 2000;
constexpr int kRecordsAdded = 64;
constexpr std::size_t kLaterPrograms = 16;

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

int CountRecords(const CMultiVarTable& context) {
    int records = 0;
    for (int table = 0; table < context.GetTableCount(); ++table) {
        records += context.GetTable(table).GetRecordCount();
    }
    return records;
}

// The experimenter's key, pressed for good once the run has had its budget.
class Budget : public LoopBreak {
public:
    void Start(const CMultiVarTable& context) {
        m_context = &context;
        m_passesLeft = kLoopPasses;
        m_recordLimit = CountRecords(context) + kRecordsAdded;
    }

    bool IsPending() override { return --m_passesLeft < 0 || CountRecords(*m_context) > m_recordLimit; }

private:
    const CMultiVarTable* m_context = nullptr;
    int m_passesLeft = 0;
    int m_recordLimit = 0;
};

// Keeps what `later` hands in, so that each body can run once after the program, as in a session.
class LaterBodies : public LaterScheduler {
public:
    std::int64_t Now() const override { return 0; }

    void ScheduleLater(LaterProgram program) override {
        if (m_programs.size() < kLaterPrograms) {
            m_programs.push_back(std::move(program));
        }
    }

    // A body may hand in more.
    std::vector<LaterProgram> Take() { return std::exchange(m_programs, {}); }

private:
    std::vector<LaterProgram> m_programs;
};

bool AreScopesOnRecords(const CMultiVarTable& context) {
    for (const auto* scope = context.ResolveScope(kInnermostScope); scope; scope = scope->outer) {
        if (!scope->table || !scope->table->HasRecord(scope->record)) {
            return false;
        }
    }
    return true;
}

void RunLaterBodies(CMultiVarTable& context, LaterBodies& later) {
    for (LaterProgram& program : later.Take()) {
        context.SetScopes(program.scopes);
        if (AreScopesOnRecords(context)) {
            program.body->Execute(context);
            if (program.kind == LaterKind::Repeating) {
                context.SetScopes(program.scopes);
                program.delay->EvaluateReal(context);
            }
        }
    }
    context.SetScopes({});
}

void RunForReal(const std::string& text, CMultiVarTable& context, Budget& budget) {
    const ProgramText program = text;
    if (!CheckProgramText(program, context)) {
        return;
    }
    LaterBodies later;
    context.SetScheduler(&later);
    budget.Start(context);
    program.Tree()->Execute(context);
    RunLaterBodies(context, later);
    context.SetScheduler(nullptr);
}

// As TestApp, with the budget for the hot key.
struct FuzzApp {
    FuzzApp() { app.SetLanguage(kEnglish); }

    test::ScriptedWorld world;
    Budget budget;
    OutsideWorld outside{world.dialogs, world.fileChooser, world.loop,           world.loop, world.processes,
                         budget,        world.network,     test::RealCodePages()};
    QIVApp app{outside};
    AppScope appScope{app};
};

}  // namespace
}  // namespace murvel

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked([] { return murvel::test::RepeatedSeeds("language_fuzzer"); });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static murvel::FuzzApp fuzzApp;
    static const murvel::CMultiVarTable start = [] {
        murvel::CMultiVarTable tables = murvel::test::MakeContext(murvel::kTables, "g t", 3);
        tables.SetClockAndGenerator({fuzzApp.world.loop, fuzzApp.app.Random()});
        return tables;
    }();
    const std::string text(data, data + size);

    fuzzApp.app.SeedRandom(1);
    murvel::CMultiVarTable context = start;
    murvel::TryOut(text, context);
    if (context.GetScopes() != start.GetScopes()) {
        std::abort();
    }
    murvel::CMultiVarTable running = start;
    murvel::RunForReal(text, running, fuzzApp.budget);
    fuzzApp.world.dialogs.TakeMessages();
    return 0;
}
