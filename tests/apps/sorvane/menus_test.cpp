/*
 * Tests the menus of a whole workplace by choosing entries and looking at what changes. Situations
 * are functions that bring a fresh TestWorkplace into some state; HasEffect runs one, triggers a
 * single entry and compares a Snapshot from before with one from after, where an opened dialog
 * also counts as an effect. Because a situation is run anew for each entry tried, it must lead to
 * the same state each time. The fixture tests work in one workplace apiece and check menu
 * contents, tables, languages, tools and help. The last two tests cover where the manual is sought
 * and what is said when it is missing.
 */
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include "apps/sorvane/workplace/help.h"
#include "editor/documents/questionnaire_document.h"
#include "foundation/scope_guard.h"
#include "platform/view_commands.h"
#include "plotquest/questionnaire/quester.h"
#include "plotquest/text_format/document_text.h"
#include "server/ui/table_view.h"
#include "tests/apps/sorvane/support/test_workplace.h"
#include "tests/editor/support/test_workspace.h"
#include "tests/platform/support/dialog_input.h"
#include "tests/platform/support/modal_script.h"
#include "tests/support/app_test.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

using Situation = std::function<void(TestWorkplace&)>;

// A node of each kind that holds others, so that every New command finds a place; two stages of one name;
// and a bid whose maximum is unknown, so that the check fails.
constexpr std::string_view kEveryContainer = R"(treatment "" {
    background {
        numsubjects = 4; numgroups = 2; numpracticeperiods = 0; numactualperiods = 2;
        program { table = globals; do {Pie = 10;} }
    }
    stage "Bid" {
        program { table = subjects; do {Limit = Pie;} }
        screen action {
            standardbox "Form" {
                item { label = "Bid"; variable = Bid; input = TRUE; min = 0; max = Unknown; format = "1"; }
                button "OK" { checker { condition = Bid >= 0; message = "No."; } }
            }
            plotbox "Plot" { plotgraph "Graph" {} }
            slideshow "Show" { slide "First" { duration = 1; } }
        }
        screen wait {}
    }
    stage "Bid" { screen action {} screen wait {} }
})";

// Its last form has a button, which fails the check.
constexpr std::string_view kTwoForms = R"(questionnaires "" {
    questionnaire "First" {
        title = "About you";
        item { label = "Age"; variable = Age; type = number; input = TRUE; }
        button { name = "Next"; }
    }
    questionnaire "Last" { title = "Thanks"; button { name = "End"; } }
})";

void StartBidding(TestWorkplace& lab) {
    lab.Connect(2);
    lab.OpenBidding()->Start();
    lab.Settle();
}

// Goes through a file in the workplace's own folder, so the document is opened as a user would
// open it. The cast to a reference throws if the workspace made another kind of document.
std::shared_ptr<Document> OpenEveryContainer(TestWorkplace& lab) {
    const auto document =
        lab.frame.GetWorkspace().Open(SaveTreatmentText(lab.folder / "every.smx", kEveryContainer));
    // The matchings that copy or permute groups then have something to do.
    dynamic_cast<CPGXServerDoc&>(*document).GetTreatment().GetCell(0, 1).group = 2;
    return document;
}

// With another node on the clipboard, and something to find.
Situation InTree(const std::function<std::shared_ptr<Document>(TestWorkplace&)>& open, int node,
                 std::string_view copied) {
    // The lambda outlives this call and copies what it captures, but copying a string_view does
    // not copy its text. The path in copied must therefore be a literal or something else that
    // lives as long as the situation.
    return [=](TestWorkplace& lab) {
        TreeEditor& tree = open(lab)->GetTree();
        // Copying works on the selection, so the node to copy is selected first and the node under
        // test last. The index is checked by at(), which throws if the tree has fewer nodes.
        tree.Select(&NodeAt(tree, copied));
        tree.Copy();
        lab.frame.GetWorkspace().GetFindInfo().text = "OK";
        tree.Select(tree.Root().Descendants().at(node));
        // So that Expand All has something to do.
        auto* view = lab.frame.Windows().ActiveView<QTreeView>();
        view->collapse(view->currentIndex());
    };
}

// The parameter table with some entries or groups on the clipboard, and a selection.
Situation InTable(const char* copy, GridCell from, GridCell to) {
    // The lambda keeps only the pointer to the menu path in copy, so callers must pass a literal.
    return [=](TestWorkplace& lab) {
        OpenEveryContainer(lab);
        lab.Choose("Treatment > Parameter Table");
        CTableView& view = *lab.frame.Windows().ActiveView<CTableView>();
        // What is copied comes from {2, 2}, while the selection set afterwards is where a command
        // will act. Five of the six ranges that Situations passes with Edit > Copy do not touch
        // {2, 2}, so pasting there has another target than its source.
        view.SetSelection({2, 2});
        lab.Choose(copy);
        // The first call sets one corner and the second stretches the selection to the other. With
        // from equal to to, nothing is added.
        view.SetSelection(from);
        view.ExtendSelection(to);
    };
}

// The first situations are written out by hand; then comes one for each tree node, and last those
// of the parameter table. Nothing is opened for them here, since each entry is a function that the
// tests call later with a workplace of their own.
std::vector<Situation> Situations() {
    std::vector<Situation> situations = {
        [](TestWorkplace& lab) { lab.app.SetLanguage(kGerman); },
        [](TestWorkplace& lab) { lab.Choose("File > New Treatment"); },
        [](TestWorkplace& lab) {
            lab.Choose("File > New Questionnaire");
            lab.app.SetLanguage(kGerman);
        },
        [](TestWorkplace& lab) { lab.Choose("File > New Questionnaire"); },
        [](TestWorkplace& lab) {
            // The clients connect in reverse alphabetical order, so that sorting them by name
            // changes the order in which Snapshot lists them.
            for (const char* name : {"e", "d", "c", "b", "a"}) {
                lab.Connect(name);
            }
            lab.Choose("File > New Treatment");
            lab.Choose("File > New Questionnaire");
            lab.Choose("Run > Clients' Table");
        },
        [](TestWorkplace& lab) {
            StartBidding(lab);
            lab.session->Clocks().StopClock();
            lab.frame.Windows().OpenTableWindow("absent");
        },
    };
    // This workplace serves only to count the nodes. The count holds for the later openings too,
    // since each reads the same text.
    TestWorkplace sizes;
    const auto treatmentNodes = std::ssize(OpenEveryContainer(sizes)->GetTree().Root().Descendants());
    // One situation for each node, because which commands are enabled and what they do can depend
    // on the selected node.
    for (int node = 0; node < treatmentNodes; ++node) {
        situations.push_back(InTree(OpenEveryContainer, node, "Bid/Active/Form"));
    }
    // The imported questionnaire is saved and opened again from its file, so the workspace gets a
    // document with a path, like the treatment above.
    const auto openForms = [](TestWorkplace& lab) {
        ImportedDocument imported = ImportDocumentText(kTwoForms);
        const std::filesystem::path path = lab.folder / "forms.smy";
        SaveQuestionnaire(path, *imported.questionnaire);
        return lab.frame.GetWorkspace().Open(path);
    };
    // The text has five nodes below its root: two forms, the item and two buttons. A node added to
    // kTwoForms is left out until this number grows, and a node removed makes at() in InTree
    // throw.
    for (int node = 0; node < 5; ++node) {
        situations.push_back(InTree(openForms, node, "First/Age"));
    }
    situations.push_back([openForms](TestWorkplace& lab) {
        openForms(lab);
        lab.Choose("Run > Clients' Table");
    });
    constexpr int kWhole = kGridMargin;
    // Each pair holds the two corners of a selection. Only {1, 1} to {2, 2} has different corners;
    // the others repeat one cell, inside the grid, in its row or column 0, or with kWhole as one
    // coordinate.
    for (const auto& [from, to] :
         std::initializer_list<std::pair<GridCell, GridCell>>{{{1, 1}, {1, 1}},
                                                              {{1, 0}, {1, 0}},
                                                              {{0, 1}, {0, 1}},
                                                              {{1, 1}, {2, 2}},
                                                              {{1, kWhole}, {1, kWhole}},
                                                              {{kWhole, 1}, {kWhole, 1}}}) {
        situations.push_back(InTable("Edit > Copy", from, to));
    }
    situations.push_back(InTable("Edit > Copy Groups", {1, 1}, {1, 1}));
    situations.push_back([](TestWorkplace& lab) {
        // InTable returns a situation, which is run at once on this workplace; the next line then
        // changes the state that it left.
        InTable("Edit > Copy", {1, 1}, {1, 1})(lab);
        lab.frame.Windows().ActiveView<CTableView>()->ClearSelection();
    });
    // Entries of the parameter table are on the clipboard while the stage tree is active, so
    // commands of the tree meet a clip that was not copied from a tree.
    situations.push_back([](TestWorkplace& lab) {
        InTable("Edit > Copy", {1, 1}, {1, 1})(lab);
        lab.Choose("Treatment > Stage Tree");
    });
    return situations;
}

// Rows come before columns at both ends: rows 1 to 2 and columns 0 to 3 give "1,0-2,3". No
// selection gives "none", which differs from every range.
std::string DescribeSelection(const std::optional<GridRange>& range) {
    return range ? fmt::format("{},{}-{},{}", range->rows.first, range->columns.first, range->rows.last,
                               range->columns.last)
                 : "none";
}

// The documents' trees and models, the active grid's selection and the clipboard.
std::string DescribeDocuments(TestWorkplace& lab) {
    std::string text;
    Workspace& workspace = lab.frame.GetWorkspace();
    for (const auto& document : workspace.GetDocuments()) {
        const TreeEditor& tree = document->GetTree();
        text += fmt::format("{}{} ", document->GetTitle(), document->IsModified() ? "*" : "");
        // Selection and expansion are part of the text, so a command that only moves the selection
        // or unfolds a node is noticed. A selected, collapsed node with the text Bid gives
        // "|>-Bid".
        for (const TreeNode* node : tree.Root().Descendants()) {
            text += fmt::format("|{}{}{}", node == tree.Selection() ? ">" : "", node->expanded ? "+" : "-",
                                node->Text());
        }
        // The cast gives null for a questionnaire, which is then described by its title and tree
        // alone. For a treatment the exported text adds what the tree does not show, such as the
        // groups in the parameter table.
        if (auto* treatment = dynamic_cast<CPGXServerDoc*>(document.get())) {
            text += ExportTreatmentText(treatment->GetTreatment(), "");
        }
    }
    if (const auto* grid = lab.frame.Windows().ActiveView<CTableView>()) {
        text += DescribeSelection(grid->GetSelectionRect());
    }
    // The clip is described by its address and not by its content. Copying the same node again
    // therefore counts as a change when it puts a new object at another address on the clipboard.
    return text + fmt::format(" clip {}", fmt::ptr(workspace.GetClipboard().Get<QIVClip>()));
}

// All that a command could change or ask.
std::string Snapshot(TestWorkplace& lab) {
    // The names keep the order of the connections, so reordering the clients changes the text even
    // when none comes or goes.
    std::vector<std::string> clients;
    for (const CGEServerSocket* client : lab.session->Clients().GetConnections()) {
        clients.push_back(client->GetClientName());
    }
    // Counts are enough here: a command that asks or tells the user something, picks a file or
    // starts a process makes one of them grow.
    const std::vector<std::size_t> requests = {
        lab.world.dialogs.messages.size(), lab.world.dialogs.questions.size(),
        lab.world.dialogs.prompts.size(), lab.world.fileChooser.requests.size(),
        lab.world.processes.started.size()};
    // States that a command can switch without touching a document, such as the tool bar or the
    // pause of the clocks. They must be read from the workplace each time, since the snapshot is
    // only text.
    const std::vector<bool> switches = {lab.frame.isVisible(),
                                        lab.frame.statusBar()->isVisible(),
                                        lab.frame.findChild<QToolBar*>()->isVisible(),
                                        lab.session->Clocks().IsPaused(),
                                        lab.session->Restorer().IsReplayMode(),
                                        lab.session->Runs().IsStopAfterPeriod()};
    return fmt::format("{} {} {} {} {} {} {} {}", lab.frame.windowTitle().toStdString(), lab.WindowTitles(),
                       clients, requests, switches, lab.folder.Names(), lab.app.GetLanguage(),
                       DescribeDocuments(lab));
}

// A recent file is named by its folder, which is another one in each situation. The trees and the
// parameter table have entries of the same names, which must all do something.
std::string EntryName(const std::string& path, const QAction& action) {
    if (path.starts_with("File > 1 ")) {
        return "File > 1 (the last file)";
    }
    // The parent tells who offers the entry. One that belongs to the main window has no
    // CommandSource as its parent and keeps its plain path.
    if (dynamic_cast<const CommandSource*>(action.parent()) == nullptr) {
        return path;
    }
    // "Edit > Copy" of a tree becomes "Edit > Copy (tree)", and that of a grid "Edit > Copy
    // (table)". Without this, a working entry of the one would hide a dead entry of the other.
    return path + (qobject_cast<const QTreeView*>(action.parent()) != nullptr ? " (tree)" : " (table)");
}

// Works in a workplace of its own, so that no earlier command can have changed the state. The
// entry is passed by name and not as an action, since the actions of the caller's workplace are
// gone by now.
bool HasEffect(const Situation& situation, const std::string& entry) {
    TestWorkplace lab;
    situation(lab);
    bool openedDialog = false;
    QTimer canceller;
    // A modal dialog runs its own event loop inside trigger(), which would not return without
    // somebody to close the dialog. The timer fires in that loop too, and as it repeats, it also
    // closes dialogs that follow one another.
    canceller.callOnTimeout([&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // This must be remembered, because a cancelled dialog usually leaves nothing behind
            // that the snapshots could show.
            openedDialog = true;
            dialog->reject();
        }
    });
    canceller.start(0);
    // Taken after the situation and before the trigger, so that the changes made by the situation
    // itself do not count.
    const std::string before = Snapshot(lab);
    for (const auto& [path, action] : lab.MenuEntries()) {
        if (EntryName(path, *action) == entry) {
            action->trigger();
            break;
        }
    }
    // Lets work that the command only queued take place before the second snapshot.
    lab.Settle();
    return openedDialog || Snapshot(lab) != before;
}

// The main window's entries and those of every view, in situations that give each something to do.
TEST(MenusTest, NoEntryIsDead) {
    // Collects every entry seen, enabled or not; the ones that proved alive are taken out at the
    // end.
    std::set<std::string> idle;
    std::set<std::string> alive;
    for (const Situation& situation : Situations()) {
        // The names are gathered first and tried later. The inner block ends the workplace that
        // listed them before HasEffect makes its own, so two never exist at once.
        std::vector<std::string> candidates;
        {
            TestWorkplace lab;
            situation(lab);
            for (const auto& [path, action] : lab.MenuEntries()) {
                const std::string entry = EntryName(path, *action);
                // An entry needs to work in one situation only, so one that is already alive is
                // not tried again. One that did nothing here gets another chance in the next
                // situation where it is enabled.
                if (action->isEnabled() && !alive.contains(entry)) {
                    candidates.push_back(entry);
                }
                idle.insert(entry);
            }
        }
        for (const std::string& path : candidates) {
            if (HasEffect(situation, path)) {
                alive.insert(path);
            }
        }
    }
    std::erase_if(idle, [&](const std::string& path) { return alive.contains(path); });
    // These stand, greyed, where no file was opened yet, no table exists, or the active window has no such
    // command.
    EXPECT_THAT(idle, ElementsAre("Edit > Copy", "Edit > Cut", "Edit > Paste", "File > Recent File",
                                  "Run > Start Treatment", "Run > all Tables > (no tables yet)"));
}

TEST(MenusTest, EveryCommandHasAPromptAndKeysOfItsOwn) {
    for (const Situation& situation : Situations()) {
        TestWorkplace lab;
        situation(lab);
        // Starts empty for each situation, since keys have to be unique only among entries that
        // exist together.
        std::set<QKeySequence> taken;
        for (const auto& [path, action] : lab.MenuEntries()) {
            // Reads as: an enabled entry must have a status tip. A greyed one may lack it.
            EXPECT_TRUE(!action->isEnabled() || !action->statusTip().isEmpty()) << path;
            for (const QKeySequence& keys : action->shortcuts()) {
                // insert() reports false in second when the keys are already there, so the later
                // of two entries with the same keys fails. Empty sequences are exempt, and greyed
                // entries are checked like the others.
                EXPECT_TRUE(keys.isEmpty() || taken.insert(keys).second) << path;
            }
        }
    }
}

// Deriving from TestWorkplace gives each test a workplace of its own and lets it call Choose, Menu
// and Entry directly.
class MenuCommandsTest : public testing::Test, public TestWorkplace {};

TEST_F(MenuCommandsTest, TheMenusFollowTheActiveWindow) {
    OpenBidding();
    Choose("File > New Questionnaire");
    EXPECT_THAT(Menu("File > Export"), ElementsAre("Questionnaire...", "Table...", "Gamesafe..."));
    EXPECT_EQ(Menu("Run").front(), "Start Questionnaire");
    EXPECT_THAT(Menu("Questionnaire"), Contains("New Ruler"));
    EXPECT_THAT(Menu("View"),
                ElementsAre("bids.smx/Tree", "Untitled Questionnaire 1", "-", "Toolbar", "Status Bar"));

    // Choosing a window in the View menu makes it active, and the check mark, the export entry and
    // the title of the document menu all follow it.
    Choose("View > bids.smx/Tree");
    EXPECT_TRUE(Entry("View > bids.smx/Tree").isChecked());
    EXPECT_FALSE(Entry("View > Untitled Questionnaire 1").isChecked());
    EXPECT_THAT(Menu("File > Export"), ElementsAre("Treatment...", "Table...", "Gamesafe..."));
    EXPECT_THAT(Menu("Treatment"), AllOf(Contains("New Stage..."), Not(Contains("New Ruler"))));
    EXPECT_THAT(Menu("Tools"), ElementsAre("Separate Tables...", "Join *.sbj file...", "Join Files...",
                                           "Append Files...", "Transpose *.sbj File", "Split Files...",
                                           "Expand Timefile...", "-", "Fix File..."));
    EXPECT_FALSE(Entry("Run > Sort Clients").isEnabled());

    Choose("Run > Clients' Table");
    EXPECT_THAT(Menu("Treatment"), ElementsAre("-", "Language"));
    EXPECT_THAT(Menu("Tools"), Not(Contains("Transpose *.sbj File")));
    // These entries stay in their menus but cannot be chosen while the clients' table is active,
    // unlike the transposing tool above, which is gone from its menu.
    for (const char* greyed : {"Run > Start Treatment", "Edit > Copy", "File > Save", "File > Print..."}) {
        EXPECT_FALSE(Entry(greyed).isEnabled()) << greyed;
    }
    EXPECT_TRUE(Entry("Run > Restore Client Order").isEnabled());
}

TEST_F(MenuCommandsTest, AllTablesListsEveryTableButTheOldOnes) {
    constexpr int kTables = 120;
    for (int number = 1; number <= kTables; ++number) {
        // In the text of a Qt action a single ampersand marks the shortcut letter and is not
        // shown. A table name that has one shows whether the menu and the window title keep it.
        session->Database().CreateTable(fmt::format("t&{}", number));
        session->Database().CreateTable(fmt::format("OLDt&{}", number));
    }
    // 240 tables were created, and the 120 whose names begin with OLD must not be listed.
    EXPECT_EQ(Menu("Run > all Tables").size(), kTables);

    Choose("Run > all Tables > t&120");
    Choose("Run > session Table");
    // Choosing a table whose window is already open must bring that window to the front, not open
    // a second one: two titles remain, and the main window shows t&120 again.
    Choose("Run > all Tables > t&120");
    EXPECT_THAT(WindowTitles(), ElementsAre("t&120 table", "session table"));
    EXPECT_EQ(frame.windowTitle(), "Sorvane - t&120 table");
}

TEST_F(MenuCommandsTest, EachLanguageEntrySetsTheLanguageOfItsName) {
    ASSERT_EQ(Menu("Treatment > Language").size(), Languages().size());
    // The name in the menu and the name of the language file can differ, as with Ivrit and hebrew,
    // so each pair states both.
    const std::pair<std::string, std::string> cases[] = {
        {"Deutsch", "german"}, {"Türkçe", "turkish"},   {"Ivrit", "hebrew"},
        {"Cesky", "czech"},    {"Magyar", "hungarian"}, {"Bahasa Indonesia", "indonesian"}};
    for (const auto& [entry, file] : cases) {
        Choose("Treatment > Language > " + entry);
        EXPECT_EQ(GetLanguageInfo(app.GetLanguage())->fileName, file);
        EXPECT_TRUE(Entry("Treatment > Language > " + entry).isChecked());
        // English is not among the cases, so its entry must lose its mark each time: only one
        // language is checked.
        EXPECT_FALSE(Entry("Treatment > Language > English").isChecked());
    }
}

TEST_F(MenuCommandsTest, EveryToolRunsFromItsEntry) {
    // Some of the tools name their files by the working directory.
    const ScopeGuard goBack(
        [former = std::filesystem::current_path()] { std::filesystem::current_path(former); });
    // The guard above has already stored the former directory, so this change is undone however
    // the test ends. From here on, the bare file names below mean files in the test's folder.
    std::filesystem::current_path(folder.Path());
    folder.Write("S.xls", "S\t1\tglobals\tPeriod\t\nS\t1\tglobals\t1\t\n"
                          "S\t1\tsubjects\tPeriod\tSubject\t\nS\t1\tsubjects\t1\t1\t\n");
    folder.Write("S.sbj", "Subject\t1\n");
    folder.Write("keys", "K\n1\n");
    folder.Write("time", "T\t\n1\t1\tpc\t1\t2014\t3\t7\t10\t0\t6\ttriggercount\t5\n");
    folder.Write("none", "");
    // With no runs to do, the simulation only has to produce its output file. The file none is
    // empty and stands in for the initial tables and for each of the four programs.
    folder.Write("sim",
                 "Name n\nNumRuns 0\nNumPeriods 0\nOutFile sim.xls\nInitialTables none\n"
                 "PreSimulationProgram none\nPreRunProgram none\nPeriodProgram none\nPostRunProgram none\n");
    struct Case {
        const char* entry;
        std::vector<const char*> chosenFiles;
        const char* output;
        // Fills in the tool's dialog, if it has one.
        std::function<void(QDialog&)> fillIn = {};
    };
    // The order matters: the second tool reads S_1_subjects.xls, which the first one writes. The
    // other tools read files written above.
    const Case cases[] = {
        {"Tools > Separate Tables...", {"S.xls"}, "S_1_subjects.xls"},
        {"Tools > Join *.sbj file...", {"S_1_subjects.xls"}, "S_1_subjects_sbj.xls"},
        {"Tools > Join Files...",
         {"keys", "keys", "joined"},
         "joined",
         [](QDialog& dialog) {
             Click(dialog, "Data File");
             Click(dialog, "Key File");
             Click(dialog, "Output file");
             // K is the heading of the only column in keys, which serves as both data file and key
             // file.
             for (QPlainTextEdit* variables : dialog.findChildren<QPlainTextEdit*>()) {
                 variables->setPlainText("K");
             }
         }},
        {"Tools > Append Files...",
         {"keys", "appended"},
         "appended",
         [](QDialog& dialog) {
             Click(dialog, "Add");
             Click(dialog, "Output file");
         }},
        {"Tools > Transpose *.sbj File", {"S.sbj"}, "S_trans.xls"},
        {"Tools > Split Files...", {"S.xls"}, "S_1_1.xls"},
        {"Tools > Expand Timefile...",
         {"S.xls"},
         "S_1_1_xtime.xls",
         [](QDialog& dialog) { Type(dialog, "time\t\t\t \t1\t1"); }},
        {"Tools > Fix File...", {"S.xls"}, "S_.xls"},
        {"hidden > Do Simulation...", {"sim"}, "sim.xls"},
        {"hidden > Separate Simulation Tables...", {"S.xls"}, "S_subjects.xls"},
    };
    // What the Tools menu offers depends on the active window, and with a treatment the tools
    // below are there.
    Choose("File > New Treatment");
    for (const Case& tool : cases) {
        for (const char* file : tool.chosenFiles) {
            // The answers are laid up before the tool starts, in the order in which it will ask.
            // For Join Files that is data, keys and output, the order of the clicks in its fillIn.
            world.fileChooser.WillChoose(file);
        }
        // Made only for a tool with a dialog, and before Choose, which does not return while a
        // modal dialog is open. It ends with each round, so it cannot reach into the next tool's
        // dialog.
        std::optional<WhenDialogOpens> user;
        if (tool.fillIn) {
            user.emplace([&](QDialog& dialog) {
                tool.fillIn(dialog);
                Click(dialog, "OK");
            });
        }
        Choose(tool.entry);
        EXPECT_TRUE(folder.Has(tool.output)) << tool.entry << ": " << testing::PrintToString(TakeMessages());
    }
}

TEST_F(MenuCommandsTest, TheHiddenMenuPopsUpOnItsKeys) {
    PressKeys(QKeySequence("Ctrl+Shift+H"));
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().front()->text(), "Discard a client");
}

TEST_F(MenuCommandsTest, HelpOpensTheManualOrSaysWhereItIs) {
    PressKeys(Qt::Key_F1);
    ASSERT_EQ(world.processes.started.size(), 1U);
    // Compares the files and not the spelling of their paths, so another way of writing the same
    // path also passes.
    EXPECT_TRUE(std::filesystem::equivalent(world.processes.started[0].words.back(),
                                            SourceFolder() / "docs/index.html"));

    // Now the browser cannot even be started, so the user must be told the path instead.
    world.processes.succeeds = false;
    Choose("? > Using Help");
    EXPECT_THAT(TakeMessages(), ElementsAre(testing::HasSubstr("docs/index.html")));
}

// An installed program opens the manual installed beside it, one in its build folder (however deep) that of
// its source, and no program a manual that merely lies in a folder above it.
TEST(FindManualTest, TakesTheInstalledManualFirstAndThenThatOfTheSourceOfItsBuild) {
    const TempFolder folder;
    // The installed place is relative to the folder of the program: from usr/bin it leads to
    // usr/share/doc/sorvane/index.html.
    const ManualPlaces places{.installed = "../share/doc/sorvane/index.html",
                              .buildFolder = folder / "home/build",
                              .source = folder.Write("src/docs/index.html", "")};
    const auto installed = folder.Write("usr/share/doc/sorvane/index.html", "");
    // A decoy in a folder above the build folder. The cases home/bin and home/build-two/bin would
    // find it if the search climbed upwards.
    folder.Write("home/docs/index.html", "");
    const auto installedInBuild = folder.Write("home/build/inst/share/doc/sorvane/index.html", "");

    // The folder home/build-two begins with the same letters as the build folder but does not lie
    // in it, so comparing the paths as plain text would give a wrong match. In home/build/inst
    // both manuals could apply, and the installed one wins.
    const struct {
        std::filesystem::path program;
        std::optional<std::filesystem::path> manual;
    } cases[] = {
        {folder / "usr/bin", installed},
        {folder / "home/build/bin", places.source},
        {folder / "home/build/tests/bin", places.source},
        {folder / "home/build/a/b/c/d/bin", places.source},
        {folder / "home/build/inst/bin", installedInBuild},
        {folder / "home/bin", std::nullopt},
        {folder / "home/build-two/bin", std::nullopt},
        {folder / "opt/bin", std::nullopt},
    };
    for (const auto& [program, manual] : cases) {
        EXPECT_EQ(FindManual(program, places), manual) << program;
    }
    // Lying in the build folder is not enough: the manual of the source must exist as well.
    std::filesystem::remove(places.source);
    EXPECT_EQ(FindManual(folder / "home/build/bin", places), std::nullopt);
}

// A program whose checkout has moved, with its build folder inside, finds no manual, and says where it
// looked.
class ManualMessage : public AppTest {};

TEST_F(ManualMessage, NamesEveryPlaceLookedAt) {
    // These paths need not exist, because only the wording of the message is tested.
    const ManualPlaces places{.installed = "../share/doc/sorvane/index.html",
                              .buildFolder = "/home/ann/sorvane/build",
                              .source = "/home/ann/sorvane/docs/index.html"};
    // The message shows the installed place with its ".." resolved: build/bin and ../share give
    // build/share.
    EXPECT_EQ(ManualMissingMessage("/home/ann/sorvane/build/bin", places),
              "The manual is not installed. Sorvane looked for \"/home/ann/sorvane/build/share/doc/sorvane/"
              "index.html\" and for the manual of the checkout that it was built from, "
              "\"/home/ann/sorvane/docs/index.html\".");
    // The program now lies outside the recorded build folder, so the message must say why the
    // manual of the source was not considered, instead of claiming that it was looked for.
    EXPECT_EQ(ManualMissingMessage("/home/ann/moved/build/bin", places),
              "The manual is not installed. Sorvane looked for \"/home/ann/moved/build/share/doc/sorvane/"
              "index.html\". The manual of the checkout that it was built from, "
              "\"/home/ann/sorvane/docs/index.html\", is opened only while the program lies in the build "
              "folder \"/home/ann/sorvane/build\", and this one lies in \"/home/ann/moved/build/bin\".");
}

}  // namespace
}  // namespace murvel::test
