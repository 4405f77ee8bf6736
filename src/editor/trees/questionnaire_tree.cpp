/*
 * Turns a questionnaire's forms into the top level of a tree and writes the edited tree back in
 * the same order. Dialogs of its nodes get their variables from the session's database, to which
 * the tree keeps a reference, so the session must outlive it.
 */
#include "editor/trees/questionnaire_tree.h"

#include <memory>
#include <utility>

#include "editor/documents/workspace.h"
#include "server/session.h"

namespace murvel {

QuestionnaireTree::QuestionnaireTree(Document& document)
    : TreeEditor(document), m_database(document.GetWorkspace().GetSession().Database()) {}

void QuestionnaireTree::RebuildTree(const QIVQuester& questionnaire) {
    auto root = std::make_unique<TreeNode>(TreeNode::Role::Root);
    for (const QIVQuesterScreen& form : questionnaire.forms) {
        root->Append(std::make_unique<TreeNode>(form));
    }
    Rebuild(std::move(root));
}

void QuestionnaireTree::SyncTo(QIVQuester& questionnaire) {
    // Cleared first, because the tree holds the complete list and appending would double the
    // forms.
    questionnaire.forms.Clear();
    for (const auto& form : Root().Children()) {
        questionnaire.forms.Append(form->CopyWithChildren());
    }
    NoteWrittenBack();
}

bool QuestionnaireTree::CanInsertAt(TreePlace place, const QIVStageTreeItem& object) const {
    // Decided here because the root has no object, and the base class refuses a parent without
    // one.
    if (place.parent == &Root()) {
        return NodeAs<QIVQuesterQuestionnaire>(&object) || NodeAs<QIVQuesterAdress>(&object);
    }
    return TreeEditor::CanInsertAt(place, object);
}

EditContext QuestionnaireTree::MakeContextOf(const TreeNode& node) const {
    return MakeQuestionnaireEditContext(node, m_database);
}

}  // namespace murvel
