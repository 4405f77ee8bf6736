/*
 * Writes the texts of one session table to a file the user chooses. Saving and exporting share
 * Write and differ in two ways: an export is transposed, and only saving remembers its path for
 * the next Save.
 */
#include "server/tables/table_document.h"

#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"
#include "foundation/io/text_stream.h"
#include "server/tables/session_tables.h"

namespace murvel {

// m_texts is looked up by m_name, so m_name must be declared before it in the class.
CTableDataDoc::CTableDataDoc(SessionTables& tables, std::string name)
    : m_name(std::move(name)), m_texts(tables.GetText(m_name)) {}

void CTableDataDoc::Save() {
    if (m_path.empty()) {
        SaveAs();
    } else {
        SaveTo(m_path);
    }
}

void CTableDataDoc::SaveAs() {
    // filename keeps only the last part if the table's name contains a separator.
    const std::filesystem::path proposal = m_path.empty() ? PathFromText(m_name + ".txt").filename() : m_path;
    if (const auto path =
            AskSaveFileName({.title = "Save As", .proposal = proposal, .defaultExtension = "txt"})) {
        SaveTo(*path);
    }
}

void CTableDataDoc::SaveTo(const std::filesystem::path& path) {
    try {
        Write(path, /*transposed=*/false);
        // Set only after a successful write, so a failed Save As leaves the earlier path in place.
        m_path = path;
    } catch (const FileError&) {
        ShowMessage("File could not be saved.");
    }
}

void CTableDataDoc::Export() const {
    const auto path =
        AskSaveFileName({.title = "Export Table", .proposal = "export.gst", .defaultExtension = "txt"});
    if (!path) {
        return;
    }
    try {
        Write(*path, /*transposed=*/true);
    } catch (const FileError& error) {
        ShowMessage(fmt::format("Could not export to \"{}\": {}", PathToText(*path), error.what()));
    }
}

void CTableDataDoc::Write(const std::filesystem::path& path, bool transposed) const {
    SafeFileWriter file(path);
    TextWriter text(file);
    m_texts.Write("", text, transposed);
    // Must stay last: a FileError thrown while writing skips it and reaches the caller, which
    // shows the message.
    file.Commit();
}

}  // namespace murvel
