// An open questionnaire.
#pragma once

#include <memory>
#include <string>

#include "editor/documents/document.h"
#include "editor/trees/questionnaire_tree.h"
#include "plotquest/questionnaire/quester.h"

namespace murvel {

class QuestionnaireRun;

// Must be owned by a shared_ptr before a command is called, since the commands of the base class
// use shared_from_this.
class QIVQuesterDoc final : public Document {
public:
    QIVQuesterDoc(Workspace& workspace, QIVQuester questionnaire);

    QuestionnaireTree& GetTree() override { return m_tree; }
    // As of the last SyncViews.
    QIVQuester& GetQuester() { return *m_quester; }

    bool IsRunning() const override;
    void SyncViews() override;
    bool Check(CLevelCounter& path) override;
    void Start() override;

private:
    void Write(ByteSink& sink) override;
    std::string MakeExportText() const override;

    // Shared with the run, so SyncViews leaves it alone while that is active.
    std::shared_ptr<QIVQuester> m_quester;
    // Receives a document that is still being constructed; the constructor's body fills it from
    // the model.
    QuestionnaireTree m_tree{*this};
    // Made by the first start.
    std::shared_ptr<QuestionnaireRun> m_run;
};

}  // namespace murvel
