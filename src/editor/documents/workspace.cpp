/*
 * Keeps the list of open documents and runs the commands that create, load, import and close them.
 * New, loaded and imported content passes through Add, which names the document, lists it and
 * shows its tree. Closing asks about unsaved changes first, then takes the document off the list
 * and removes its windows. The workspace also observes the session and passes changes of a run on
 * to the documents.
 */
#include "editor/documents/workspace.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "editor/documents/file_failure.h"
#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "server/session.h"

namespace murvel {
namespace {

constexpr std::string_view kOpenFailure = "Failed to open document.";

bool IsQuestionnaireFile(const std::filesystem::path& path) {
    return EqualsIgnoringCase(PathToUtf8(path.extension()), fmt::format(".{}", kQuestionnaireType.extension));
}

}  // namespace

Workspace::Workspace(Session& session, NodeDialogs& dialogs, DocumentWindows& windows)
    : m_session(session), m_dialogs(dialogs), m_windows(windows) {
    RegisterPlotQuestClasses();
    m_session.Windows().AddObserver(*this);
}

Workspace::~Workspace() {
    m_session.Windows().RemoveObserver(*this);
}

// An empty path means an untitled document. Each kind has its own counter, which never goes back,
// so the first two new treatments are "Untitled Treatment 1" and "Untitled Treatment 2" even if
// the first has been closed. The title is set before the window is shown.
template <class Kind, class Content>
std::shared_ptr<Kind> Workspace::Add(Content content, const std::filesystem::path& path) {
    const auto document = std::make_shared<Kind>(*this, std::move(content));
    if (path.empty()) {
        int& count = std::is_same_v<Kind, CPGXServerDoc> ? m_untitledTreatments : m_untitledQuestionnaires;
        document->m_title = fmt::format("Untitled {} {}", document->GetType().name, ++count);
    } else {
        document->SetPath(path);
    }
    m_documents.push_back(document);
    m_windows.ShowWindow(document, WindowKind::Tree);
    return document;
}

std::shared_ptr<CPGXServerDoc> Workspace::NewTreatment() {
    return Add<CPGXServerDoc>(TreatmentFile{std::make_unique<CPGXGameParam>(), {}});
}

std::shared_ptr<QIVQuesterDoc> Workspace::NewQuestionnaire() {
    return Add<QIVQuesterDoc>(QIVQuester());
}

std::shared_ptr<Document> Workspace::Open(const std::filesystem::path& path) {
    if (const auto document = FindOpen(path)) {
        m_windows.ShowWindow(document, WindowKind::Tree);
        return document;
    }
    // The name is only a hint, since Save As takes any. An empty file is a questionnaire only by its name.
    const bool questionnaireFirst = IsQuestionnaireFile(path);
    try {
        return Load(path, questionnaireFirst);
    } catch (const StreamError& error) {
        std::error_code unknown;
        // On an error file_size returns the largest possible number, so the size alone would let a
        // missing file through to the second attempt.
        if (std::filesystem::file_size(path, unknown) > 0 && !unknown) {
            try {
                return Load(path, !questionnaireFirst);
            } catch (const StreamError&) {  // NOLINT(bugprone-empty-catch): the first error is reported
            }
        }
        // Reports the error of the kind that the name suggested, even when the second attempt has
        // failed too.
        ReportFileFailure(kOpenFailure, path, error);
        return nullptr;
    }
}

std::shared_ptr<Document> Workspace::Load(const std::filesystem::path& path, bool asQuestionnaire) {
    if (asQuestionnaire) {
        // Loading finishes before Add is entered, so a file that cannot be read leaves no document
        // or window behind.
        return Add<QIVQuesterDoc>(LoadQuestionnaire(path), path);
    }
    return Add<CPGXServerDoc>(LoadTreatment(path), path);
}

std::shared_ptr<Document> Workspace::FindOpen(const std::filesystem::path& path) const {
    const auto found = std::ranges::find_if(m_documents, [&](const auto& document) {
        std::error_code missing;
        // Compares the files themselves and not the spelling, so a relative and an absolute path
        // to one file match. For an untitled document, whose path is empty, the call sets the
        // error code and returns false.
        return std::filesystem::equivalent(document->GetPath(), path, missing);
    });
    return found != m_documents.end() ? *found : nullptr;
}

std::shared_ptr<Document> Workspace::OnOpen() {
    const std::string filter = fmt::format("Sorvane documents (*.{} *.{});;{};;{};;{}",
                                           kTreatmentType.extension, kQuestionnaireType.extension,
                                           kTreatmentType.filter, kQuestionnaireType.filter, kAllFilesFilter);
    const auto path = AskOpenFileName({.title = "Open", .filter = filter});
    return path ? Open(*path) : nullptr;
}

std::shared_ptr<Document> Workspace::OnImport() {
    const auto path = AskOpenFileName({.title = "Import",
                                       .filter = fmt::format("Text (*.txt);;{}", kAllFilesFilter),
                                       .defaultExtension = "txt"});
    if (!path) {
        return nullptr;
    }
    ImportedDocument imported;
    try {
        imported = ImportDocumentText(ReadWholeFile(*path));
    } catch (const StreamError& error) {
        // Execution goes on with `imported` still empty, so no document is made and null is
        // returned.
        ReportFileFailure(kOpenFailure, *path, error);
    }
    std::shared_ptr<Document> document;
    if (imported.treatment) {
        document = Add<CPGXServerDoc>(TreatmentFile{std::move(imported.treatment), {}});
    } else if (imported.questionnaire) {
        document = Add<QIVQuesterDoc>(std::move(*imported.questionnaire));
    }
    if (document) {
        // Imported content has no document file yet, so it counts as modified and closing it
        // offers to save.
        document->SetModifiedFlag();
    }
    return document;
}

bool Workspace::Close(Document& document) {
    // Erasing the list entry may drop the last other reference, and CloseWindows still needs the
    // document.
    const auto closing = document.shared_from_this();
    // A start that was waiting may get its turn while the question is open.
    if (document.IsRunning() || !SaveModified(document) || document.IsRunning()) {
        return false;
    }
    // Off the list first, so that whatever CloseWindows sets off no longer finds it among the open
    // documents.
    std::erase(m_documents, closing);
    m_windows.CloseWindows(document);
    return true;
}

bool Workspace::SaveAllModified() {
    // A copy, because the list may change while a question is open. The first document that is
    // cancelled or cannot be saved ends the round, and the later ones are not asked about.
    const auto documents = m_documents;
    return std::ranges::all_of(documents, [this](const auto& document) { return SaveModified(*document); });
}

bool Workspace::SaveModified(Document& document) {
    // An unmodified document is treated as if the user had chosen to discard, which gives true
    // without a question. Cancel gives false, and so does a save that fails.
    const SaveChoice choice = document.IsModified() ? m_windows.AskToSave(document) : SaveChoice::Discard;
    return choice == SaveChoice::Save ? document.Save() : choice == SaveChoice::Discard;
}

void Workspace::OnRunChanged() {
    // The copy shares ownership, so a document that is closed by an observer stays valid until the
    // loop ends.
    for (const auto& document : std::vector(m_documents)) {
        document->Notify(&DocumentObserver::OnStatusChanged);
    }
}

}  // namespace murvel
