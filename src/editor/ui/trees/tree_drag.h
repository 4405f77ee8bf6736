// Moves nodes with the mouse. While one is dragged, this widget lies over the tree and shows the node at the
// pointer, the node that it is over, and a line where it would land.
//
// Dropping on an icon or further left prefers the place behind that node, on its text the place inside it.
// Over empty space the last node that was passed counts.
#pragma once

#include <optional>

#include <QPersistentModelIndex>
#include <QTimer>
#include <QWidget>

#include "editor/trees/tree_editor.h"

class QTreeView;

namespace murvel {

class TreeDrag final : public QWidget {
public:
    // The view must show the tree through a TreeItemModel.
    TreeDrag(QTreeView& view, TreeEditor& tree);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Press(QPoint point);
    void MoveTo(QPoint point);
    void Drop(QPoint point);
    void Begin();
    void Track();
    void End();
    void ScrollAtEdges();

    Prefer Preference() const;
    std::optional<TreePlace> DropPlace() const;
    QLine InsertionLine(TreePlace place) const;

    QTreeView& m_view;
    TreeEditor& m_tree;
    // Valid from the press on; the drag begins once the pointer has moved far enough.
    QPersistentModelIndex m_dragged;
    QPersistentModelIndex m_target;
    QPoint m_pressPoint;
    QPoint m_pointer;
    QTimer m_scrollTimer;
};

}  // namespace murvel
