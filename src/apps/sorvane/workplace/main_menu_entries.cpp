// The main window's own entries, menu by menu. The tool bar's buttons are added along the way.
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "apps/sorvane/workplace/help.h"
#include "apps/sorvane/workplace/main_frame.h"
#include "apps/sorvane/workplace/main_menus.h"
#include "apps/sorvane/workplace/menu_lists.h"
#include "foundation/text/standard_names.h"
#include "platform/modal.h"
#include "platform/view_commands.h"
#include "server/session.h"
#include "server/ui/connection_view.h"
#include "server/ui/table_data_view.h"
#include "tools/ui/tool_commands.h"

namespace murvel {
namespace {

// Takes a function and not finished entries, since recent files, windows and tables change while
// the program runs.
void AddList(QMenu& menu, std::function<MenuEntries()> list) {
    (new MenuSection(menu))->ListOnOpening(std::move(list));
}

// A placeholder for when the active view offers no such command. The text after the tab is only
// displayed as a key; no shortcut is set, so the key stays free for a view's own action.
QAction* NewGreyedEntry(QObject& owner, const QString& text) {
    auto* action = new QAction(text, &owner);
    action->setEnabled(false);
    return action;
}

}  // namespace

void MainMenus::AddFileMenu() {
    // The lambdas below capture this local reference by reference. That binds them to the
    // workspace itself, so they stay valid after this method returns.
    Workspace& workspace = m_frame.GetWorkspace();
    QMenu& file = AddMenu("&File");
    Add(file, "New &Treatment\tCtrl+N", "Creates a new treatment", [&] { workspace.NewTreatment(); });
    Add(file, "New Questionnaire", "Creates a new questionnaire", [&] { workspace.NewQuestionnaire(); });
    QAction* open =
        Add(file, "&Open...\tCtrl+O", "Opens a treatment or a questionnaire", [&] { workspace.OnOpen(); });
    // The view pointer serves as the test: null greys the entry. Tables count too, since they are
    // views without being documents.
    EnableWhen(Add(file, "Close", "Closes the active document or table", [this] { m_files.Close(); }),
               [this] { return m_frame.Windows().ActiveView(); });
    QAction* save =
        Add(file, "&Save\tCtrl+S", "Saves the active document or table", [this] { m_files.Save(); });
    QAction* saveAs = Add(file, "Save &As...", "Saves the active document or table under a new name",
                          [this] { m_files.SaveAs(); });
    for (QAction* action : {save, saveAs}) {
        EnableWhen(action, [this] { return m_files.CanSave(); });
    }
    file.addSeparator();
    AddExportMenu(file);
    Add(file, "Import...", "Reads a treatment or a questionnaire from a text file",
        [&] { workspace.OnImport(); });
    file.addSeparator();
    Add(file, "Page Setup...", "Sets the paper and the margins for printing",
        [this] { m_files.PageSetup(); });
    QAction* print = Add(file, "&Print...\tCtrl+P", "Prints the active tree", [this] { m_files.Print(); });
    EnableWhen(print, [this] { return m_files.CanPrint(); });
    file.addSeparator();
    // Listed through a function, so that files opened later can appear.
    AddList(file, [this] { return ListRecentFiles(m_frame, m_files); });
    file.addSeparator();
    // Goes through the frame's closeEvent, so a refused quit or an unsaved document can still stop
    // it.
    Add(file, "&Quit", "Ends the session and the program", [this] { m_frame.close(); });

    // The tool bar reuses these three actions, so its buttons grey together with the menu entries.
    AddEditingButtons(open, save, print);
}

void MainMenus::AddEditingButtons(QAction* open, QAction* save, QAction* print) {
    // Add already puts the action on the tool bar, and AddButton adds it again for the icon. Qt
    // moves an action that a widget already holds, so there is one button.
    AddButton(Add(*m_toolBar, "New", "Creates a new document", [this] { m_files.New(); }), "new");
    AddButton(open, "open");
    AddButton(save, "save");
    m_toolBar->addSeparator();
    // These three stay the same actions while views change. They pass the click on to the active
    // view's own action.
    AddViewButton("Cut", "cut", "Moves the selection to the clipboard", &ViewCommands::cut);
    AddViewButton("Copy", "copy", "Copies the selection to the clipboard", &ViewCommands::copy);
    AddViewButton("Paste", "paste", "Inserts what the clipboard holds", &ViewCommands::paste);
    m_toolBar->addSeparator();
    AddButton(print, "print");
}

void MainMenus::AddExportMenu(QMenu& file) {
    QMenu& exports = *file.addMenu("Export");
    m_sections.exports = new MenuSection(exports);
    // Serves both as the test and as the way to reach the table. The command uses the result
    // without a null check and relies on the entry being disabled when no table is active.
    const auto table = [this] { return m_frame.Windows().ActiveView<CTableDataView>(); };
    EnableWhen(Add(exports, "Table...", "Writes the active table into a text file, one variable in each line",
                   [table] { table()->GetDocument().Export(); }),
               table);
    Add(exports, "Gamesafe...", "Writes the events of a GameSafe into a text file",
        [this] { m_files.ExportGameSafe(); });
}

void MainMenus::AddEditMenu() {
    // FollowActiveView fills this section with the view's own edit actions, or with the greyed
    // ones below when it has none.
    m_sections.edit = new MenuSection(AddMenu("&Edit"));
    for (const char* text : {"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"}) {
        m_idleEdit.append(NewGreyedEntry(*this, text));
    }
}

void MainMenus::AddDocumentMenu() {
    // Starts without a title, as both the title and the section's entries come from the active
    // view.
    m_documentMenu = &AddMenu({});
    m_sections.document = new MenuSection(*m_documentMenu);
    m_documentMenu->addSeparator();
    AddList(*m_documentMenu->addMenu("Language"), [this] { return ListLanguages(m_frame); });
}

void MainMenus::AddRunMenu() {
    QMenu& run = AddMenu("&Run");
    m_sections.run = new MenuSection(run);
    // Not added to the menu here: FollowActiveView shows it in the run section when the active
    // view brings no run commands.
    m_idleStart = NewGreyedEntry(*this, "Start Treatment\tF5");
    run.addSeparator();
    AddClientOrderEntries(run);
    run.addSeparator();
    AddTableEntries(run);
    run.addSeparator();
    AddSteeringEntries(run);
}

void MainMenus::AddClientOrderEntries(QMenu& run) {
    Session& session = m_frame.GetSession();
    Add(run, "Clients' Table", "Shows the clients and their states",
        [this] { m_frame.Windows().OpenClientsTable(); });
    // The view parameter goes unused here and in the next command. AddClientsCommand is chosen
    // because it enables the entry only while the clients' table is active.
    AddClientsCommand(run, "Shuffle Clients", "Puts the clients without a subject number in random order",
                      [&](CConnectionView&) { session.Commands().ShuffleClients(); });
    AddClientsCommand(run, "Sort Clients", "Sorts the clients without a subject number by name",
                      [&](CConnectionView&) { session.Commands().SortClients(); });
    Add(run, "Save Client Order", "Saves the order of the clients for a later start",
        [&] { session.Commands().SaveClientOrder(); });
    // Two conditions must hold: the clients' table is the active view, and the session has not
    // started. AddClientsCommand tests only the first, so the test is written out.
    EnableWhen(Add(run, "Restore Client Order", "Puts the clients in the order that was saved last",
                   [&] { session.Commands().RestoreClientOrder(); }),
               [this, &session] {
                   return m_frame.Windows().ActiveView<CConnectionView>() != nullptr &&
                          !session.Runs().IsSessionStarted();
               });
}

void MainMenus::AddTableEntries(QMenu& run) {
    for (const char* table : {strGlobals, strSubjects, strContracts, strSummary, strSession, strLogfile}) {
        // The same constant makes the caption and names the table to open. It is captured by
        // value, as the loop variable is gone when the entry is clicked.
        Add(run, QString("%1 Table").arg(table), QString("Shows the session's %1 table").arg(table),
            [this, table] { m_frame.Windows().OpenTableWindow(table); });
    }
    AddList(*run.addMenu("all Tables"), [this] { return ListTables(m_frame); });
}

void MainMenus::AddSteeringEntries(QMenu& run) {
    Session& session = m_frame.GetSession();
    Add(run, "Stop Clock\tF12", "Holds the clocks of all subjects", [&] { session.Clocks().StopClock(); });
    Add(run, "Restart Clock\tShift+F12", "Lets the clocks go on", [&] { session.Clocks().RestartClock(); });
    // Passed as a member function, which is called on the view that is active at the time of the
    // click.
    AddClientsCommand(run, "Leave Stage",
                      "Moves on the subjects whose states are selected in the clients' table",
                      &CConnectionView::LeaveStage);
    // A toggle: choosing it a second time during the same period withdraws the request.
    QAction* stop = Add(run, "Stop after this period", "Ends the running treatment with the current period",
                        [&] { session.Runs().ToggleStopAfterPeriod(); });
    EnableWhen(stop, [&] { return session.Runs().GetGameUnderWay() != nullptr; });
    // The tick is read back from the session at each update, so it also clears when the setting
    // changes elsewhere.
    CheckWhen(stop, [&] { return session.Runs().IsStopAfterPeriod(); });
    run.addSeparator();
    ClientRestorer& restorer = session.Restorer();
    // The click inverts the restorer's present mode, and the tick is taken from the restorer and
    // not from the action's own state.
    CheckWhen(Add(run, "Replay Mirrel From GameSafe", "Sends a returning client all that it was ever sent",
                  [&] { restorer.SetReplayMode(!restorer.IsReplayMode()); }),
              [&] { return restorer.IsReplayMode(); });
    Add(run, "Restart All Clients", "Asks the clients of the saved order to connect again",
        [&] { session.Commands().RestartAllClients(); });
    Add(run, "Reload database", "Goes on from the tables that an interrupted session saved last",
        [&] { session.Commands().ReloadDatabase(); });
}

void MainMenus::AddToolsMenu() {
    QMenu& tools = AddMenu("T&ools");
    AddTool(tools, "Separate Tables...", "Writes each table of a data file into a file of its own",
            SeparateTablesCommand);
    AddTool(tools, "Join *.sbj file...", "Adds the questionnaire's answers to the rows of a data file",
            JoinSbjFileCommand);
    AddTool(tools, "Join Files...", "Joins two data files by key variables", JoinFilesCommand);
    AddTool(tools, "Append Files...", "Appends data files, matching their columns by name",
            AppendFilesCommand);
    QAction* transpose = AddTool(tools, "Transpose *.sbj File", "Gives each subject of a subjects file a row",
                                 TransposeSbjFilesCommand);
    // Hides the entry and does not just grey it, which EnableWhen cannot do, so the update is
    // registered directly. It runs with the others in UpdateStates.
    m_stateUpdates.emplace_back(
        [this, transpose] { transpose->setVisible(m_frame.Windows().ActiveDocument() != nullptr); });
    AddTool(tools, "Split Files...", "Cuts large data files into parts that a spreadsheet can hold",
            SplitFilesCommand);
    AddTool(tools, "Expand Timefile...",
            "Adds times, trigger counts and data to a subject's rows of a time file", ExpandTimefileCommand);
    tools.addSeparator();
    AddTool(tools, "Fix File...", "Joins session and treatment of a data file into one key column",
            FixFilesCommand);
}

void MainMenus::AddViewMenu() {
    QMenu& view = AddMenu("&View");
    // Asked for through a function, since windows open and close after the menu is made.
    AddList(view, [this] { return ListWindows(m_frame); });
    view.addSeparator();
    // The helper may capture by reference because it is used only inside this method. The lambdas
    // it stores outlive the method, so they copy the bar's pointer.
    const auto addSwitch = [&](const QString& text, const QString& prompt, QWidget* bar) {
        // isHidden() tells whether the bar itself was hidden, whereas isVisible() is also false
        // while the main window is not shown. Setting visible to isHidden() flips the state: a
        // hidden bar gets true and appears.
        CheckWhen(Add(view, text, prompt, [bar] { bar->setVisible(bar->isHidden()); }),
                  [bar] { return !bar->isHidden(); });
    };
    addSwitch("Toolbar", "Shows or hides the tool bar", m_toolBar);
    addSwitch("Status Bar", "Shows or hides the status bar", m_frame.statusBar());
}

void MainMenus::AddHelpMenu() {
    QMenu& help = AddMenu("&?");
    Add(help, "&Index\tF1", "Opens the manual", OpenManual);
    Add(help, "Using Help", "Opens the manual", OpenManual);
    help.addSeparator();
    // AddHelpMenu runs after AddFileMenu, so this button stands behind the editing buttons.
    AddButton(Add(help, "About Sorvane...", "Shows the program's version",
                  [this] { RunModal(new CAboutDlg(&m_frame)); }),
              "about");
}

// Commands that few need, and one that nobody should hit by accident.
void MainMenus::AddHiddenMenu() {
    auto* hidden = new QMenu("hidden", &m_frame);
    // This menu is not in the menu bar and so bypasses AddMenu. Without this connection its
    // entries would not be refreshed just before it opens.
    connect(hidden, &QMenu::aboutToShow, this, &MainMenus::UpdateStates);
    AddClientsCommand(*hidden, "Discard a client",
                      "Disconnects the clients that are selected in the clients' table",
                      &CConnectionView::DiscardClients);
    hidden->addSeparator();
    AddTool(*hidden, "Do Simulation...", "Runs treatment programs without subjects", DoSimulationCommand);
    AddTool(*hidden, "Separate Simulation Tables...",
            "Writes each table of a simulation's output into a file of its own",
            SeparateSimulationTablesCommand);
    // Added to the frame and not to a menu, so it has no visible entry and is reached by its
    // shortcut. The default point is (0, 0), which opens the menu at the top left corner of the
    // window area.
    Add(m_frame, "hidden\tCtrl+Shift+H", {},
        [this, hidden] { hidden->popup(m_frame.Windows().mapToGlobal(QPoint())); });
}

}  // namespace murvel
