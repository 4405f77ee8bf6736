// How the menus are made and kept up to date. Their entries are in main_menu_entries.cpp.
#include "apps/sorvane/workplace/main_menus.h"

#include <utility>

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "apps/sorvane/workplace/icons.h"
#include "apps/sorvane/workplace/main_frame.h"
#include "apps/sorvane/workplace/menu_section.h"
#include "platform/view_commands.h"
#include "server/ui/connection_view.h"

namespace murvel {

// The menus come first, because FollowActiveView uses the sections and placeholder entries that
// they create. The order of the calls is also the order in the menu bar, and the tool bar fills in
// the same order. The direct call at the end sets the state before a first window change.
MainMenus::MainMenus(CMainFrame& frame)
    : m_frame(frame), m_files(frame), m_toolBar(frame.addToolBar("Toolbar")) {
    m_toolBar->hide();
    AddFileMenu();
    AddEditMenu();
    AddDocumentMenu();
    AddRunMenu();
    AddToolsMenu();
    AddViewMenu();
    AddHelpMenu();
    AddHiddenMenu();
    connect(&frame.Windows(), &WindowArea::ActiveWindowChanged, this, &MainMenus::FollowActiveView);
    FollowActiveView();
}

QMenu& MainMenus::AddMenu(const QString& title) {
    QMenu* menu = m_frame.menuBar()->addMenu(title);
    // Tests may depend on states that send no signal here, so they are run again just before the
    // menu shows.
    connect(menu, &QMenu::aboutToShow, this, &MainMenus::UpdateStates);
    return *menu;
}

QAction* MainMenus::Add(QWidget& menu, const QString& text, const QString& prompt,
                        std::function<void()> run) {
    // The text before the tab is the caption, the rest the shortcut: "&Save\tCtrl+S" gives "&Save"
    // and Ctrl+S. Without a tab the second part is empty and no shortcut is set.
    QAction* action = menu.addAction(text.section('\t', 0, 0));
    action->setShortcut(QKeySequence(text.section('\t', 1)));
    action->setStatusTip(prompt);
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

QAction* MainMenus::AddTool(QMenu& menu, const QString& text, const QString& prompt, void (*tool)(QWidget&)) {
    return Add(menu, text, prompt, [this, tool] { tool(m_frame); });
}

QAction* MainMenus::AddClientsCommand(QMenu& menu, const QString& text, const QString& prompt,
                                      std::function<void(CConnectionView&)> run) {
    const auto view = [this] { return m_frame.Windows().ActiveView<CConnectionView>(); };
    // The view is looked up at the click and used without a null check, which holds because the
    // same lookup enables the action.
    QAction* action = Add(menu, text, prompt, [view, run = std::move(run)] { run(*view()); });
    EnableWhen(action, view);
    return action;
}

void MainMenus::AddViewButton(const QString& text, const QString& icon, const QString& prompt,
                              QAction* ViewCommands::*command) {
    // The member pointer is applied to the commands of the view that is active at the click. It
    // may yield null, and the test below disables the button then.
    QAction* button =
        Add(*m_toolBar, text, prompt, [this, command] { (ActiveCommands().*command)->trigger(); });
    button->setIcon(WorkplaceIcon(icon));
    EnableWhen(button, [this, command] {
        const QAction* action = ActiveCommands().*command;
        return action != nullptr && action->isEnabled();
    });
}

void MainMenus::AddButton(QAction* action, const QString& icon) {
    action->setIcon(WorkplaceIcon(icon));
    m_toolBar->addAction(action);
}

void MainMenus::EnableWhen(QAction* action, Test test) {
    // The action is held as a plain pointer, so it must live as long as updates are run.
    m_stateUpdates.emplace_back([action, test = std::move(test)] { action->setEnabled(test()); });
}

void MainMenus::CheckWhen(QAction* action, Test test) {
    action->setCheckable(true);
    // setChecked does not emit triggered, so refreshing the tick cannot run the command.
    m_stateUpdates.emplace_back([action, test = std::move(test)] { action->setChecked(test()); });
}

const ViewCommands& MainMenus::ActiveCommands() const {
    // Static, because a reference is returned; callers then need no check for a missing view.
    static const ViewCommands kNone;
    const auto* view = m_frame.Windows().ActiveView<CommandSource>();
    return view != nullptr ? view->Commands() : kNone;
}

void MainMenus::FollowActiveView() {
    QWidget* view = m_frame.Windows().ActiveView();
    // The same view again needs no refill. Null is not skipped, since the first call may find no
    // window and must still show the placeholders.
    if (view != nullptr && view == m_followedView) {
        return;
    }
    m_followedView = view;
    const ViewCommands& commands = ActiveCommands();
    m_sections.exports->Show(commands.exports);
    m_sections.edit->Show(commands.edit.isEmpty() ? m_idleEdit : commands.edit);
    m_documentMenu->setTitle(commands.documentMenuTitle);
    m_sections.document->Show(commands.document);
    m_sections.run->Show(commands.run.isEmpty() ? QList{m_idleStart} : commands.run);
    for (QAction* action : {commands.cut, commands.copy, commands.paste}) {
        if (action != nullptr) {
            // A view that becomes active again brings the same actions, and UniqueConnection keeps
            // them from being connected twice. It needs a member function here; Qt does not
            // support it for lambdas.
            connect(action, &QAction::enabledChanged, this, &MainMenus::UpdateStates, Qt::UniqueConnection);
        }
    }
    UpdateStates();
}

void MainMenus::UpdateStates() {
    // Runs in the order of registration, over the tests of the menus and the tool bar alike.
    for (const std::function<void()>& update : m_stateUpdates) {
        update();
    }
}

}  // namespace murvel
