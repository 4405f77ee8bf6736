/*
 * Builds the lists of entries that a MenuSection turns into actions: recent files, languages,
 * session tables and document windows. Each function reads the present state and returns plain
 * data, with closures that act only when the entry is chosen. These capture the frame or the
 * commands by reference, which must therefore outlive the entries, and paths and table names by
 * value.
 */
#include "apps/sorvane/workplace/menu_lists.h"

#include <array>

#include <QApplication>
#include <QDir>

#include "apps/sorvane/workplace/file_commands.h"
#include "apps/sorvane/workplace/main_frame.h"
#include "foundation/app/app.h"
#include "platform/qt_conversions.h"
#include "server/session.h"

namespace murvel {
namespace {

// Counted in average character widths of the frame's font, so the cut follows the width of the
// text and not its exact length.
constexpr int kRecentFileCharacters = 55;

// By language number.
// clang-format off
constexpr std::array kLanguageNames = {
    "English", "Deutsch", "Français", "Italiano", "Español", "Nederlands", "Russian", "Ukrainska", "Svenska",
    "Português (Portugal)", "Português (Brasil)", "Türkçe", "Català", "Polski", "Suomi", "Norsk (bokmål)",
    "Ny Norsk", "Nihongo", "Ivrit", "Arabo", "Quelm-Tüütsch", "Dansk", "Slovensky", "Cesky", "Chinese",
    "Greek", "Mongolian", "Magyar", "Vietnamese", "Melayu", "Bahasa Indonesia"};
// clang-format on

QString WithoutShortcutMarks(QString text) {
    // A single & in a file name or title would be taken as a key mark and vanish from the menu.
    return text.replace('&', "&&");
}

// The documents' bytes stay, but are read in another code page from now on.
void SetLanguage(WindowArea& windows, int language) {
    // The new language is set before the views are told, so that a view that asks for it while
    // handling the event gets the new one. sendEvent returns only after the event is handled,
    // which is why it may live on the stack.
    GetTheApp().SetLanguage(language);
    for (QMdiSubWindow* window : windows.subWindowList()) {
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(window->widget(), &change);
    }
}

}  // namespace

MenuEntries ListRecentFiles(CMainFrame& frame, FileCommands& commands) {
    const QFontMetrics metrics = frame.fontMetrics();
    MenuEntries entries;
    for (const QString& path : frame.GetRecentFiles().Paths()) {
        const QString shown = QDir::toNativeSeparators(path);
        // Cut on the left, because the end of the path holds the file's name. The prompt keeps the
        // whole path.
        const QString shortened =
            metrics.elidedText(shown, Qt::ElideLeft, kRecentFileCharacters * metrics.averageCharWidth());
        // The last digit is the entry's key.
        QString number = QString::number(entries.size() + 1);
        // Entry 3 becomes "&3" and entry 10 becomes "1&0", so ten entries have ten different keys.
        number.insert(number.size() - 1, '&');
        entries.push_back({number + ' ' + WithoutShortcutMarks(shortened), "Opens " + shown,
                           [&commands, path] { commands.OpenRecent(path); }});
    }
    // An entry without a run function is greyed, so an empty list still says what would stand
    // here.
    return entries.empty() ? MenuEntries{{"Recent File", {}, {}}} : entries;
}

MenuEntries ListLanguages(CMainFrame& frame) {
    MenuEntries entries;
    for (int language = 0; language < std::ssize(kLanguageNames); ++language) {
        entries.push_back({kLanguageNames[language],
                           "Sets the language of the built-in texts for the subjects",
                           [&frame, language] { SetLanguage(frame.Windows(), language); },
                           language == GetTheApp().GetLanguage()});
    }
    return entries;
}

MenuEntries ListTables(CMainFrame& frame) {
    MenuEntries entries;
    for (const std::string& table : frame.GetSession().Tables().GetTableNames()) {
        entries.push_back({ToCaption(table), "Shows this table of the session",
                           [&frame, table] { frame.Windows().OpenTableWindow(table); }});
    }
    return entries.empty() ? MenuEntries{{"(no tables yet)", {}, {}}} : entries;
}

MenuEntries ListWindows(CMainFrame& frame) {
    WindowArea& windows = frame.Windows();
    MenuEntries entries;
    for (const std::shared_ptr<Document>& document : frame.GetWorkspace().GetDocuments()) {
        for (const WindowKind kind : {WindowKind::Tree, WindowKind::ParameterTable}) {
            // A document may have either window, both or none. Its tree comes before its parameter
            // table.
            const QPointer<DocumentWindow> window = windows.FindWindow(*document, kind);
            if (window != nullptr) {
                entries.push_back({WithoutShortcutMarks(window->Caption()), "Brings this window to the front",
                                   [&windows, window] {
                                       // The window may have been closed since the menu was
                                       // filled; the QPointer is null then and the entry does
                                       // nothing.
                                       if (window != nullptr) {
                                           windows.BringToFront(*window);
                                       }
                                   },
                                   window == windows.currentSubWindow()});
            }
        }
    }
    return entries;
}

}  // namespace murvel
