/*
 * Creates the Qt actions that a view puts into its ViewCommands, with the owner widget as parent
 * of every action and menu made here.
 */
#include "platform/view_commands.h"

#include <utility>

#include <QMenu>
#include <QWidget>

namespace murvel {

QAction* NewCommand(QWidget& owner, const QString& text, const QList<QKeySequence>& keys,
                    const QString& prompt, std::function<void()> run) {
    auto* action = new QAction(text, &owner);
    action->setShortcuts(keys);
    action->setStatusTip(prompt);
    // With the owner as context, the connection ends when the owner is destroyed, so run is not
    // called after that.
    QObject::connect(action, &QAction::triggered, &owner, std::move(run));
    // The parent only settles ownership. The shortcuts work in the owner because the action is
    // added to it here.
    owner.addAction(action);
    return action;
}

QAction* NewSeparator(QWidget& owner) {
    auto* separator = new QAction(&owner);
    separator->setSeparator(true);
    return separator;
}

QAction* NewSubmenu(QWidget& owner, const QString& title, const QList<QAction*>& entries) {
    auto* menu = new QMenu(title, &owner);
    menu->addActions(entries);
    return menu->menuAction();
}

}  // namespace murvel
