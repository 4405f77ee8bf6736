/*
 * Opens and finds the subwindows of the main window's area. Each request to open first searches
 * the open windows and brings a match to the front; only without one is a view made, wrapped in a
 * child window and passed to Open. Open sizes, connects, shows and places it. Activation, closing
 * and title changes all end in ActiveWindowChanged, so a listener needs just that signal.
 */
#include "apps/sorvane/workplace/window_area.h"

#include <algorithm>

#include "apps/sorvane/workplace/icons.h"
#include "apps/sorvane/workplace/recent_files.h"
#include "editor/ui/document_commands.h"
#include "editor/ui/parameter_table/parameter_table_view.h"
#include "editor/ui/trees/tree_views.h"
#include "platform/qt_conversions.h"
#include "server/ui/connection_view.h"
#include "server/ui/table_data_view.h"

namespace murvel {
namespace {

// Leaves room for the session's windows beside it.
constexpr QSize kDocumentWindowSize{600, 720};

QWidget* NewDocumentView(const std::shared_ptr<Document>& document, WindowKind kind) {
    if (kind == WindowKind::ParameterTable) {
        return new CPGXTableView(std::dynamic_pointer_cast<CPGXServerDoc>(document));
    }
    return NewTreeView(document);
}

// Searches by the type of the view inside, then by the predicate. Returns the first match, or
// null.
template <class View, class Predicate>
QMdiSubWindow* FindWindowOfView(const QMdiArea& area, Predicate isWanted) {
    for (QMdiSubWindow* window : area.subWindowList()) {
        if (auto* view = qobject_cast<View*>(window->widget()); view != nullptr && isWanted(*view)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

WindowArea::WindowArea(Session& session, RecentFiles& recentFiles, QWidget* parent)
    : QMdiArea(parent), m_session(session), m_recentFiles(recentFiles) {
    setActivationOrder(ActivationHistoryOrder);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QMdiArea::subWindowActivated, this, &WindowArea::ActiveWindowChanged);
}

void WindowArea::OpenClientsTable() {
    // Any view of this type will do, so there is at most one clients' table.
    if (QMdiSubWindow* window = FindWindowOfView<CConnectionView>(*this, [](auto&) { return true; })) {
        BringToFront(*window);
    } else {
        OpenSessionWindow(new CConnectionView(m_session), "Clients' Table", "clients");
    }
}

void WindowArea::OpenTableWindow(const std::string& table) {
    // Table windows are told apart by the name of the table they show.
    const auto showsTable = [&table](CTableDataView& view) { return view.GetDocument().GetName() == table; };
    if (QMdiSubWindow* window = FindWindowOfView<CTableDataView>(*this, showsTable)) {
        BringToFront(*window);
    } else {
        OpenSessionWindow(new CTableDataView(m_session, table), ToQString(table) + " table", "table");
    }
}

void WindowArea::BringToFront(QMdiSubWindow& window) {
    // A minimized window would stay an icon if it were only activated.
    if (window.isMinimized()) {
        window.showNormal();
    }
    setActiveSubWindow(&window);
    window.raise();
    // The view inside takes the focus, so that keys reach it and not the frame around it.
    window.widget()->setFocus();
}

DocumentWindow* WindowArea::FindWindow(const Document& document, WindowKind kind) const {
    for (QMdiSubWindow* each : subWindowList()) {
        auto* window = qobject_cast<DocumentWindow*>(each);
        // Documents are compared by address: two documents with equal contents are still different
        // ones. Session windows fail the cast and are passed over.
        if (window != nullptr && window->GetDocument().get() == &document && window->GetKind() == kind) {
            return window;
        }
    }
    return nullptr;
}

std::shared_ptr<Document> WindowArea::ActiveDocument() const {
    const auto* window = qobject_cast<DocumentWindow*>(currentSubWindow());
    return window != nullptr ? window->GetDocument() : nullptr;
}

void WindowArea::ShowWindow(const std::shared_ptr<Document>& document, WindowKind kind) {
    if (DocumentWindow* window = FindWindow(*document, kind)) {
        BringToFront(*window);
    } else {
        // The window found is null on this branch, so the variable is used again for the new one.
        window = new DocumentWindow(document, kind, NewDocumentView(document, kind));
        Open(window, kDocumentWindowSize);
    }
}

void WindowArea::CloseWindows(Document& document) {
    // The parameter table goes before the tree, and a kind without a window is skipped.
    for (const WindowKind kind : {WindowKind::ParameterTable, WindowKind::Tree}) {
        if (DocumentWindow* window = FindWindow(document, kind)) {
            window->CloseWithoutAsking();
        }
    }
}

SaveChoice WindowArea::AskToSave(const Document& document) {
    return AskToSaveChanges(document);
}

void WindowArea::AddRecentFile(const std::filesystem::path& path) {
    m_recentFiles.Add(path);
}

void WindowArea::OpenSessionWindow(QWidget* view, const QString& title, const QString& icon) {
    auto* window = new QIVYUMDIChildWindow(view, WorkplaceIcon(icon));
    window->setWindowTitle(title);
    Open(window, window->sizeHint());
}

void WindowArea::Open(QIVYUMDIChildWindow* window, QSize size) {
    addSubWindow(window);
    // The wanted size is cut to what the area can show: 600 by 720 becomes 600 by 500 in an area
    // of 1000 by 500.
    window->resize(size.boundedTo(maximumViewportSize()));
    connect(window, &QIVYUMDIChildWindow::Closed, this, &WindowArea::ActiveWindowChanged);
    // A new title activates no window, so subWindowActivated alone would not report it.
    connect(window, &QWidget::windowTitleChanged, this, &WindowArea::ActiveWindowChanged);
    // Once shown, the window is pulled back inside the viewport. In one 1000 wide, a window 600
    // wide at x = 500 moves to 400. The lower limit of 0 keeps the left and top edges in view when
    // the window is larger than the viewport.
    window->show();
    // Qt puts it beside or below the others even where it does not fit.
    window->move(std::min(window->x(), std::max(viewport()->width() - window->width(), 0)),
                 std::min(window->y(), std::max(viewport()->height() - window->height(), 0)));
    BringToFront(*window);
}

}  // namespace murvel
