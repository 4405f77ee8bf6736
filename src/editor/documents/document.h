// What treatments and questionnaires have in common while they are open: a file, a modified mark, a tree to
// edit, and the commands to save, export, check and start. A command reports its own failure.
//
// The tree is a mirror of the model. Edits change the mirror alone, and SyncViews writes it back before
// anything reads the model. The Workspace makes the documents and shares them with their windows.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/io/byte_stream.h"
#include "foundation/level_counter.h"

namespace murvel {

class TreeEditor;
class Workspace;

struct DocumentType {
    std::string_view name;
    // Without the dot.
    std::string_view extension;
    // For a file dialog.
    std::string_view filter;
};

inline constexpr DocumentType kTreatmentType{"Treatment", "smx", "Treatment (*.smx)"};
inline constexpr DocumentType kQuestionnaireType{"Questionnaire", "smy", "Questionnaire (*.smy)"};
inline constexpr std::string_view kAllFilesFilter = "All files (*)";

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;

    // The title or the modified mark may have changed, or a run has started or ended.
    virtual void OnStatusChanged() {}
    // The general parameters or the parameter table have changed, perhaps in size.
    virtual void OnParametersChanged() {}
};

class Document : public std::enable_shared_from_this<Document> {
public:
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    virtual ~Document() = default;

    Workspace& GetWorkspace() const { return m_workspace; }
    const DocumentType& GetType() const { return m_type; }
    virtual TreeEditor& GetTree() = 0;

    // Empty until the document has a file.
    const std::filesystem::path& GetPath() const { return m_path; }
    // In UTF-8: the file's name, or one like "Untitled Treatment 1".
    const std::string& GetTitle() const { return m_title; }

    bool IsModified() const { return m_modified; }
    // Every change must come through here.
    virtual void SetModifiedFlag();

    // While it runs, its tree refuses every change and it cannot be closed.
    virtual bool IsRunning() const = 0;

    // Writes the tree back into the model, if it has changed. Never does so under a run.
    virtual void SyncViews() = 0;

    // Shows the first fault, and leaves the place of its node in `path`.
    virtual bool Check(CLevelCounter& path) = 0;

    // An observer must be removed before it is destroyed.
    void AddObserver(DocumentObserver& observer) { m_observers.push_back(&observer); }
    void RemoveObserver(DocumentObserver& observer) { std::erase(m_observers, &observer); }

    // Commands

    // False when it failed or was cancelled. Save asks for a name if there is none yet.
    bool Save();
    bool SaveAs();
    void ExportText();
    // Selects the node that fails.
    bool OnCheck();
    // Checks and starts, unless a treatment is running.
    void OnStart();
    // Starts without any test of its own. The session may still refuse.
    virtual void Start() = 0;

protected:
    Document(Workspace& workspace, const DocumentType& type) : m_workspace(workspace), m_type(type) {}

    // Saves without changing the document's name or mark. Throws StreamError.
    void SaveCopy(const std::filesystem::path& path);
    void Notify(void (DocumentObserver::*call)());
    // Runs `post`, which posts the start. Until the start's turn has come and gone, the document counts as
    // running, so that what was checked and copied is what starts.
    void PostStart(const std::function<void()>& post);
    bool IsStartPending() const { return m_startPending; }

private:
    friend class Workspace;

    // The bytes of the file and of the text export. The model is up to date.
    virtual void Write(ByteSink& sink) = 0;
    virtual std::string MakeExportText() const = 0;

    bool SaveTo(const std::filesystem::path& path);
    void SetPath(const std::filesystem::path& path);

    Workspace& m_workspace;
    const DocumentType& m_type;
    std::filesystem::path m_path;
    std::string m_title;
    bool m_modified = false;
    bool m_startPending = false;
    std::vector<DocumentObserver*> m_observers;
};

}  // namespace murvel
