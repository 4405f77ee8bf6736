/*
 * Lets tests work the main window as a user would, by menu path or by keys. Menu paths rest on
 * AllMenus, which walks the menus afresh at each call, so that Entry, Choose and Menu see the
 * current state. Choose and PressKeys settle the session before they return, so a test can check
 * the outcome directly.
 */
#include "tests/apps/sorvane/support/test_workplace.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/qt_conversions.h"
#include "plotquest/text_format/document_text.h"
#include "server/ui/live_table_view.h"
#include "tests/support/patience.h"

namespace murvel::test {
namespace {

constexpr char kPathSeparator[] = " > ";

// Cuts the shortcut after the tab and drops key marks: "Save &As\tF12" gives "Save As". Since the
// mark takes the next character with it, "R&&D" keeps one ampersand.
std::string PlainText(const QAction& action) {
    static const QRegularExpression kKeyMark("&(.)");
    return action.text().section('\t', 0, 0).replace(kKeyMark, "\\1").toStdString();
}

// As opening does, this has the menu bring itself up to date.
void CollectMenus(QMenu& menu, const std::string& parent, std::map<std::string, QMenu*>& menus) {
    const std::string path = parent + PlainText(*menu.menuAction());
    Q_EMIT menu.aboutToShow();
    menus[path] = &menu;
    // Read only after the signal, because a menu may fill itself in response to it.
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = QMenu::menuInAction(action)) {
            CollectMenus(*submenu, path + kPathSeparator, menus);
        }
    }
}

std::map<std::string, QMenu*> AllMenus(CMainFrame& frame) {
    std::map<std::string, QMenu*> menus;
    for (QAction* action : frame.menuBar()->actions()) {
        // Each action on the bar must carry a menu, as the result is dereferenced unchecked.
        CollectMenus(*QMenu::menuInAction(action), "", menus);
    }
    for (QMenu* popUp : frame.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        CollectMenus(*popUp, "", menus);
    }
    return menus;
}

}  // namespace

std::filesystem::path SaveTreatmentText(const std::filesystem::path& path, std::string_view text) {
    // A text that does not import throws before anything is written.
    const ImportedDocument imported = ImportDocumentText(text);
    if (!imported.treatment) {
        throw std::runtime_error("The treatment's text is faulty.");
    }
    SaveTreatment(path, *imported.treatment);
    return path;
}

TestWorkplace::TestWorkplace(Wire wire)
    : TestSession(wire), profile(PathToQString(folder / "profile.ini"), QSettings::IniFormat) {
    frame.show();
}

std::map<std::string, QAction*> TestWorkplace::MenuEntries() {
    std::map<std::string, QAction*> entries;
    for (const auto& [path, menu] : AllMenus(frame)) {
        for (QAction* action : menu->actions()) {
            // An action that opens a submenu is left out here; its contents come under the
            // submenu's own path.
            if (action->isVisible() && !action->isSeparator() && QMenu::menuInAction(action) == nullptr) {
                entries[path + kPathSeparator + PlainText(*action)] = action;
            }
        }
    }
    return entries;
}

std::vector<std::string> TestWorkplace::Menu(const std::string& path) {
    std::vector<std::string> texts;
    // An unknown path throws std::out_of_range. Unlike MenuEntries, this lists submenus by their
    // titles.
    for (const QAction* action : AllMenus(frame).at(path)->actions()) {
        if (action->isVisible()) {
            texts.push_back(action->isSeparator() ? "-" : PlainText(*action));
        }
    }
    return texts;
}

QAction& TestWorkplace::Entry(const std::string& path) {
    const std::map<std::string, QAction*> entries = MenuEntries();
    if (!entries.contains(path)) {
        throw std::runtime_error("No menu entry " + path);
    }
    // The map ends here, but it holds only pointers; the action itself lives on.
    return *entries.at(path);
}

void TestWorkplace::Choose(const std::string& path) {
    QAction& entry = Entry(path);
    EXPECT_TRUE(entry.isEnabled()) << path;
    entry.trigger();
    Settle();
}

void TestWorkplace::PressKeys(const QKeySequence& keys) {
    frame.activateWindow();
    // A failed assertion leaves only this function, so the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame, kGuiPatienceMs));
    QTest::keySequence(frame.windowHandle(), keys);
    Settle();
}

std::shared_ptr<Document> TestWorkplace::OpenBidding() {
    return frame.GetWorkspace().Open(SaveTreatmentText(folder / "bids.smx", kBiddingTreatment));
}

void TestWorkplace::LetWindowsRefresh() {
    world.loop.Advance(LiveTableView::kRestTime);
}

std::vector<std::string> TestWorkplace::WindowTitles() const {
    std::vector<std::string> titles;
    // The default order is that of creation, so activating a window does not move its title.
    for (const QMdiSubWindow* window : frame.Windows().subWindowList()) {
        titles.push_back(window->windowTitle().toStdString());
    }
    return titles;
}

}  // namespace murvel::test
