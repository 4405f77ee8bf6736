// Sorvane's main window: the documents' and the session's windows under one menu.
#pragma once

#include <memory>

#include <QMainWindow>

#include "apps/sorvane/workplace/recent_files.h"
#include "apps/sorvane/workplace/window_area.h"
#include "editor/documents/workspace.h"

namespace murvel {

class MainMenus;

class CMainFrame final : public QMainWindow {
    Q_OBJECT

public:
    // All three must outlive the window.
    CMainFrame(Session& session, NodeDialogs& editDialogs, QSettings& profile);
    // Deletes the menus and the window area by hand, before the members they use.
    ~CMainFrame() override;

    // Taken from the workspace, so it is usable only once that member is built.
    Session& GetSession() const { return m_workspace.GetSession(); }
    Workspace& GetWorkspace() { return m_workspace; }
    WindowArea& Windows() const { return *m_windows; }
    RecentFiles& GetRecentFiles() { return m_recentFiles; }

private:
    void UpdateTitle();

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    RecentFiles m_recentFiles;
    // Declared between its neighbours on purpose: it is built with the recent files, and the
    // workspace is built with it. It becomes null during destruction, which changeEvent checks
    // for.
    WindowArea* m_windows;
    Workspace m_workspace;
    std::unique_ptr<MainMenus> m_menus;
};

}  // namespace murvel
