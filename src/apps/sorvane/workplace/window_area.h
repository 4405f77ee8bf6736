// The inside of the main window. It opens the windows of the documents and of the session, each at most once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QMdiArea>

#include "apps/sorvane/workplace/child_window.h"
#include "editor/documents/workspace.h"

namespace murvel {

class RecentFiles;
class Session;

class WindowArea final : public QMdiArea, public DocumentWindows {
    Q_OBJECT

public:
    WindowArea(Session& session, RecentFiles& recentFiles, QWidget* parent);

    // A window that is open already is restored and brought to the front.
    void OpenClientsTable();
    void OpenTableWindow(const std::string& table);
    void BringToFront(QMdiSubWindow& window);

    // Null when it has no such window.
    DocumentWindow* FindWindow(const Document& document, WindowKind kind) const;

    // These are null when the active window shows something else, or there is none. A window stays the active
    // one while a dialog is open or another program is in front.
    std::shared_ptr<Document> ActiveDocument() const;
    template <class View = QWidget>
    View* ActiveView() const {
        const QMdiSubWindow* window = currentSubWindow();
        return window != nullptr ? dynamic_cast<View*>(window->widget()) : nullptr;
    }

    void ShowWindow(const std::shared_ptr<Document>& document, WindowKind kind) override;
    void CloseWindows(Document& document) override;
    SaveChoice AskToSave(const Document& document) override;
    void AddRecentFile(const std::filesystem::path& path) override;

Q_SIGNALS:
    // Another window may be active now, or have another title.
    void ActiveWindowChanged();

private:
    void Open(QIVYUMDIChildWindow* window, QSize size);
    void OpenSessionWindow(QWidget* view, const QString& title, const QString& icon);

    Session& m_session;
    RecentFiles& m_recentFiles;
};

}  // namespace murvel
