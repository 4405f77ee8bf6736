// The windows inside the main window. Each shows one view, and destroys it the moment that it closes.
#pragma once

#include <memory>

#include <QMdiSubWindow>

#include "editor/documents/workspace.h"

namespace murvel {

class QIVYUMDIChildWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    // Takes the view.
    QIVYUMDIChildWindow(QWidget* view, const QIcon& icon);

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Its title follows the document's. With its last window the document closes, if it may.
class DocumentWindow final : public QIVYUMDIChildWindow, private DocumentObserver {
    Q_OBJECT

public:
    DocumentWindow(std::shared_ptr<Document> document, WindowKind kind, QWidget* view);
    ~DocumentWindow() override;

    const std::shared_ptr<Document>& GetDocument() const { return m_document; }
    WindowKind GetKind() const { return m_kind; }
    // For the View menu.
    QString Caption() const;

    // For a document that has been closed already.
    void CloseWithoutAsking();

private:
    void OnStatusChanged() override;
    void closeEvent(QCloseEvent* event) override;
    bool IsLastOfDocument() const;

    std::shared_ptr<Document> m_document;
    WindowKind m_kind;
    bool m_documentClosed = false;
};

}  // namespace murvel
