/*
 * Keeps a changing run of actions at a fixed place in a menu, in front of a hidden separator that
 * marks its end. Show swaps the run for another, and List makes new actions from entries and hands
 * them to Show.
 */
#include "apps/sorvane/workplace/menu_section.h"

#include <utility>

#include <QMenu>

namespace murvel {

MenuSection::MenuSection(QMenu& menu) : QObject(&menu), m_menu(menu), m_end(menu.addSeparator()) {
    m_end->setVisible(false);
}

void MenuSection::Show(const QList<QAction*>& actions) {
    // The new actions are noted while the old ones are taken out. An old action that its owner has
    // deleted meanwhile is null and is skipped.
    for (const QPointer<QAction>& action : std::exchange(m_shown, {actions.begin(), actions.end()})) {
        if (action != nullptr) {
            m_menu.removeAction(action);
        }
    }
    m_menu.insertActions(m_end, actions);
}

void MenuSection::ListOnOpening(std::function<std::vector<Entry>()> list) {
    connect(&m_menu, &QMenu::aboutToShow, this, [this, list = std::move(list)] { List(list()); });
}

void MenuSection::List(const std::vector<Entry>& entries) {
    // Deletes whatever the section shows, so a section that lists entries must not also be given
    // somebody else's actions.
    for (const QPointer<QAction>& action : m_shown) {
        action->deleteLater();
    }
    QList<QAction*> actions;
    for (const Entry& entry : entries) {
        auto* action = actions.emplace_back(new QAction(entry.text, this));
        action->setStatusTip(entry.prompt);
        // Only a checked entry is checkable, so the others show no empty box.
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
        action->setEnabled(entry.run != nullptr);
        if (entry.run) {
            connect(action, &QAction::triggered, this, entry.run);
        }
    }
    Show(actions);
}

}  // namespace murvel
