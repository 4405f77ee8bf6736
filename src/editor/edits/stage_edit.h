// The edit of a stage: how its start rules depend on each other, and the check of its two expressions.
#pragma once

#include "editor/edits/edit.h"
#include "editor/trees/edit_context.h"
#include "model/treatment/stage.h"

namespace murvel {

enum class StartMode { WaitForAll, IfPossible, OnCondition };

class StageEdit : public Edit<QIVStage> {
public:
    StageEdit(QIVStage& stage, const EditContext& place);

    // It counts in place of the draft's `startWaitForAll`.
    StartMode startMode;

    // Single entry over several stages needs subjects to start as soon as possible.
    void OnStartModeClicked();
    void OnSingleEntryClicked();
    void OnContinuationClicked();

private:
    bool AdmitStage(QIVStage& trial, CMultiVarTable context) const;
};

}  // namespace murvel
