/*
 * Keeps a Qt tree view and the document's tree in step. What the user does goes to the tree, which
 * reports each change back through the observer methods, and these update the Qt model, the
 * expansion and the selection. While m_following is set, the view is copying a change of the tree,
 * and the signals Qt sends meanwhile are not passed on as new input. The begin and end methods
 * must come in pairs, because they set and clear this flag and enclose the change for the model.
 */
#include "editor/ui/trees/editable_tree_view.h"

#include <utility>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "editor/ui/document_commands.h"
#include "editor/ui/trees/tree_drag.h"
#include "editor/ui/trees/tree_item_model.h"
#include "editor/ui/trees/tree_printing.h"
#include "foundation/scope_guard.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr QSize kIconSize(16, 16);
constexpr QSize kPreferredSize(560, 520);

}  // namespace

// The tree is fetched through the parameter, so m_tree has to be initialised before m_document
// takes the pointer over.
CStageTreeView::CStageTreeView(std::shared_ptr<Document> document, QWidget* parent)
    : QTreeView(parent),
      m_tree(document->GetTree()),
      m_document(std::move(document)),
      m_model(std::make_unique<TreeItemModel>(m_tree)),
      m_drag(std::make_unique<TreeDrag>(*this, m_tree)) {
    setModel(m_model.get());
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIconSize(kIconSize);
    // A double click opens the node's dialog and should not toggle the node as well.
    setExpandsOnDoubleClick(false);
    setTextElideMode(Qt::ElideNone);
    // Only the rows on screen are measured.
    header()->setResizeContentsPrecision(0);

    connect(this, &QTreeView::doubleClicked, this, [this] { m_tree.EditSelectedNode(); });
    connect(this, &QTreeView::expanded, this, [this](const auto& index) { NoteToggled(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const auto& index) { NoteToggled(index, false); });
    AddSharedCommands();

    // Clears a selection left in the tree before this view observes it, so no notification arrives
    // while the view is being set up.
    m_tree.Select(nullptr);
    m_tree.SetObserver(this);
    m_document->AddObserver(*this);
    // Applies the expansion stored in the nodes to the whole tree. The class is named because a
    // virtual call from a constructor would not reach an override in a derived class.
    CStageTreeView::OnExpansionChanged(m_tree.Root());
}

CStageTreeView::~CStageTreeView() {
    m_document->RemoveObserver(*this);
    m_tree.SetObserver(nullptr);
    // Detaching the model may change Qt's selection, which must not reach the tree any more. It
    // has to be detached here, since the model is a member and is destroyed before the base view.
    m_following = true;
    setModel(nullptr);
}

QSize CStageTreeView::sizeHint() const {
    return kPreferredSize;
}

void CStageTreeView::AddSharedCommands() {
    m_commands.cut = NewCommand(*this, "Cu&t", {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete},
                                "Cuts the selection and puts it on the clipboard", [this] { m_tree.Cut(); });
    m_commands.copy = NewCommand(*this, "&Copy", {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert},
                                 "Copies the selection to the clipboard", [this] { m_tree.Copy(); });
    m_commands.paste =
        EnableWhileEditable(NewCommand(*this, "&Paste", {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert},
                                       "Inserts the contents of the clipboard", [this] { m_tree.Paste(); }));
    QAction* remove = EnableWhileEditable(NewCommand(
        *this, "&Delete", {Qt::Key_Delete}, "Deletes the selection", [this] { m_tree.DeleteSelected(); }));
    m_commands.edit = {m_commands.cut, m_commands.copy, m_commands.paste, remove};
    m_commands.documentMenuTitle = ToQString(m_document->GetType().name);
    m_commands.exports = {NewExportCommand(*this, *m_document)};
    m_commands.run = {NewStartCommand(*this, *m_document)};
    m_commands.print = [this](QPagedPaintDevice& pages) {
        PrintTree(*this, QString::fromStdString(m_document->GetTitle()), pages);
    };
}

QAction* CStageTreeView::NewInfoCommand() {
    return EnableWhileEditable(NewCommand(*this, "Info...", {Qt::CTRL | Qt::Key_I},
                                          "Opens the dialog of the selection",
                                          [this] { m_tree.EditSelectedNode(); }));
}

QAction* CStageTreeView::NewExpandAllCommand() {
    return NewCommand(*this, "Expand All", {Qt::CTRL | Qt::Key_E}, "Expands everything below the selection",
                      [this] { m_tree.ExpandAll(); });
}

// Makes an action for each command and gathers neighbours with the same submenu name. The actions
// refer to the elements of the span, which must therefore outlive them. Each action gets its own
// copy of the test that enables it.
QList<QAction*> CStageTreeView::NewNodeCommands(std::span<const NewNodeCommand> commands,
                                                const std::function<bool(const NewNodeCommand&)>& isEnabled) {
    QList<QAction*> entries;
    for (const NewNodeCommand& command : commands) {
        QAction* action = NewCommand(*this, ToQString(command.text), {QKeySequence(ToQString(command.keys))},
                                     "Inserts " + ToQString(command.noun),
                                     [this, &command] { m_tree.AddNew(*command.make(), command.prefer); });
        EnableWhen(action, [isEnabled, &command] { return isEnabled(command); });

        const QString submenu = ToQString(command.submenu);
        if (submenu.isEmpty()) {
            // Only the last entry is compared. Commands with the submenus "", "A", "A" and "B"
            // give three entries: an action, A with two actions and B with one. The order "A",
            // "B", "A" would give two submenus named A.
            entries.append(action);
        } else if (entries.isEmpty() || entries.last()->text() != submenu) {
            entries.append(NewSubmenu(*this, submenu, {action}));
        } else {
            entries.last()->menu()->addAction(action);
        }
    }
    return entries;
}

// Applies the test at once and remembers it, so that UpdateCommands can repeat it after each
// change of selection or status.
QAction* CStageTreeView::EnableWhen(QAction* action, std::function<bool()> isEnabled) {
    action->setEnabled(isEnabled());
    m_enablings.push_back({action, std::move(isEnabled)});
    return action;
}

QAction* CStageTreeView::EnableWhileEditable(QAction* action) {
    return EnableWhen(action, [this] { return m_tree.IsEditable(); });
}

void CStageTreeView::UpdateCommands() {
    for (const auto& [action, isEnabled] : m_enablings) {
        action->setEnabled(isEnabled());
    }
}

// An item view would mark its first row, which then looks selected without being so.
void CStageTreeView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call): as said above
    // The skipped base method would have repainted the rows, whose selection colour can depend on
    // the focus.
    viewport()->update();
}

void CStageTreeView::keyPressEvent(QKeyEvent* event) {
    // Both Enter keys open the dialog and are kept from Qt's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_tree.EditSelectedNode();
    } else {
        QTreeView::keyPressEvent(event);
    }
}

// The column grows with the longest text that has been on screen, so that one can scroll to its end.
void CStageTreeView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    // The width is only ever raised. This also ends the cycle of painting and resizing: after the
    // change the next paint finds the needed width equal to the minimum and leaves it alone.
    if (const int needed = sizeHintForColumn(0); needed > header()->minimumSectionSize()) {
        header()->setMinimumSectionSize(needed);
    }
}

// Not every style draws the lines, without which one soon loses the level of a deep node.
void CStageTreeView::drawBranches(QPainter* painter, const QRect& area, const QModelIndex& index) const {
    const TreeNode& own = *TreeItemModel::NodeAt(index);
    const int middle = area.center().y();
    // The centre of the node's own level; each ancestor lies one indentation further left. With a
    // right edge of 59 and an indentation of 20, the lines are at 49, 29, 9.
    int x = area.right() - indentation() / 2;
    painter->save();
    painter->setPen(palette().midlight().color());
    // A node with children has its arrow in that place.
    if (own.ChildCount() == 0) {
        // The line runs through to the next sibling, or ends at the middle of the row if the node
        // is the last one.
        painter->drawLine(x, area.top(), x, own.NextSibling() != nullptr ? area.bottom() : middle);
        painter->drawLine(x, middle, area.right(), middle);
    }
    for (const TreeNode* above = own.Parent(); above != nullptr; above = above->Parent()) {
        x -= indentation();
        // An ancestor's line crosses this row only if a sibling of that ancestor still follows
        // below.
        if (above->NextSibling() != nullptr) {
            painter->drawLine(x, area.top(), x, area.bottom());
        }
    }
    painter->restore();
    // Comes last so that the arrows are painted over the lines.
    QTreeView::drawBranches(painter, area, index);
}

void CStageTreeView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    // Without this test, a selection copied from the tree would be sent back to it as if the user
    // had made it.
    if (!m_following) {
        m_tree.Select(ShownSelection());
    }
}

TreeNode* CStageTreeView::ShownSelection() const {
    // With nothing selected, value(0) gives an invalid index, where direct access to the list
    // would fail.
    return TreeItemModel::NodeAt(selectionModel()->selectedIndexes().value(0));
}

// Stores in the node what the user has expanded or collapsed, so that it survives a reset of the
// Qt model. If C is selected below B and A, collapsing A moves the selection to A.
void CStageTreeView::NoteToggled(const QModelIndex& index, bool expanded) {
    if (m_following) {
        return;
    }
    TreeNode& node = *TreeItemModel::NodeAt(index);
    node.expanded = expanded;
    OnTextChanged(node);
    // No command should act on a node that cannot be seen.
    if (!expanded && m_tree.Selection() != nullptr && node.IsSelfOrAncestorOf(*m_tree.Selection())) {
        m_tree.Select(&node);
    }
}

// Announces a single row, so first and last are the same. The flag is set before Qt hears of the
// change, and the node may be added only after this call.
void CStageTreeView::OnBeginInsert(TreePlace place) {
    m_following = true;
    m_model->beginInsertRows(m_model->IndexOf(place.parent), place.index, place.index);
}

void CStageTreeView::OnEndInsert() {
    m_model->endInsertRows();
    m_following = false;
}

void CStageTreeView::OnBeginRemove(TreeNode& node) {
    m_following = true;
    // Or else Qt would select a neighbour of its own choice, and scroll to it.
    selectionModel()->clear();
    // The parent and the position are read while the node is still in its place.
    m_model->beginRemoveRows(m_model->IndexOf(node.Parent()), node.Index(), node.Index());
}

void CStageTreeView::OnEndRemove() {
    m_model->endRemoveRows();
    m_following = false;
}

void CStageTreeView::OnBeginRebuild() {
    m_following = true;
    // A reset makes Qt forget the expanded rows and the selection. The tree keeps its own record
    // of both.
    m_model->beginResetModel();
}

void CStageTreeView::OnEndRebuild() {
    m_model->endResetModel();
    m_following = false;
}

void CStageTreeView::OnTextChanged(TreeNode& node) {
    update(m_model->IndexOf(&node));
}

void CStageTreeView::OnExpansionChanged(TreeNode& node) {
    // Expanding rows sends the same signals as a click, and NoteToggled would take them for input.
    const ScopedValue following(m_following, true);
    // With a layout pending, Qt only notes each change instead of laying the rows out for it.
    scheduleDelayedItemsLayout();
    if (node.Parent() != nullptr) {
        // This may be its first child.
        ShowExpansionOf(*node.Parent());
    }
    ShowExpansionOf(node);
    // Covers the nodes inside collapsed branches too, so that they look right once their branch is
    // opened.
    for (const TreeNode* below : node.Descendants()) {
        ShowExpansionOf(*below);
    }
}

void CStageTreeView::ShowExpansionOf(const TreeNode& node) {
    // A leaf has nothing to expand in Qt. Its flag is applied when it gets a first child, through
    // the parent step in OnExpansionChanged.
    if (node.ChildCount() > 0) {
        setExpanded(m_model->IndexOf(&node), node.expanded);
    }
}

void CStageTreeView::OnSelectionChanged() {
    const QModelIndex index = m_model->IndexOf(m_tree.Selection());
    // After a click the view already shows the tree's selection, and this test ends the round
    // trip. Only a selection made elsewhere has to be copied into Qt.
    if (m_tree.Selection() != ShownSelection()) {
        const ScopedValue following(m_following, true);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    // Qt may expand collapsed parents to bring the row into view. The flag set above no longer
    // holds here, so NoteToggled can record that in the nodes.
    scrollTo(index);
    UpdateCommands();
}

void CStageTreeView::OnRefused() {
    QApplication::beep();
}

void CStageTreeView::OnStatusChanged() {
    UpdateCommands();
}

}  // namespace murvel
