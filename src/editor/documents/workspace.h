// The editors' part of the application: the open documents, the commands that open and close them, and what
// all of them share. A command reports its own failure.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "editor/documents/clipboard.h"
#include "editor/documents/questionnaire_document.h"
#include "editor/documents/treatment_document.h"
#include "editor/trees/node_dialogs.h"
#include "editor/trees/tree_search.h"
#include "server/window_refresh.h"

namespace murvel {

class Session;

// Every document has a tree; only a treatment has a parameter table.
enum class WindowKind { Tree, ParameterTable };

enum class SaveChoice { Save, Discard, Cancel };

// What the documents need of the main window.
class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;

    // Opens that window of the document, or restores it and brings it to the front.
    virtual void ShowWindow(const std::shared_ptr<Document>& document, WindowKind kind) = 0;
    // The document has been closed: whatever windows it still has must go, without a question.
    virtual void CloseWindows(Document& document) = 0;
    virtual SaveChoice AskToSave(const Document& document) = 0;
    // A document has been opened from that file, or saved to it.
    virtual void AddRecentFile(const std::filesystem::path& path) = 0;
};

class Workspace final : private SessionObserver {
public:
    // All three must outlive the workspace, and the workspace the windows of its documents.
    Workspace(Session& session, NodeDialogs& dialogs, DocumentWindows& windows);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    ~Workspace() override;

    Session& GetSession() const { return m_session; }
    NodeDialogs& GetDialogs() const { return m_dialogs; }
    DocumentWindows& GetWindows() const { return m_windows; }
    Clipboard& GetClipboard() { return m_clipboard; }
    CFindInfo& GetFindInfo() { return m_findInfo; }

    // In the order of opening.
    const std::vector<std::shared_ptr<Document>>& GetDocuments() const { return m_documents; }

    // Each of these shows the document's tree. Null stands for a failure or a cancelled dialog.

    std::shared_ptr<CPGXServerDoc> NewTreatment();
    std::shared_ptr<QIVQuesterDoc> NewQuestionnaire();
    // A file that ends in ".smy" is read as a questionnaire, any other as a treatment, and when that fails as
    // the other kind. One that is open is not opened again.
    std::shared_ptr<Document> Open(const std::filesystem::path& path);
    // Null when no open document has that file.
    std::shared_ptr<Document> FindOpen(const std::filesystem::path& path) const;
    // These two ask for the file.
    std::shared_ptr<Document> OnOpen();
    std::shared_ptr<Document> OnImport();

    // For File > Close and for a document's last window; any other window may simply go. Refuses silently
    // while the document runs, and offers to save its changes. Whether it was closed.
    bool Close(Document& document);

    // Before the program ends: offers to save each modified document. False when the user backs out.
    bool SaveAllModified();

private:
    void OnRunChanged() override;

    template <class Kind, class Content>
    std::shared_ptr<Kind> Add(Content content, const std::filesystem::path& path = {});
    std::shared_ptr<Document> Load(const std::filesystem::path& path, bool asQuestionnaire);
    bool SaveModified(Document& document);

    Session& m_session;
    NodeDialogs& m_dialogs;
    DocumentWindows& m_windows;
    Clipboard m_clipboard;
    CFindInfo m_findInfo;
    std::vector<std::shared_ptr<Document>> m_documents;
    int m_untitledTreatments = 0;
    int m_untitledQuestionnaires = 0;
};

}  // namespace murvel
