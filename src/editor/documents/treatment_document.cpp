/*
 * Connects a treatment with its stage tree, its check, its parameter dialogs and its run. Stage
 * edits wait in the tree until SyncViews copies them into the model, while general parameters are
 * stored in the model at once and the table is then fitted to them. Both ways end in
 * SetModifiedFlag, which also drops the remembered result of the check. While a start is pending
 * or the game runs, the model is not overwritten from the tree.
 */
#include "editor/documents/treatment_document.h"

#include <set>
#include <utility>

#include <fmt/format.h>

#include "editor/checks/treatment_check.h"
#include "editor/documents/workspace.h"
#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"
#include "foundation/scope_guard.h"
#include "plotquest/text_format/document_text.h"
#include "server/run/treatment_run.h"
#include "server/session.h"

namespace murvel {
namespace {

// Whether any stage got a new name.
bool NumberRepeatedNames(NodeList<QIVStage>& stages) {
    // Holds all the original names from the beginning, so a new name cannot collide with a stage
    // further down.
    std::set<std::string> taken;
    for (const QIVStage& stage : stages) {
        taken.insert(stage.name);
    }
    std::set<std::string> earlier;
    bool renamed = false;
    for (QIVStage& stage : stages) {
        if (earlier.insert(stage.name).second) {
            continue;
        }
        const std::string repeated = stage.name;
        // The first try is the repeated name itself, which is always taken. With the stages "A",
        // "A", "A 1", the second one tries "A", then "A 1", and ends as "A 2"; the third keeps its
        // name.
        for (int number = 1; !taken.insert(stage.name).second; ++number) {
            stage.name = fmt::format("{} {}", repeated, number);
        }
        renamed = true;
    }
    return renamed;
}

}  // namespace

CPGXServerDoc::CPGXServerDoc(Workspace& workspace, TreatmentFile file)
    : Document(workspace, kTreatmentType),
      m_treatment(std::move(file.treatment)),
      m_editorState(std::move(file.editorState)) {
    RebuildViews();
    // The nodes must exist before they can be expanded, so this follows the rebuild.
    m_tree.RestoreExpandState(m_editorState.expandedNodes);
}

void CPGXServerDoc::NoteParametersChanged() {
    SetModifiedFlag();
    Notify(&DocumentObserver::OnParametersChanged);
}

void CPGXServerDoc::SetModifiedFlag() {
    // Cleared before the base class notifies, so that no observer finds a stale pass.
    m_editorState.checkPassed = false;
    Document::SetModifiedFlag();
}

bool CPGXServerDoc::IsRunning() const {
    return IsStartPending() || (m_game && GetWorkspace().GetSession().Runs().IsRunning(*m_game));
}

void CPGXServerDoc::SyncViews() {
    if (m_tree.IsAheadOfModel() && !IsRunning()) {
        m_tree.SyncTo(m_treatment->GetBackground());
    }
}

void CPGXServerDoc::RebuildViews() {
    m_tree.RebuildTree(m_treatment->GetBackground());
}

bool CPGXServerDoc::Check(CLevelCounter& path) {
    // A remembered pass skips the whole check and leaves `path` as it was.
    if (m_editorState.checkPassed) {
        return true;
    }
    SyncViews();
    const bool passed = CheckTreatment(*m_treatment, GetWorkspace().GetSession().Programs(), path);
    // During a run SyncViews writes nothing back, so the check may have seen an older model than
    // the tree shows. Such a pass is returned but not remembered.
    m_editorState.checkPassed = passed && !m_tree.IsAheadOfModel();
    return passed;
}

void CPGXServerDoc::Start() {
    Session& session = GetWorkspace().GetSession();
    // Has to happen before PostStart, whose pending mark makes SyncViews do nothing.
    SyncViews();
    if (!m_game) {
        m_game = std::make_shared<CPGXGame>(session, m_treatment);
    }
    PostStart(
        [&] { session.Runs().StartTreatmentDoc(m_game, [this](const auto& path) { SaveCopy(path); }); });
}

bool CPGXServerDoc::OnGeneralParameters() {
    const auto keepAlive = shared_from_this();
    CGenParam& general = m_treatment->GetGenParam();
    CGenParam edited = general;
    const auto admits = [this](const CGenParam& parameters) { return AdmitsParameters(parameters); };
    const bool confirmed = GetWorkspace().GetDialogs().EditGeneralParameters(edited, admits);
    if (!confirmed) {
        // The bankruptcy rules survive a cancelled dialog. If they differ, they alone are put on
        // top of the model's present values, stored and marked as a change, yet the function still
        // returns false.
        const QIVBancruptRules rules = edited.bancruptRules;
        if (rules == general.bancruptRules) {
            return false;
        }
        edited = general;
        edited.bancruptRules = rules;
    }
    // Asked again because the cancelled case has not been tested yet, and because a run may have
    // begun while the dialog was open.
    if (!admits(edited)) {
        return false;
    }
    general = edited;
    m_treatment->SyncWithGenParam();
    NoteParametersChanged();
    return confirmed;
}

bool CPGXServerDoc::AdmitsNewCounts() const {
    if (IsRunning()) {
        ShowMessage("The parameters cannot be changed while the treatment is running.");
        return false;
    }
    return true;
}

bool CPGXServerDoc::AdmitsParameters(const CGenParam& parameters) {
    if (!AdmitsNewCounts()) {
        return false;
    }
    // The table judges its size by the parameters in the model, so the new ones are put there for
    // the length of this lambda. The message below is shown only after the trial has ended.
    const auto tableCanFollow = [&] {
        const ScopedValue trial(m_treatment->GetGenParam(), parameters);
        return m_treatment->CanSyncWithGenParam();
    };
    if (!tableCanFollow()) {
        ShowMessage(kTableTooLargeMessage);
        return false;
    }
    return true;
}

void CPGXServerDoc::MakeStageNamesUnique() {
    if (IsRunning()) {
        return;
    }
    // The renaming works on the model, so pending tree edits must be in it first; otherwise the
    // rebuild below would discard them.
    SyncViews();
    if (NumberRepeatedNames(m_treatment->GetBackground().stages)) {
        RebuildViews();
        SetModifiedFlag();
    }
}

void CPGXServerDoc::OnStageTree() {
    GetWorkspace().GetWindows().ShowWindow(shared_from_this(), WindowKind::Tree);
}

void CPGXServerDoc::OnParameterTable() {
    GetWorkspace().GetWindows().ShowWindow(shared_from_this(), WindowKind::ParameterTable);
}

void CPGXServerDoc::Write(ByteSink& sink) {
    m_tree.SaveExpandState(m_editorState.expandedNodes);
    WriteTreatment(sink, *m_treatment, m_editorState);
}

std::string CPGXServerDoc::MakeExportText() const {
    return ExportTreatmentText(*m_treatment, GetTheApp().FromUtf8Lossy(GetTitle()));
}

}  // namespace murvel
