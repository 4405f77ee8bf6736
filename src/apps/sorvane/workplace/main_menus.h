// The main window's menus and tool bar: its own commands, and among them those of the active view.
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

#include "apps/sorvane/workplace/file_commands.h"

class QAction;
class QMenu;
class QToolBar;

namespace murvel {

class CConnectionView;
class MenuSection;
struct ViewCommands;

class MainMenus final : public QObject {
public:
    explicit MainMenus(CMainFrame& frame);

private:
    using Test = std::function<bool()>;

    // Where the active view's commands go.
    struct ViewSections {
        MenuSection* exports = nullptr;
        MenuSection* edit = nullptr;
        MenuSection* document = nullptr;
        MenuSection* run = nullptr;
    };

    void AddFileMenu();
    void AddEditingButtons(QAction* open, QAction* save, QAction* print);
    void AddExportMenu(QMenu& file);
    void AddEditMenu();
    void AddDocumentMenu();
    void AddRunMenu();
    void AddClientOrderEntries(QMenu& run);
    void AddTableEntries(QMenu& run);
    void AddSteeringEntries(QMenu& run);
    void AddToolsMenu();
    void AddViewMenu();
    void AddHelpMenu();
    void AddHiddenMenu();

    QMenu& AddMenu(const QString& title);
    // The text may end in a TAB and the command's keys.
    QAction* Add(QWidget& menu, const QString& text, const QString& prompt, std::function<void()> run);
    QAction* AddTool(QMenu& menu, const QString& text, const QString& prompt, void (*tool)(QWidget&));
    // For the clients' table, while its window is the active one.
    QAction* AddClientsCommand(QMenu& menu, const QString& text, const QString& prompt,
                               std::function<void(CConnectionView&)> run);
    // A button that stands for one of the active view's commands.
    void AddViewButton(const QString& text, const QString& icon, const QString& prompt,
                       QAction* ViewCommands::*command);
    void AddButton(QAction* action, const QString& icon);
    void EnableWhen(QAction* action, Test test);
    void CheckWhen(QAction* action, Test test);

    const ViewCommands& ActiveCommands() const;
    void FollowActiveView();
    void UpdateStates();

    CMainFrame& m_frame;
    FileCommands m_files;
    QToolBar* m_toolBar;
    QMenu* m_documentMenu = nullptr;
    ViewSections m_sections;
    // What those sections show, greyed, for a view that has nothing for them.
    QList<QAction*> m_idleEdit;
    QAction* m_idleStart = nullptr;
    std::vector<std::function<void()>> m_stateUpdates;
    QPointer<QWidget> m_followedView;
};

}  // namespace murvel
