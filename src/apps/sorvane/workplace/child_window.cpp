/*
 * Keeps a document and the windows that show it in step. A window deletes its view as soon as a
 * close is accepted, while Qt deletes the window itself later. A document window observes its
 * document from construction to destruction and rewrites its title on a status change. Closing the
 * last window of a document asks the workspace, which may refuse.
 */
#include "apps/sorvane/workplace/child_window.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QMdiArea>

#include "apps/sorvane/workplace/icons.h"

namespace murvel {
namespace {

bool IsTreatment(const Document& document) {
    return document.GetType().extension == kTreatmentType.extension;
}

}  // namespace

QIVYUMDIChildWindow::QIVYUMDIChildWindow(QWidget* view, const QIcon& icon) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowIcon(icon);
}

void QIVYUMDIChildWindow::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) {
        // WA_DeleteOnClose defers the window's own deletion, so the view goes here, before Closed
        // is emitted.
        delete widget();
        Q_EMIT Closed();
    }
}

DocumentWindow::DocumentWindow(std::shared_ptr<Document> document, WindowKind kind, QWidget* view)
    : QIVYUMDIChildWindow(view, WorkplaceIcon(IsTreatment(*document) ? "treatment" : "questionnaire")),
      m_document(std::move(document)),
      m_kind(kind) {
    m_document->AddObserver(*this);
    OnStatusChanged();
}

DocumentWindow::~DocumentWindow() {
    m_document->RemoveObserver(*this);
}

QString DocumentWindow::Caption() const {
    QString title = QString::fromStdString(m_document->GetTitle());
    if (!IsTreatment(*m_document)) {
        return title;
    }
    return title + (m_kind == WindowKind::Tree ? "/Tree" : "/Table");
}

void DocumentWindow::CloseWithoutAsking() {
    // Set before close(), which runs closeEvent at once; the flag makes it skip the workspace.
    m_documentClosed = true;
    close();
}

void DocumentWindow::OnStatusChanged() {
    // A tree's title omits the suffix: a treatment "A" gives "A" and "A/Table", but "A/Tree" in
    // Caption().
    const QString title =
        m_kind == WindowKind::Tree ? QString::fromStdString(m_document->GetTitle()) : Caption();
    setWindowTitle(m_document->IsModified() ? title + " *" : title);
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    if (m_documentClosed || !IsLastOfDocument() || m_document->GetWorkspace().Close(*m_document)) {
        QIVYUMDIChildWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

bool DocumentWindow::IsLastOfDocument() const {
    return std::ranges::none_of(mdiArea()->subWindowList(), [this](const QMdiSubWindow* window) {
        const auto* other = qobject_cast<const DocumentWindow*>(window);
        return other != nullptr && other != this && other->m_document == m_document;
    });
}

}  // namespace murvel
