/*
 * Starts a period of the run in a fixed order: tables, groups, background programs, each subject's
 * cell and role programs, and finally the row's program. Later programs can therefore build on
 * what earlier ones have set.
 */
#include "model/treatment/treatment.h"

#include "model/programs/program.h"

namespace murvel {
namespace {

void PrepareTables(const CPGXGenParam& background, int row, CMultiVarTable& context) {
    for (const QIVDatabaseInfo& declaration : background.tables) {
        declaration.PrepareRunTimeTable(row, context, background);

        // An input x[i] may arrive before any program has defined the array.
        CVarTable* table = context.FindTable(declaration.name);
        // The full context is null until the run-time tables are built; no arrays are added then.
        const CVarTable* full =
            background.m_fullContext ? background.m_fullContext->FindTable(declaration.name) : nullptr;
        if (table && full) {
            table->AddArraysFrom(*full);
        }
    }
}

}  // namespace

// The sync belongs in this body because m_background is constructed only after the base class.
CPGXGameParam::CPGXGameParam() {
    SyncWithGenParam();
}

void CPGXGameParam::RunPeriodPrograms(int row, CMultiVarTable& context, ProgramHost& host) const {
    context.SetDefaultIterations(GetNumSubjects());
    PrepareTables(m_background, row, context);
    // Groups are set for all subjects before any program runs, so programs can already read them.
    for (int subject = 0; subject < GetNumSubjects(); ++subject) {
        context.SetScopes2(strGlobals, 0, strSubjects, subject);
        context.SetValue(strGroup, m_background.MakeInteger(GetCell(row, subject).group));
    }

    m_background.RunBackgroundPrograms(context, host);

    for (int subject = 0; subject < GetNumSubjects(); ++subject) {
        context.SetScopes2(strGlobals, 0, strSubjects, subject);
        RunProgramText(GetCell(row, subject).program, context);
        RunProgramText(GetRole(subject).program, context);
    }
    context.SetScope(strGlobals, 0);
    RunProgramText(GetPeriodRow(row).program, context);
}

}  // namespace murvel
