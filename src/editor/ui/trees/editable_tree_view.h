// Shows the tree of a document and passes the mouse, the keys and the menu commands on to its TreeEditor. The
// views of treatments and questionnaires differ only in their menus.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <QTreeView>

#include "editor/documents/document.h"
#include "editor/trees/new_commands.h"
#include "editor/trees/tree_editor.h"
#include "platform/view_commands.h"

namespace murvel {

class TreeDrag;
class TreeItemModel;

class CStageTreeView : public QTreeView,
                       public CommandSource,
                       private TreeObserver,
                       private DocumentObserver {
public:
    ~CStageTreeView() override;

    const ViewCommands& Commands() const override { return m_commands; }
    QSize sizeHint() const override;

protected:
    // Fills in the commands that all trees have. The document menu gets only its title.
    CStageTreeView(std::shared_ptr<Document> document, QWidget* parent);

    QAction* NewInfoCommand();
    QAction* NewExpandAllCommand();
    // With their submenus. `isEnabled` is asked again whenever the tree or its selection changes.
    QList<QAction*> NewNodeCommands(std::span<const NewNodeCommand> commands,
                                    const std::function<bool(const NewNodeCommand&)>& isEnabled);

    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& area, const QModelIndex& index) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

    TreeEditor& m_tree;
    ViewCommands m_commands;

private:
    struct Enabling {
        QAction* action;
        std::function<bool()> isEnabled;
    };

    void OnBeginInsert(TreePlace place) override;
    void OnEndInsert() override;
    void OnBeginRemove(TreeNode& node) override;
    void OnEndRemove() override;
    void OnBeginRebuild() override;
    void OnEndRebuild() override;
    void OnTextChanged(TreeNode& node) override;
    void OnExpansionChanged(TreeNode& node) override;
    void OnSelectionChanged() override;
    void OnRefused() override;
    void OnStatusChanged() override;

    void AddSharedCommands();
    QAction* EnableWhen(QAction* action, std::function<bool()> isEnabled);
    QAction* EnableWhileEditable(QAction* action);
    void UpdateCommands();
    void ShowExpansionOf(const TreeNode& node);
    void NoteToggled(const QModelIndex& index, bool expanded);
    TreeNode* ShownSelection() const;

    std::shared_ptr<Document> m_document;
    // These two refer to the tree, so they must go before the document.
    std::unique_ptr<TreeItemModel> m_model;
    std::unique_ptr<TreeDrag> m_drag;
    std::vector<Enabling> m_enablings;
    // While the view follows the tree, what Qt reports is not the user's doing.
    bool m_following = false;
};

}  // namespace murvel
