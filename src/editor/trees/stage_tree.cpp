/*
 * Keeps a treatment's background and stages as one tree, with the background as the root's first
 * child and the stages behind it. RebuildTree fills the tree from the model, and SyncTo sorts the
 * nodes back into tables, programs, screens and stages. The insertion rules keep the background in
 * the order that this needs. Editing the background is passed on to the document, and a screen
 * pasted onto a screen replaces it.
 */
#include "editor/trees/stage_tree.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "editor/documents/treatment_document.h"
#include "editor/documents/workspace.h"
#include "foundation/app/dialogs.h"
#include "model/subject_state.h"
#include "server/session.h"

namespace murvel {
namespace {

using Role = TreeNode::Role;

// The tables come first, then the programs, then the two screens.
bool FitsInBackground(TreePlace place, const QIVStageTreeItem& object) {
    // With two tables, one program and then the screens, a table fits at index 0, 1 or 2 and a
    // program at 2 or 3. A program at 1 would part the tables.
    const TreeNode* before = place.parent->Child(place.index - 1);
    const TreeNode* after = place.parent->Child(place.index);
    if (NodeAs<QIVDatabaseInfo>(&object)) {
        return before == nullptr || ObjectAs<QIVDatabaseInfo>(before);
    }
    return NodeAs<QIVAnyProgram>(&object) &&
           (ObjectAs<QIVDatabaseInfo>(before) || ObjectAs<QIVAnyProgram>(before)) &&
           (ObjectAs<QIVAnyProgram>(after) || ObjectAs<QIVScreen>(after));
}

void Adopt(CPGXGenParam& background, std::unique_ptr<QIVStageTreeItem> child) {
    // A screen goes to one of two fixed slots, chosen by its flag. Tables and programs are
    // appended and so keep the order of the tree.
    if (auto* screen = NodeAs<QIVScreen>(child.get())) {
        (screen->isActiveScreen ? background.activeScreen : background.waitingScreen) = std::move(*screen);
    } else if (background.tables.Accepts(*child)) {
        background.tables.Append(std::move(child));
    } else {
        background.programs.Append(std::move(child));
    }
}

}  // namespace

StageTree::StageTree(CPGXServerDoc& document) : TreeEditor(document), m_treatmentDocument(document) {}

void StageTree::RebuildTree(const CPGXGenParam& background) {
    auto root = std::make_unique<TreeNode>(Role::Root);
    TreeNode& backgroundNode = root->Append(std::make_unique<TreeNode>(Role::Background, "Background"));
    for (const QIVStageTreeItem* child : background.Children()) {
        backgroundNode.Append(std::make_unique<TreeNode>(*child));
    }
    for (const QIVStage& stage : background.stages) {
        root->Append(std::make_unique<TreeNode>(stage));
    }
    Rebuild(std::move(root));
}

void StageTree::SyncTo(CPGXGenParam& background) {
    // Collected in a separate object, so the model keeps its old content until the last node has
    // been copied.
    const auto rebuilt = CloneEmptyObject(background);
    for (const auto& child : Root().Child(0)->Children()) {
        Adopt(*rebuilt, child->CopyWithChildren());
    }
    // Child 0 is the background, so the stages start at 1.
    for (int index = 1; index < Root().ChildCount(); ++index) {
        rebuilt->stages.Append(Root().Child(index)->CopyWithChildren());
    }
    background = *rebuilt;
    NoteWrittenBack();
}

bool StageTree::EditSelectedNode() {
    // The background's node holds no object, so the base class would refuse to edit it.
    if (Selection() != nullptr && Selection()->GetRole() == Role::Background) {
        return IsEditable() && m_treatmentDocument.OnGeneralParameters();
    }
    return TreeEditor::EditSelectedNode();
}

bool StageTree::CanInsertAt(TreePlace place, const QIVStageTreeItem& object) const {
    switch (place.parent->GetRole()) {
    // The base class would refuse every object here, since the root has none of its own. A place
    // behind a top-level node has an index of at least 1, so the background stays first.
    case Role::Root: return NodeAs<QIVStage>(&object) != nullptr;
    case Role::Background: return FitsInBackground(place, object);
    default: return TreeEditor::CanInsertAt(place, object);
    }
}

bool StageTree::CanAdd(const QIVStageTreeItem& object) const {
    // The background is not counted: four top-level nodes are three stages. The check runs before
    // the insertion, so reaching the limit already refuses.
    const int stageCount = Root().ChildCount() - 1;
    if (NodeAs<QIVStage>(&object) && stageCount >= kMaxStages) {
        ShowMessage(fmt::format("A treatment can contain at most {} stages.", kMaxStages));
        return false;
    }
    return true;
}

void StageTree::PasteSubtree(const TreeNode& subtree) {
    // A table is declared once: a copy would only repeat its name.
    if (Selection() == nullptr || ObjectAs<QIVDatabaseInfo>(&subtree)) {
        return;
    }
    const auto* pasted = ObjectAs<QIVScreen>(&subtree);
    const auto* replaced = ObjectAs<QIVScreen>(Selection());
    if (pasted == nullptr || replaced == nullptr) {
        TreeEditor::PasteSubtree(subtree);
        return;
    }
    // The copy will take the place of the selected screen, so its depth is measured from that
    // screen's parent.
    if (!AdmitsDepth({Selection()->Parent(), Selection()->Index()}, subtree)) {
        return;
    }
    auto screen = CloneObject(pasted);
    // The copy takes over the role of the screen it replaces. An active screen pasted onto the
    // background's waiting screen would otherwise be written back into the active slot.
    screen->isActiveScreen = replaced->isActiveScreen;
    auto copy = subtree.Clone();
    // The changed object goes into the clone, so the clipboard's subtree stays as it was copied.
    copy->SetObject(std::move(screen));
    Replace(*Selection(), std::move(copy));
}

EditContext StageTree::MakeContextOf(const TreeNode& node) const {
    return MakeEditContext(node, m_treatmentDocument.GetTreatment().GetGenParam(),
                           m_treatmentDocument.GetWorkspace().GetSession().Programs());
}

}  // namespace murvel
