/*
 * Carries out the edits of a tree and keeps the selection, the observer and the document's
 * modified flag in step with them. An edit looks for a place, checks the nesting depth where a
 * subtree is put somewhere new, and then goes through Insert and Take, which tell the observer
 * before and after the change. Take and Rebuild raise m_revision, since both can end the life of
 * nodes that others still refer to. A dialog may run while the tree changes, so the code compares
 * the revision afterwards before it touches a node again.
 */
#include "editor/trees/tree_editor.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "editor/documents/workspace.h"
#include "foundation/app/dialogs.h"
#include "foundation/objects/archive.h"
#include "model/programs/program.h"
#include "model/treatment_file.h"

namespace murvel {
namespace {

// So deep may a node lie, the top level being 1, for its document to be read back from a file or from its
// text export, where the treatment's own block encloses the top level.
constexpr int kMaxLevels = CVersionArchive::kMaxNesting - 1;

// A program's lines are no blocks of their own.
bool IsLevel(const TreeNode& node) {
    return node.GetRole() != TreeNode::Role::ProgramLine;
}

// The root is level 0, so a stage is level 1 and a node directly in it level 2. A program's line
// has the level of its program.
int LevelOf(const TreeNode& node) {
    int level = 0;
    for (const TreeNode* above = &node; above->Parent() != nullptr; above = above->Parent()) {
        level += IsLevel(*above) ? 1 : 0;
    }
    return level;
}

// The levels that the subtree takes, its own top included.
int LevelsIn(const TreeNode& subtree) {
    int below = 0;
    for (const auto& child : subtree.Children()) {
        below = std::max(below, LevelsIn(*child));
    }
    // A program with ten lines takes one level, as its lines add none.
    return below + (IsLevel(subtree) ? 1 : 0);
}

TreePlace PlaceOf(const TreeNode& node) {
    return {node.Parent(), node.Index()};
}

// The child indexes that lead to the node; none for no node.
std::vector<int> PathOf(const TreeNode* node) {
    std::vector<int> path;
    for (; node != nullptr && node->Parent() != nullptr; node = node->Parent()) {
        // The walk goes upwards, so each index is put in front. The third child of the second
        // top-level node gives {1, 2}.
        path.insert(path.begin(), node->Index());
    }
    return path;
}

// The last node on the path that exists; null when not even the first does.
TreeNode* FollowPath(const TreeNode& root, const std::vector<int>& path) {
    // If the path is {1, 2} and node 1 now has just two children, the result is node 1. This keeps
    // a selection near its old place when the tree has shrunk.
    TreeNode* reached = nullptr;
    for (const int index : path) {
        TreeNode* child = (reached != nullptr ? *reached : root).Child(index);
        if (child == nullptr) {
            break;
        }
        reached = child;
    }
    return reached;
}

}  // namespace

TreeEditor::TreeEditor(Document& document)
    : m_document(document), m_root(std::make_unique<TreeNode>(TreeNode::Role::Root)) {}

bool TreeEditor::IsEditable() const {
    return !m_document.IsRunning();
}

void TreeEditor::Select(TreeNode* node) {
    // Opens the nodes above but not the node itself, and does so before the observer hears of the
    // selection. Null clears the selection.
    for (const TreeNode* below = node; below != nullptr && below->Parent(); below = below->Parent()) {
        Expand(*below->Parent());
    }
    m_selection = node;
    m_observer->OnSelectionChanged();
}

void TreeEditor::SelectByPath(const CLevelCounter& path) {
    if (TreeNode* node = FollowPath(*m_root, path.Counters())) {
        Expand(*node);
        Select(node);
    }
}

void TreeEditor::FindNext(const CFindInfo& info) {
    if (TreeNode* hit = info.text.empty() ? nullptr : FindInTree(*m_root, m_selection, info)) {
        Select(hit);
    } else {
        m_observer->OnRefused();
    }
}

void TreeEditor::ExpandAll() {
    // Without a selection, or with the first top-level node selected, the whole tree is opened.
    // Otherwise it is the selected subtree.
    TreeNode& top = m_selection == nullptr || m_selection == m_root->Child(0) ? *m_root : *m_selection;
    top.expanded = true;
    for (TreeNode* node : top.Descendants()) {
        node->expanded = true;
    }
    m_observer->OnExpansionChanged(top);
}

void TreeEditor::SaveExpandState(CLongArray& state) const {
    const std::vector<TreeNode*> nodes = m_root->Descendants();
    // The state goes by position among the descendants and never shrinks here; entries behind the
    // last node keep their values.
    state.resize(std::max(state.size(), nodes.size()));
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        state[index] = nodes[index]->expanded ? TreatmentEditorState::kExpanded : 0;
    }
}

void TreeEditor::RestoreExpandState(const CLongArray& state) {
    const std::vector<TreeNode*> nodes = m_root->Descendants();
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        // A node without an entry is opened: with five nodes and three entries, the last two are
        // expanded.
        nodes[index]->expanded = index >= state.size() || state[index] != 0;
    }
    m_observer->OnExpansionChanged(*m_root);
}

std::optional<TreePlace> TreeEditor::FindInsertPosition(TreeNode* neighbour, const QIVStageTreeItem& object,
                                                        Prefer prefer) const {
    if (!IsEditable()) {
        return std::nullopt;
    }
    std::vector<TreePlace> places;
    if (neighbour == nullptr) {
        // Without a neighbour, the end of the top level is the only candidate.
        places = {{m_root.get(), m_root->ChildCount()}};
    } else {
        const TreePlace behind{neighbour->Parent(), neighbour->Index() + 1};
        const TreePlace inside{neighbour, 0};
        places = prefer == Prefer::Sibling ? std::vector{behind, inside} : std::vector{inside, behind};
    }
    // The first place that the rules accept wins, so the order of the candidates carries the
    // preference.
    const auto found = std::ranges::find_if(places, [&](TreePlace at) { return CanInsertAt(at, object); });
    return found != places.end() ? std::optional(*found) : std::nullopt;
}

bool TreeEditor::CanInsertAt(TreePlace place, const QIVStageTreeItem& object) const {
    // A parent without an object accepts nothing. Otherwise it decides by the object and the two
    // neighbours between which the object would stand.
    const QIVStageTreeItem* parent = place.parent->Object();
    return parent != nullptr &&
           parent->CanInsert(object, ObjectAs<QIVStageTreeItem>(place.parent->Child(place.index - 1)),
                             ObjectAs<QIVStageTreeItem>(place.parent->Child(place.index)));
}

void TreeEditor::AddNew(const QIVStageTreeItem& object, Prefer prefer) {
    if (!IsEditable()) {
        return;
    }
    // Keeps the document, and this editor's reference to it, valid while the dialog is open, even
    // if others let go of it.
    const auto keepAlive = m_document.shared_from_this();
    const std::optional<TreePlace> place = FindInsertPosition(m_selection, object, prefer);
    if (!place || !CanAdd(object)) {
        m_observer->OnRefused();
        return;
    }
    auto made = std::make_unique<TreeNode>(object);
    if (!AdmitsDepth(*place, *made)) {
        return;
    }
    TreeNode* const selectedBefore = m_selection;
    TreeNode& node = Insert(*place, std::move(made));
    Select(&node);
    // Read after the insertion. If the dialog is cancelled and nothing was taken or rebuilt
    // meanwhile, the new node is removed and the old selection restored, without marking the
    // document. With another revision, `node` and `selectedBefore` may be gone and must not be
    // used.
    const int revision = m_revision;
    if (!EditNode(node) && revision == m_revision) {
        Take(node);
        Select(selectedBefore);
    }
}

bool TreeEditor::EditSelectedNode() {
    TreeNode* node = m_selection;
    // A line of a program stands for the whole program, which is what gets edited.
    if (node != nullptr && node->GetRole() == TreeNode::Role::ProgramLine) {
        node = node->Parent();
    }
    const auto keepAlive = m_document.shared_from_this();
    return IsEditable() && node != nullptr && node->Object() != nullptr && EditNode(*node);
}

bool TreeEditor::EditNode(TreeNode& node) {
    const int revision = m_revision;
    // The dialog works on a copy, so cancelling leaves the node as it was.
    auto object = CloneObject(node.Object());
    if (!m_document.GetWorkspace().GetDialogs().EditNode(*object, MakeContextOf(node))) {
        return false;
    }
    // A run may have started or the node may have been removed during the dialog. The confirmed
    // values are then dropped, and `node` is not touched.
    if (!IsEditable() || revision != m_revision) {
        m_observer->OnRefused();
        return false;
    }
    // A program's lines are nodes made from its text, so a new text needs a new node. Other
    // objects are exchanged in place, which leaves the child nodes alone. Both ways mark the
    // change, the first through Replace.
    if (NodeAs<QIVProgram>(object.get()) != nullptr) {
        auto withNewLines = std::make_unique<TreeNode>(*object);
        withNewLines->expanded = node.expanded;
        Replace(node, std::move(withNewLines));
    } else {
        node.SetObject(std::move(object));
        m_observer->OnTextChanged(node);
        NoteChanged();
    }
    return true;
}

void TreeEditor::Copy() {
    // The background and a program's lines are no objects that could stand anywhere else. Copying them would
    // only empty the clipboard.
    if (m_selection != nullptr && m_selection->Object() != nullptr) {
        auto clip = std::make_unique<QIVStageTreeClip>();
        clip->subtree = m_selection->Clone();
        m_document.GetWorkspace().GetClipboard().Set(std::move(clip));
    }
}

void TreeEditor::Cut() {
    // While the treatment runs, the copy is still made and only the deletion is refused.
    Copy();
    DeleteSelected();
}

void TreeEditor::Paste() {
    const auto* clip = m_document.GetWorkspace().GetClipboard().Get<QIVStageTreeClip>();
    if (IsEditable() && clip != nullptr && clip->subtree->Object() != nullptr) {
        PasteSubtree(*clip->subtree);
    }
}

void TreeEditor::PasteSubtree(const TreeNode& subtree) {
    const auto place = FindInsertPosition(m_selection, *subtree.Object(), Prefer::Sibling);
    if (place && CanAdd(*subtree.Object()) && AdmitsDepth(*place, subtree)) {
        // Pastes a clone, so the clipboard can be pasted again.
        Select(&Insert(*place, subtree.Clone()));
        NoteChanged();
    }
}

bool TreeEditor::AdmitsDepth(TreePlace place, const TreeNode& subtree) const {
    // A subtree of three levels under a parent at level 2 reaches down to level 5, and that must
    // not exceed kMaxLevels.
    if (LevelOf(*place.parent) + LevelsIn(subtree) <= kMaxLevels) {
        return true;
    }
    ShowMessage("The blocks are nested too deeply.");
    return false;
}

bool TreeEditor::CanDeleteNode(const TreeNode* node) const {
    return IsEditable() && node != nullptr && node->Object() != nullptr && node->Object()->CanDelete();
}

void TreeEditor::DeleteSelected() {
    if (!CanDeleteNode(m_selection)) {
        m_observer->OnRefused();
        return;
    }
    // Chosen before the node goes. Deleting the third child selects the second, and deleting the
    // first selects the parent. If that parent is the root, nothing is selected.
    TreeNode* next = m_selection->Index() > 0 ? m_selection->PreviousSibling() : m_selection->Parent();
    Take(*m_selection);
    Select(next != m_root.get() ? next : nullptr);
    NoteChanged();
}

std::optional<TreePlace> TreeEditor::FindDropPosition(const TreeNode& dragged, TreeNode* target,
                                                      Prefer prefer) const {
    // A node cannot go into its own subtree. Moving also takes it from its old place, so it must
    // be one that may be deleted.
    if (target == nullptr || dragged.IsSelfOrAncestorOf(*target) || !CanDeleteNode(&dragged)) {
        return std::nullopt;
    }
    return FindInsertPosition(target, *dragged.Object(), prefer);
}

void TreeEditor::Move(TreeNode& dragged, TreeNode* target, Prefer prefer) {
    std::optional<TreePlace> place = FindDropPosition(dragged, target, prefer);
    if (!place) {
        m_observer->OnRefused();
        return;
    }
    if (!AdmitsDepth(*place, dragged)) {
        return;
    }
    // Taking the node out shifts its later siblings. With A, B and C, dropping A behind C gives
    // index 3, but after the removal the end is index 2.
    if (dragged.Parent() == place->parent && dragged.Index() < place->index) {
        --place->index;
    }
    Select(&Insert(*place, Take(dragged)));
    NoteChanged();
}

void TreeEditor::Rebuild(std::unique_ptr<TreeNode> root) {
    // The old nodes are about to go, so the expansion and the selection are remembered by
    // position. On the first filling there is nothing to remember, and the new nodes open
    // expanded.
    CLongArray expandState;
    SaveExpandState(expandState);
    const std::vector<int> selectionPath = PathOf(m_selection);

    m_observer->OnBeginRebuild();
    // Cleared before the old root is destroyed, so it never points to a freed node.
    m_selection = nullptr;
    m_root = std::move(root);
    m_aheadOfModel = false;
    ++m_revision;
    m_observer->OnEndRebuild();

    RestoreExpandState(expandState);
    Select(FollowPath(*m_root, selectionPath));
}

void TreeEditor::Replace(TreeNode& node, std::unique_ptr<TreeNode> subtree) {
    // Read before Take, which destroys the node here as its result is not kept. The index still
    // fits, because the new subtree fills the same gap.
    const TreePlace place = PlaceOf(node);
    Take(node);
    Select(&Insert(place, std::move(subtree)));
    NoteChanged();
}

TreeNode& TreeEditor::Insert(TreePlace place, std::unique_ptr<TreeNode> subtree) {
    m_observer->OnBeginInsert(place);
    TreeNode& node = place.parent->Insert(place.index, std::move(subtree));
    m_observer->OnEndInsert();
    m_observer->OnExpansionChanged(node);
    return node;
}

// Drops a selection inside the subtree without telling the observer, so callers must select again
// afterwards. The subtree is returned alive, which is how Move gets it to its new place.
std::unique_ptr<TreeNode> TreeEditor::Take(TreeNode& node) {
    m_observer->OnBeginRemove(node);
    if (m_selection != nullptr && node.IsSelfOrAncestorOf(*m_selection)) {
        m_selection = nullptr;
    }
    auto subtree = node.Parent()->Take(node.Index());
    ++m_revision;
    m_observer->OnEndRemove();
    return subtree;
}

void TreeEditor::Expand(TreeNode& node) {
    // The observer hears of it only if the node was closed before.
    if (!std::exchange(node.expanded, true)) {
        m_observer->OnExpansionChanged(node);
    }
}

void TreeEditor::NoteChanged() {
    // Marks the tree as newer than the model until a rebuild replaces the tree.
    m_aheadOfModel = true;
    m_document.SetModifiedFlag();
}

}  // namespace murvel
