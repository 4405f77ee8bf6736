// A tree as Qt's views want to see it. It keeps no copy, so whoever changes the tree must announce it here.
#pragma once

#include <QAbstractItemModel>

#include "editor/trees/tree_editor.h"
#include "editor/ui/trees/node_icons.h"

namespace murvel {

class TreeItemModel final : public QAbstractItemModel {
public:
    explicit TreeItemModel(const TreeEditor& tree) : m_tree(tree) {}

    // Null for an invalid index, and an invalid index for null and for the root.
    static TreeNode* NodeAt(const QModelIndex& index);
    QModelIndex IndexOf(const TreeNode* node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& /*parent*/ = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;

    using QAbstractItemModel::beginInsertRows;
    using QAbstractItemModel::beginRemoveRows;
    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::endInsertRows;
    using QAbstractItemModel::endRemoveRows;
    using QAbstractItemModel::endResetModel;

private:
    const TreeNode& NodeOrRoot(const QModelIndex& index) const;

    const TreeEditor& m_tree;
    mutable NodeIcons m_icons;
};

}  // namespace murvel
