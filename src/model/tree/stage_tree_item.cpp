/*
 * Derives a node's children from its child lists and fixed children, and walks the tree through
 * them. Numbering, the declaration passes and the queries all go through Children(), so they meet
 * the nodes in one order: list by list, then the fixed children. Each of these walks calls a
 * virtual method on the child, so a node class can change what happens below it. The insertion
 * tests look at the lists alone.
 */
#include "model/tree/stage_tree_item.h"

#include <algorithm>
#include <cstddef>

#include "model/tree/node_list.h"

namespace murvel {
namespace {

// The position of the list in which such a node belongs; past the lists for any other node.
std::ptrdiff_t RankAmong(const std::vector<const QIVStageTreeItemArray*>& lists,
                         const QIVStageTreeItem& node) {
    // With two lists, a node for the second gives 1, and a node that neither accepts gives 2. The
    // first list that accepts decides, as in ListFor.
    return std::ranges::find_if(lists, [&](const auto* list) { return list->Accepts(node); }) - lists.begin();
}

}  // namespace

std::vector<const QIVStageTreeItemArray*> QIVStageTreeItem::ChildLists() const {
    // The cast selects the non-const overload, so that node classes override OwnChildLists once;
    // the caller still gets const lists.
    const auto lists = const_cast<QIVStageTreeItem*>(this)->ChildLists();
    return {lists.begin(), lists.end()};
}

std::vector<QIVStageTreeItem*> QIVStageTreeItem::Children() {
    std::vector<QIVStageTreeItem*> children;
    for (QIVStageTreeItemArray* list : ChildLists()) {
        for (int index = 0; index < list->Count(); ++index) {
            children.push_back(&list->GetAt(index));
        }
    }
    std::ranges::copy(FixedChildren(), std::back_inserter(children));
    return children;
}

std::vector<const QIVStageTreeItem*> QIVStageTreeItem::Children() const {
    const auto children = const_cast<QIVStageTreeItem*>(this)->Children();
    return {children.begin(), children.end()};
}

QIVStageTreeItemArray* QIVStageTreeItem::ListFor(const QIVStageTreeItem& child) {
    for (QIVStageTreeItemArray* list : ChildLists()) {
        if (list->Accepts(child)) {
            return list;
        }
    }
    return nullptr;
}

void QIVStageTreeItem::DeleteChildren() {
    for (QIVStageTreeItemArray* list : ChildLists()) {
        list->Clear();
    }
    // Fixed children are members and cannot be taken out, so the call goes down into them instead.
    for (QIVStageTreeItem* child : FixedChildren()) {
        child->DeleteChildren();
    }
}

std::unique_ptr<QIVObject> QIVStageTreeItem::CloneEmpty() const {
    auto copy = CloneObject(*this);
    copy->DeleteChildren();
    return copy;
}

bool QIVStageTreeItem::CanContain(const QIVStageTreeItem& node) const {
    return std::ranges::any_of(ChildLists(), [&](const auto* list) { return list->Accepts(node); });
}

bool QIVStageTreeItem::CanInsert(const QIVStageTreeItem& node, const QIVStageTreeItem* previous,
                                 const QIVStageTreeItem* next) const {
    if (!CanContain(node)) {
        return false;
    }
    const auto lists = ChildLists();
    const auto rank = RankAmong(lists, node);
    // Equal ranks pass, so nodes of one list may stand in any order. A node for the first list
    // cannot follow one for the second, since 1 <= 0 fails.
    return (!previous || RankAmong(lists, *previous) <= rank) && (!next || RankAmong(lists, *next) >= rank);
}

void QIVStageTreeItem::TakeNextId(NodeIndex& index) {
    // The size must be read before the push: the first node in an empty index gets 0 and then
    // stands at place 0.
    id = static_cast<int>(index.size());
    index.push_back(this);
}

void QIVStageTreeItem::Number(NodeIndex& index) {
    // The node goes before its children. A root with children A and B, where A has one child,
    // gives root 0, A 1, A's child 2 and B 3.
    TakeNextId(index);
    for (QIVStageTreeItem* child : Children()) {
        child->Number(index);
    }
}

void QIVStageTreeItem::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    // The destructor takes the node off again on return, so siblings and the caller find the path
    // as it was.
    const PathEntry entry(path, *this);
    for (QIVStageTreeItem* child : Children()) {
        child->DeclareVariables(context, path);
    }
}

void QIVStageTreeItem::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                            NodePath& path) const {
    const PathEntry entry(path, *this);
    for (const QIVStageTreeItem* child : Children()) {
        child->DeclareUsedVariables(target, source, path);
    }
}

void QIVStageTreeItem::DeclareInputArrays(CMultiVarTable& target, NodePath& path) const {
    const PathEntry entry(path, *this);
    for (const QIVStageTreeItem* child : Children()) {
        child->DeclareInputArrays(target, path);
    }
}

bool QIVStageTreeItem::HasInput() const {
    return std::ranges::any_of(Children(), &QIVStageTreeItem::HasInput);
}

int QIVStageTreeItem::CountVisibleEndingButtons() const {
    int count = 0;
    for (const QIVStageTreeItem* child : Children()) {
        count += child->CountVisibleEndingButtons();
    }
    return count;
}

}  // namespace murvel
