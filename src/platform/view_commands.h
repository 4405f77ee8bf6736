// How the view in a child window offers its commands to the main window. The view owns the actions and keeps
// their enabled state up to date; the main window shows those of the active view among its own, and finds
// them with dynamic_cast<CommandSource*>(widget).
#pragma once

#include <functional>

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace murvel {

// The lists are in the order of the menus. They may hold separators and submenus, and do not change.
struct ViewCommands {
    // File > Export.
    QList<QAction*> exports;
    QList<QAction*> edit;
    // The menu after Edit, ahead of its "Language".
    QString documentMenuTitle = QStringLiteral("Treatment");
    QList<QAction*> document;
    // The top of the Run menu.
    QList<QAction*> run;

    // What the tool bar's buttons stand for. Null where the view has no such command.
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;

    // Paints all pages. Empty when the view cannot be printed.
    std::function<void(QPagedPaintDevice&)> print;
};

class CommandSource {
public:
    virtual ~CommandSource() = default;

    virtual const ViewCommands& Commands() const = 0;
};

// Each makes an action that `owner` owns. The keys of a command work in that widget even without a menu;
// `prompt` is its line in the status bar.
QAction* NewCommand(QWidget& owner, const QString& text, const QList<QKeySequence>& keys,
                    const QString& prompt, std::function<void()> run);
QAction* NewSeparator(QWidget& owner);
QAction* NewSubmenu(QWidget& owner, const QString& title, const QList<QAction*>& entries);

}  // namespace murvel
