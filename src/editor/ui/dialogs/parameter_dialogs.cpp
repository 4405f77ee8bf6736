/*
 * Runs one modal form for each kind of parameter table entry. An Edit wraps the entry, the input
 * fields are bound to its draft, and RunProgramForm gets Commit as the step that carries the draft
 * over. The check given to the Edit looks at the program alone and depends on the place of the
 * entry. The result of the form goes back to the caller unchanged.
 */
#include "editor/ui/dialogs/parameter_dialogs.h"

#include "editor/ui/dialogs/form/controls.h"
#include "editor/ui/dialogs/form/form_dialog.h"

namespace murvel {

using namespace form;

bool EditPeriod(CPGXPeriodParam& period, const ParameterPlace& place) {
    // Periods have a check of their own; roles and cells share the one for subject programs.
    Edit<CPGXPeriodParam> edit(period, [&](auto& trial) { return AdmitPeriodProgram(trial.program, place); });
    const Parts rows = {
        Value("Period", "period", period.text),
        Lines("Prompt", "prompt", edit.draft.prompt),
        Note("If there is a non empty prompt, the experiment stops at the beginning of the period and the "
             "prompt is displayed at the experimenter's screen."),
        Program("Program", "program", edit.draft.program),
    };
    return RunProgramForm({"Period Parameters", rows}, [&] { return edit.Commit(); });
}

bool EditRole(CPGXRole& role, const ParameterPlace& place) {
    Edit<CPGXRole> edit(role, [&](auto& trial) { return AdmitSubjectProgram(trial.program, place); });
    const Parts rows = {
        Text("Name", "name", edit.draft.text),
        Program("Program", "program", edit.draft.program),
    };
    return RunProgramForm({"Role Parameters", rows}, [&] { return edit.Commit(); });
}

bool EditCell(CPGXSubjectParam& cell, const CPGXPeriodParam& period, const CPGXRole& role,
              const ParameterPlace& place) {
    Edit<CPGXSubjectParam> edit(cell, [&](auto& trial) { return AdmitSubjectProgram(trial.program, place); });
    // Subject and period come from the role and the period, to show which cell this is; only the
    // three fields below belong to the draft.
    const Parts rows = {
        Value("Subject", "subject", role.text),
        Value("Period", "period", period.text),
        Integer("Group", "group", edit.draft.group),
        Text("Name", "name", edit.draft.text),
        Program("Program", "program", edit.draft.program),
    };
    return RunProgramForm({"Specific Parameter", rows}, [&] { return edit.Commit(); });
}

}  // namespace murvel
