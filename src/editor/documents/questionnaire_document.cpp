/*
 * Ties a questionnaire to its tree, its check and its run. Edits gather in the tree, SyncViews
 * moves them into the model unless a run is using it, and check, start and file writing then work
 * from the model.
 */
#include "editor/documents/questionnaire_document.h"

#include <utility>

#include "editor/checks/questionnaire_check.h"
#include "editor/documents/workspace.h"
#include "plotquest/text_format/document_text.h"
#include "server/run/quester_run.h"
#include "server/session.h"

namespace murvel {

QIVQuesterDoc::QIVQuesterDoc(Workspace& workspace, QIVQuester questionnaire)
    : Document(workspace, kQuestionnaireType),
      m_quester(std::make_shared<QIVQuester>(std::move(questionnaire))) {
    m_tree.RebuildTree(*m_quester);
    m_tree.RestoreExpandState(m_quester->expandedNodes);
}

bool QIVQuesterDoc::IsRunning() const {
    return IsStartPending() || (m_run && GetWorkspace().GetSession().Runs().IsRunning(*m_run));
}

void QIVQuesterDoc::SyncViews() {
    if (m_tree.IsAheadOfModel() && !IsRunning()) {
        m_tree.SyncTo(*m_quester);
    }
}

bool QIVQuesterDoc::Check(CLevelCounter& path) {
    SyncViews();
    return CheckQuestionnaire(*m_quester, GetWorkspace().GetSession().Database(), path);
}

void QIVQuesterDoc::Start() {
    Session& session = GetWorkspace().GetSession();
    // Must precede PostStart: once the start is pending, IsRunning is true and SyncViews would do
    // nothing.
    SyncViews();
    if (!m_run) {
        // The run gets the same questionnaire object that SyncViews fills, and later starts use
        // this run again.
        m_run = std::make_shared<QuesterRun>(session, m_quester);
    }
    PostStart(
        [&] { session.Runs().StartQuestionnaireDoc(m_run, [this](const auto& path) { SaveCopy(path); }); });
}

void QIVQuesterDoc::Write(ByteSink& sink) {
    // Which nodes are expanded is known only to the tree, so it is fetched just before writing.
    m_tree.SaveExpandState(m_quester->expandedNodes);
    WriteQuestionnaire(sink, *m_quester);
}

std::string QIVQuesterDoc::MakeExportText() const {
    return ExportQuestionnaireText(*m_quester);
}

}  // namespace murvel
