#include "apps/sorvane/workplace/main_frame.h"

#include <utility>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include "apps/sorvane/workplace/main_menus.h"
#include "apps/sorvane/workplace/status_bar.h"
#include "platform/qt_conversions.h"
#include "server/session.h"

namespace murvel {
namespace {

constexpr QSize kWindowSize{1180, 780};
constexpr double kLargestShareOfScreen = 0.92;

QStringList LocalFilesOf(const QDropEvent& event) {
    QStringList files;
    for (const QUrl& url : event.mimeData()->urls()) {
        if (url.isLocalFile()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

// The action that the source proposes may be a move, after which it would delete its file.
void AcceptAsCopy(QDropEvent& event) {
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

}  // namespace

CMainFrame::CMainFrame(Session& session, NodeDialogs& editDialogs, QSettings& profile)
    : m_recentFiles(profile),
      m_windows(new WindowArea(session, m_recentFiles, this)),
      m_workspace(session, editDialogs, *m_windows) {
    setCentralWidget(m_windows);
    setStatusBar(new StatusBar(this));
    statusBar()->hide();
    setAcceptDrops(true);
    resize(kWindowSize.boundedTo(screen()->availableSize() * kLargestShareOfScreen));

    m_menus = std::make_unique<MainMenus>(*this);
    connect(m_windows, &WindowArea::ActiveWindowChanged, this, &CMainFrame::UpdateTitle);
    UpdateTitle();
}

// Qt would delete the windows only after the workspace that their documents refer to.
CMainFrame::~CMainFrame() {
    m_windows->disconnect();
    m_menus.reset();
    delete std::exchange(m_windows, nullptr);
}

void CMainFrame::UpdateTitle() {
    const QWidget* view = m_windows->ActiveView();
    setWindowTitle(view != nullptr ? "Sorvane - " + view->parentWidget()->windowTitle() : "Sorvane");
}

// Qt adds a maximised child's title to ours, which has it already.
void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && m_windows != nullptr) {
        UpdateTitle();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    event->setAccepted(GetSession().ConfirmQuit() && m_workspace.SaveAllModified());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFilesOf(*event).isEmpty()) {
        AcceptAsCopy(*event);
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    AcceptAsCopy(*event);
    // Later, so that a message does not hold up the program that the files came from.
    const auto open = [this, files = LocalFilesOf(*event)] {
        for (const QString& file : files) {
            m_workspace.Open(PathFromQString(file));
        }
    };
    QMetaObject::invokeMethod(this, open, Qt::QueuedConnection);
}

}  // namespace murvel
