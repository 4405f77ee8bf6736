// The base of every node of a treatment or a questionnaire. A node class names its child lists once, in
// OwnChildLists; containment, numbering, the declaration passes and the queries then follow from them unless
// the class says otherwise. Nodes copy and assign deeply.
#pragma once

#include <memory>
#include <vector>

#include "foundation/objects/object.h"

namespace murvel {

class CMultiVarTable;
class ProgramScopes;
class QIVStageTreeItem;
class QIVStageTreeItemArray;

// The nodes that enclose another, outermost first.
using NodePath = std::vector<const QIVStageTreeItem*>;

// All numbered nodes of a tree, each at its id. Valid until the tree changes.
using NodeIndex = std::vector<QIVStageTreeItem*>;

class QIVStageTreeItem : public QIVObject {
public:
    static constexpr int kNoId = -1;

    // What messages call the node by. It is never stored: both programs number the same tree the same way.
    int id = kNoId;

    // Children

    // In the order in which the editor shows them.
    std::vector<QIVStageTreeItemArray*> ChildLists() { return OwnChildLists(); }
    std::vector<const QIVStageTreeItemArray*> ChildLists() const;

    // The nodes of all lists, followed by a stage's two screens.
    std::vector<QIVStageTreeItem*> Children();
    std::vector<const QIVStageTreeItem*> Children() const;

    // The list in which such a child belongs, or null. Unlike CanContain it asks only what can be held.
    QIVStageTreeItemArray* ListFor(const QIVStageTreeItem& child);

    // A stage keeps its screens, but they are emptied.
    void DeleteChildren();
    std::unique_ptr<QIVObject> CloneEmpty() const override;

    // What the editor allows

    virtual bool CanDelete() const { return true; }
    virtual bool CanContain(const QIVStageTreeItem& node) const;

    // CanContain, and the child lists stay in their order. A sibling is null where there is none.
    bool CanInsert(const QIVStageTreeItem& node, const QIVStageTreeItem* previous,
                   const QIVStageTreeItem* next) const;

    // Clears what the text format leaves out when it is empty, before the node is imported.
    virtual void ResetPlacement() {}

    // Gives the node and then, depth first, its children the next ids of the index.
    virtual void Number(NodeIndex& index);

    // The declaration passes. The caller opens "globals" and "subjects", and gets its scopes back. The base
    // passes each on to the children, with this node on the path.

    // Declares what the node defines: its inputs, and the variables that its programs create.
    virtual void DeclareVariables(CMultiVarTable& context, NodePath& path);

    // Declares in `target` what a client reads to show the node, typed as in `source`.
    virtual void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                      NodePath& path) const;

    // Defines the arrays that `target` still lacks for inputs of the form x[i].
    virtual void DeclareInputArrays(CMultiVarTable& target, NodePath& path) const;

    // Tells a program below this node what the node does to its scopes; see QIVProgram::OpenScopes.
    virtual void EncloseProgram(ProgramScopes& /*scopes*/) const {}

    // Queries. The base answers for its children.

    virtual bool HasInput() const;
    virtual int CountVisibleEndingButtons() const;

protected:
    virtual std::vector<QIVStageTreeItemArray*> OwnChildLists() { return {}; }

    // Children that are members of the node itself, and follow those of the lists.
    virtual std::vector<QIVStageTreeItem*> FixedChildren() { return {}; }

    // Numbers the node without its children.
    void TakeNextId(NodeIndex& index);
};

// The node as a T; null when it is none, or null itself.
template <class T>
const T* NodeAs(const QIVStageTreeItem* node) {
    return dynamic_cast<const T*>(node);
}

template <class T>
T* NodeAs(QIVStageTreeItem* node) {
    return dynamic_cast<T*>(node);
}

// Keeps a node on a path while its children are visited.
class [[nodiscard]] PathEntry {
public:
    PathEntry(NodePath& path, const QIVStageTreeItem& node) : m_path(path) { path.push_back(&node); }
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;
    ~PathEntry() { m_path.pop_back(); }

private:
    NodePath& m_path;
};

}  // namespace murvel
