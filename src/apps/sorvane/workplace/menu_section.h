// A run of menu entries that changes while the program runs.
#pragma once

#include <functional>
#include <vector>

#include <QAction>
#include <QList>
#include <QPointer>

class QMenu;

namespace murvel {

class MenuSection : public QObject {
public:
    struct Entry {
        QString text;
        QString prompt;
        // Without it the entry is greyed.
        std::function<void()> run;
        bool checked = false;
    };

    // The section lies where the menu ends now, and belongs to the menu.
    explicit MenuSection(QMenu& menu);

    // Shows actions that belong to somebody else.
    void Show(const QList<QAction*>& actions);
    // Has the entries listed afresh each time the menu opens, so that they never change under the pointer.
    void ListOnOpening(std::function<std::vector<Entry>()> list);

private:
    void List(const std::vector<Entry>& entries);

    QMenu& m_menu;
    QAction* m_end;
    QList<QPointer<QAction>> m_shown;
};

}  // namespace murvel
