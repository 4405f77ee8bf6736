/*
 * Translates between Qt's indexes and the nodes of a TreeEditor. A valid index carries the pointer
 * to its node, and the invalid index stands for the root, whose children are the top rows. An
 * index is therefore good only as long as its node lives.
 */
#include "editor/ui/trees/tree_item_model.h"

#include "foundation/text/text.h"
#include "platform/qt_conversions.h"

namespace murvel {

TreeNode* TreeItemModel::NodeAt(const QModelIndex& index) {
    return static_cast<TreeNode*>(index.internalPointer());
}

QModelIndex TreeItemModel::IndexOf(const TreeNode* node) const {
    return node != nullptr && node->Parent() != nullptr ? createIndex(node->Index(), 0, node) : QModelIndex();
}

const TreeNode& TreeItemModel::NodeOrRoot(const QModelIndex& index) const {
    return index.isValid() ? *NodeAt(index) : m_tree.Root();
}

QModelIndex TreeItemModel::index(int row, int column, const QModelIndex& parent) const {
    return column == 0 ? IndexOf(NodeOrRoot(parent).Child(row)) : QModelIndex();
}

QModelIndex TreeItemModel::parent(const QModelIndex& child) const {
    // For a top row this asks for the index of the root, which is invalid, just as Qt expects of a
    // row without a parent.
    return IndexOf(NodeOrRoot(child).Parent());
}

int TreeItemModel::rowCount(const QModelIndex& parent) const {
    return NodeOrRoot(parent).ChildCount();
}

QVariant TreeItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: return ToQString(FlattenText(ToLf(NodeAt(index)->Text())));
    case Qt::DecorationRole: return m_icons.Of(*NodeAt(index));
    default: return {};
    }
}

}  // namespace murvel
