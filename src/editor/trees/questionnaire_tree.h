// The tree of a questionnaire: the forms, each with its rulers, questions and buttons.
#pragma once

#include "editor/trees/tree_editor.h"
#include "plotquest/questionnaire/quester.h"

namespace murvel {

class QuestionnaireTree final : public TreeEditor {
public:
    explicit QuestionnaireTree(Document& document);

    // From the model and back to it.
    void RebuildTree(const QIVQuester& questionnaire);
    void SyncTo(QIVQuester& questionnaire);

private:
    bool CanInsertAt(TreePlace place, const QIVStageTreeItem& object) const override;
    EditContext MakeContextOf(const TreeNode& node) const override;

    const CMultiVarTable& m_database;
};

}  // namespace murvel
