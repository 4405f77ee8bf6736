// What the background does for a run: its programs, and the contexts that say which variables exist and
// which of them the clients get.
#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "foundation/app/dialogs.h"
#include "model/programs/program.h"
#include "model/programs/table_transfer.h"
#include "model/treatment/background.h"

namespace murvel {
namespace {

// In check mode a program must declare its variables whether or not its condition holds just now.
void RunInOpenScopes(const QIVProgram& program, CMultiVarTable& context) {
    if (context.IsCheckMode() || program.CheckCondition(context)) {
        RunProgramText(program.program, context);
    }
}

// The subject's record that is open behind a record of the program's table, or -1.
int OwnerInScope(const QIVProgram& program, const CVarTable& table, int record, int subjectCount,
                 bool isCheckMode) {
    if (program.table == strSummary) {
        return -1;
    }
    const int owner = program.FindOwner(table, record, subjectCount);
    // A trial record belongs to nobody, but what the program assigns to its owner is a variable of
    // "subjects".
    const bool needsOwner = isCheckMode && !program.ownerVariable.empty() && program.table != strSubjects;
    return needsOwner ? std::max(owner, 0) : owner;
}

void RunOnItsRecords(const QIVProgram& program, CMultiVarTable& context, int subjectCount) {
    if (program.table == strGlobals) {
        context.SetScope(strGlobals, 0);
        RunInOpenScopes(program, context);
        return;
    }
    const CVarTable* table = context.FindTable(program.table);
    if (!table) {
        if (program.table != strSession) {
            ShowMessage(fmt::format("Table \"{}\" does not exist.", program.table));
        }
        return;
    }
    // Records that the program adds are not visited. Of the summary, only this period's record is.
    const int recordCount = table->GetRecordCount();
    const bool isSummary = program.table == strSummary;
    for (int record = isSummary ? std::max(recordCount - 1, 0) : 0; record < recordCount; ++record) {
        context.SetScope(strGlobals, 0);
        const int owner = OwnerInScope(program, *table, record, subjectCount, context.IsCheckMode());
        if (owner >= 0) {
            context.PushScope(strSubjects, owner);
        }
        context.PushScope(program.table, record);
        RunInOpenScopes(program, context);
    }
}

// A loader may leave a table empty, but variables are only declared and found in a record.
void RefillEmptyTables(const CPGXGenParam& background, CMultiVarTable& context) {
    for (const QIVDatabaseInfo& table : background.tables) {
        context.CreateTable(table.name).EnsureRecord();
    }
}

// `runOther` gets the external programs, loaders and dumpers, with "globals" open.
void RunPrograms(const CPGXGenParam& background, CMultiVarTable& context,
                 const std::function<void(const QIVAnyProgram&)>& runOther) {
    for (const QIVAnyProgram& node : background.programs) {
        if (const auto* program = NodeAs<QIVProgram>(&node)) {
            RunOnItsRecords(*program, context, background.numSubjects);
        } else {
            context.SetScope(strGlobals, 0);
            runOther(node);
        }
    }
}

}  // namespace

void CPGXGenParam::RunBackgroundPrograms(CMultiVarTable& context, ProgramHost& host) const {
    RunPrograms(*this, context,
                [&](const QIVAnyProgram& node) { node.ExecuteIfConditionHolds(context, host); });
}

void CPGXGenParam::CreateAllTableVariables(CMultiVarTable& context) const {
    for (const QIVDatabaseInfo& table : tables) {
        table.CreateVariables(context, *this);
    }
}

void CPGXGenParam::InitTables(CMultiVarTable& context, TableSource* source) const {
    CreateAllTableVariables(context);
    RunPrograms(*this, context, [&](const QIVAnyProgram& node) {
        const auto* loader = NodeAs<QIVTableLoader>(&node);
        if (source && loader && loader->CheckCondition(context)) {
            source->LoadTables(*loader, context);
            if (context.IsCheckMode()) {
                RefillEmptyTables(*this, context);
            }
        }
    });
    context.SetScopes2(strGlobals, 0, strSubjects, 0);
}

void CPGXGenParam::BuildRunTimeTables(const ClockAndGenerator& clockAndGenerator, TableSource* source) {
    Number();
    BuildFullContext(clockAndGenerator, source);
    BuildClientContexts();
}

void CPGXGenParam::BuildFullContext(const ClockAndGenerator& clockAndGenerator, TableSource* source) {
    m_declaredContext = std::make_unique<CMultiVarTable>(numSubjects);
    m_declaredContext->SetClockAndGenerator(clockAndGenerator);
    {
        const CCheckModeLock checkMode(*m_declaredContext);
        InitTables(*m_declaredContext, source);
    }

    m_fullContext = std::make_unique<CMultiVarTable>(*m_declaredContext);
    const CCheckModeLock checkMode(*m_fullContext);
    NodePath path;
    activeScreen.DeclareVariables(*m_fullContext, path);
    waitingScreen.DeclareVariables(*m_fullContext, path);
    for (QIVStage& stage : stages) {
        stage.DeclareVariables(*m_fullContext, path);
    }
}

void CPGXGenParam::BuildClientContexts() {
    // So that a screen finds the variables of "OLDsubjects" in "subjects".
    const CCheckModeLock checkMode(*m_fullContext);

    const QIVStage* groupHead = nullptr;
    for (QIVStage& stage : stages) {
        if (stage.startWaitForAll) {
            groupHead = nullptr;
        }
        stage.BuildStageTables(*m_fullContext, *this, groupHead);
        groupHead = groupHead ? groupHead : &stage;
    }

    m_clientContext = std::make_unique<CMultiVarTable>(MakeClientContext(*m_fullContext));
    m_clientContext->SetDefaultIterations(numSubjects);
    NodePath path;
    for (const QIVStage& stage : stages) {
        stage.DeclareUsedVariables(*m_clientContext, *m_fullContext, path);
    }
}

CMultiVarTable CPGXGenParam::MakeClientContext(const CMultiVarTable& source) const {
    CMultiVarTable context;
    context.ShareClockAndGeneratorOf(source);
    for (const QIVDatabaseInfo& table : tables) {
        context.CreateTable(table.name).EnsureRecord();
    }
    context.SetScopes2(strGlobals, 0, strSubjects, 0);
    NodePath path;
    for (const QIVScreen* screen : {&activeScreen, &waitingScreen}) {
        screen->DeclareUsedVariables(context, source, path);
        screen->DeclareInputArrays(context, path);
    }
    return context;
}

}  // namespace murvel
