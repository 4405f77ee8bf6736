/*
 * Edits a stage's start rules as one mode and checks its timeout and start condition. The click
 * handlers keep mode and single entry compatible while the dialog is open, and AdmitStage writes
 * the mode back to the trial before checking.
 */
#include "editor/edits/stage_edit.h"

#include <string_view>

#include "calc/language/text_functions.h"
#include "editor/checks/check_walk.h"
#include "foundation/text/standard_names.h"

namespace murvel {
namespace {

// Waiting for all takes precedence, even if the stage also has a condition.
StartMode StartModeOf(const QIVStage& stage) {
    if (stage.startWaitForAll) {
        return StartMode::WaitForAll;
    }
    return stage.startCondition.IsEmpty() ? StartMode::IfPossible : StartMode::OnCondition;
}

bool CheckStartCondition(const ConditionText& condition, CMultiVarTable& context) {
    constexpr std::string_view kError = "Error in start condition.";
    if (condition.IsEmpty()) {
        return Refuse("You must enter a start condition.");
    }
    if (!condition.Compile()) {
        return Refuse(kError);
    }
    // Replaces the globals-only scope that the timeout was checked in, since a start condition may
    // also refer to subjects.
    context.SetScopes3(strGlobals, 0, strSubjects, 0, strSubjects, 0);
    return CheckOrExplain([&] { return CheckConditionText(condition, context); }, kError);
}

}  // namespace

StageEdit::StageEdit(QIVStage& stage, const EditContext& place)
    : Edit(stage, [this, &place](QIVStage& trial) { return AdmitStage(trial, place.variables); }),
      startMode(StartModeOf(stage)) {}

void StageEdit::OnStartModeClicked() {
    if (startMode != StartMode::IfPossible) {
        draft.singleEntryContinuation = false;
    }
}

void StageEdit::OnSingleEntryClicked() {
    draft.singleEntryContinuation = false;
}

// Turning continuation on forces the one mode that OnStartModeClicked lets it coexist with, and
// discards the condition.
void StageEdit::OnContinuationClicked() {
    if (draft.singleEntryContinuation) {
        startMode = StartMode::IfPossible;
        draft.startCondition = {};
    }
}

// The table is taken by value, so the scopes set here do not reach the caller.
bool StageEdit::AdmitStage(QIVStage& trial, CMultiVarTable context) const {
    trial.startWaitForAll = startMode == StartMode::WaitForAll;
    if (startMode == StartMode::IfPossible) {
        // A leftover condition would make StartModeOf read the stage as OnCondition next time.
        // When waiting for all, the text is kept but not checked.
        trial.startCondition = {};
    }
    context.SetScope(strGlobals, 0);
    return CheckOrExplain([&] { return CheckExpressionText(trial.timeout, context); },
                          "Error in the timeout expression") &&
           (startMode != StartMode::OnCondition || CheckStartCondition(trial.startCondition, context));
}

}  // namespace murvel
