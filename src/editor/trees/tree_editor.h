// A document's tree with its selection, and all that the user can do to it. The two kinds of document add
// their own rules for what may stand where. While the document runs, every change is refused.
#pragma once

#include <memory>
#include <optional>

#include "editor/documents/clipboard.h"
#include "editor/trees/edit_context.h"
#include "editor/trees/tree_node.h"
#include "editor/trees/tree_search.h"
#include "foundation/level_counter.h"
#include "foundation/objects/arrays.h"

namespace murvel {

class Document;

// Where a node would go: it becomes that child of the parent.
struct TreePlace {
    TreeNode* parent = nullptr;
    int index = 0;
};

// A new node goes behind its neighbour or first into it. This says which to try first.
enum class Prefer { Sibling, FirstChild };

struct QIVStageTreeClip : QIVClip {
    std::unique_ptr<const TreeNode> subtree;
};

// The tree's window.
class TreeObserver {
public:
    virtual ~TreeObserver() = default;

    // Each pair encloses a change of the structure.
    virtual void OnBeginInsert(TreePlace /*place*/) {}
    virtual void OnEndInsert() {}
    virtual void OnBeginRemove(TreeNode& /*node*/) {}
    virtual void OnEndRemove() {}
    virtual void OnBeginRebuild() {}
    virtual void OnEndRebuild() {}

    virtual void OnTextChanged(TreeNode& /*node*/) {}
    // The node, or any below it, may have been expanded or collapsed.
    virtual void OnExpansionChanged(TreeNode& /*node*/) {}
    virtual void OnSelectionChanged() {}
    // A command could not do its work, and has no message to say so.
    virtual void OnRefused() {}
};

class TreeEditor {
public:
    TreeEditor(const TreeEditor&) = delete;
    TreeEditor& operator=(const TreeEditor&) = delete;
    virtual ~TreeEditor() = default;

    TreeNode& Root() const { return *m_root; }
    bool IsEditable() const;
    // A tree has one window at most. Null says that it is gone.
    void SetObserver(TreeObserver* observer) { m_observer = observer != nullptr ? observer : &m_nobody; }

    // Selecting and expanding

    // Null when nothing is selected.
    TreeNode* Selection() const { return m_selection; }
    // Expands the node's ancestors too.
    void Select(TreeNode* node);
    // Follows the child indexes as far as they lead, and expands the node that it ends on.
    void SelectByPath(const CLevelCounter& path);
    void FindNext(const CFindInfo& info);

    // All below the selection; the whole tree when that is the first node, or none.
    void ExpandAll();
    // The list has an entry for each node, parents first. It is never shortened, and nodes beyond its end are
    // expanded.
    void SaveExpandState(CLongArray& state) const;
    void RestoreExpandState(const CLongArray& state);

    // Editing

    // Next to the neighbour, or without one at the end of the top level. Nothing when no rule allows it.
    std::optional<TreePlace> FindInsertPosition(TreeNode* neighbour, const QIVStageTreeItem& object,
                                                Prefer prefer) const;
    // Puts a copy next to the selection and opens its dialog. It stays only if that is confirmed.
    void AddNew(const QIVStageTreeItem& object, Prefer prefer);
    // Opens the dialog of the selection, for a program line that of its program. Whether it was confirmed.
    virtual bool EditSelectedNode();

    void Copy();
    void Cut();
    void Paste();
    void DeleteSelected();

    // Where Move would put the node.
    std::optional<TreePlace> FindDropPosition(const TreeNode& dragged, TreeNode* target, Prefer prefer) const;
    void Move(TreeNode& dragged, TreeNode* target, Prefer prefer);

    // Whether the tree holds changes that the model lacks.
    bool IsAheadOfModel() const { return m_aheadOfModel; }

protected:
    explicit TreeEditor(Document& document);

    // Shows that tree in place of the present one, with the selection at the same place.
    void Rebuild(std::unique_ptr<TreeNode> root);
    void NoteWrittenBack() { m_aheadOfModel = false; }
    // Puts the subtree in the place of a node, selects it, and marks the document.
    void Replace(TreeNode& node, std::unique_ptr<TreeNode> subtree);

    // The base leaves it to the parent's object.
    virtual bool CanInsertAt(TreePlace place, const QIVStageTreeItem& object) const;
    // Whether the document has room for one more of these. It has shown a message when it says no.
    virtual bool CanAdd(const QIVStageTreeItem& /*object*/) const { return true; }
    // Shows a message when the subtree would lie deeper than a document can be read back.
    bool AdmitsDepth(TreePlace place, const TreeNode& subtree) const;
    // Pastes a subtree that has an object, next to the selection.
    virtual void PasteSubtree(const TreeNode& subtree);
    virtual EditContext MakeContextOf(const TreeNode& node) const = 0;

private:
    bool CanDeleteNode(const TreeNode* node) const;
    bool EditNode(TreeNode& node);
    TreeNode& Insert(TreePlace place, std::unique_ptr<TreeNode> subtree);
    std::unique_ptr<TreeNode> Take(TreeNode& node);
    void Expand(TreeNode& node);
    void NoteChanged();

    Document& m_document;
    std::unique_ptr<TreeNode> m_root;
    TreeNode* m_selection = nullptr;
    bool m_aheadOfModel = false;
    // Counts the changes that destroy nodes, so that a pointer can be trusted after a dialog.
    int m_revision = 0;
    TreeObserver m_nobody;
    TreeObserver* m_observer = &m_nobody;
};

}  // namespace murvel
