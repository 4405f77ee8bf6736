/*
 * Carries out the commands that every open document shares. Saving, exporting and checking bring
 * the model up to date through SyncViews before they read it, and the derived document supplies
 * the bytes, the text and the check. Title, path, modified mark and pending start are the shared
 * state, and observers are told when they change. A start goes through OnStart, which checks, to
 * the derived Start, which calls PostStart to queue the run.
 */
#include "editor/documents/document.h"

#include <algorithm>

#include "editor/documents/file_failure.h"
#include "editor/documents/workspace.h"
#include "foundation/io/file.h"
#include "server/session.h"

namespace murvel {

void Document::SetModifiedFlag() {
    m_modified = true;
    Notify(&DocumentObserver::OnStatusChanged);
}

bool Document::Save() {
    return m_path.empty() ? SaveAs() : SaveTo(m_path);
}

bool Document::SaveAs() {
    // The dialog can let other commands through while it is open, so this reference keeps the
    // document alive until the function returns.
    const auto keepAlive = shared_from_this();
    const std::string extension(m_type.extension);
    const auto path =
        AskSaveFileName({.title = "Save As",
                         .proposal = m_path.empty() ? PathFromUtf8(m_title + "." + extension) : m_path,
                         .filter = fmt::format("{};;{}", m_type.filter, kAllFilesFilter),
                         .defaultExtension = extension});
    if (!path) {
        return false;
    }
    // Two documents with one file would overwrite each other's work.
    if (const auto other = m_workspace.FindOpen(*path); other != nullptr && other.get() != this) {
        ShowMessage(
            fmt::format("\"{}\" is open as another document. Close that one first, or choose another name.",
                        PathToText(path->filename())));
        return false;
    }
    return SaveTo(*path);
}

bool Document::SaveTo(const std::filesystem::path& path) {
    // The headline for a failure follows the progress: until the writer is open the name is
    // blamed, afterwards the saving.
    std::string_view failure = "Incorrect filename.";
    try {
        SafeFileWriter file(path);
        failure = "Failed to save document.";
        SyncViews();
        Write(file);
        file.Commit();
    } catch (const StreamError& error) {
        ReportFileFailure(failure, path, error);
        return false;
    }
    // What a run has kept from being written back is not in the file.
    m_modified = GetTree().IsAheadOfModel();
    // Comes after the mark has been settled, because it notifies observers, who may read title and
    // mark together.
    SetPath(path);
    return true;
}

void Document::SaveCopy(const std::filesystem::path& path) {
    SafeFileWriter file(path);
    SyncViews();
    Write(file);
    file.Commit();
}

void Document::SetPath(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    m_path = error ? path : absolute;
    m_title = PathToUtf8(m_path.filename());
    m_workspace.GetWindows().AddRecentFile(m_path);
    Notify(&DocumentObserver::OnStatusChanged);
}

void Document::ExportText() {
    const auto keepAlive = shared_from_this();
    const auto path =
        AskSaveFileName({.title = "Export", .proposal = "export.txt", .defaultExtension = "txt"});
    if (!path) {
        return;
    }
    SyncViews();
    try {
        SaveWholeFile(*path, MakeExportText());
    } catch (const StreamError& error) {
        ReportFileFailure("Failed to export document.", *path, error);
    }
}

bool Document::OnCheck() {
    const auto keepAlive = shared_from_this();
    CLevelCounter path;
    if (Check(path)) {
        return true;
    }
    GetTree().SelectByPath(path);
    return false;
}

void Document::OnStart() {
    const auto keepAlive = shared_from_this();
    Session& session = m_workspace.GetSession();
    // A current game does not block the next start once its subjects are all in the Ready state.
    if (session.Runs().GetCurrentGame() && !session.State().AllIn(SubjectState::Ready)) {
        ShowMessage("There is already a treatment or a questionnaire running.");
    } else if (OnCheck()) {
        Start();
    }
}

// The mark is set before `post` runs, so IsRunning already holds and SyncViews can no longer alter
// the model that was checked.
void Document::PostStart(const std::function<void()>& post) {
    m_startPending = true;
    Notify(&DocumentObserver::OnStatusChanged);
    post();
    // The start event is in the queue by now, or has been handled already.
    m_workspace.GetSession().Events().Perform([document = weak_from_this()] {
        if (const auto alive = document.lock()) {
            alive->m_startPending = false;
            alive->Notify(&DocumentObserver::OnStatusChanged);
        }
    });
}

// Walks over a copy of the list, and looks each observer up in the live list before calling it.
// One that was removed by an earlier call is skipped; one that was added meanwhile waits for the
// next notification.
void Document::Notify(void (DocumentObserver::*call)()) {
    // A call may remove any observer.
    for (DocumentObserver* observer : std::vector(m_observers)) {
        if (std::ranges::find(m_observers, observer) != m_observers.end()) {
            (observer->*call)();
        }
    }
}

}  // namespace murvel
