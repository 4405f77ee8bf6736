#include "server/files/session_files.h"

#include <vector>

#include <fmt/format.h>

#include "foundation/app/app.h"
#include "foundation/io/paths.h"
#include "foundation/text/cell_text.h"
#include "foundation/text/standard_names.h"
#include "messaging/events/session_events.h"
#include "model/treatment/background.h"
#include "server/session.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

void WriteTimeHeader(TextWriter& file, const fs::path& /*path*/) {
    file.WriteLine(
        "TreatmentNumber\tSubject\tClientName\tPeriod\tYear\tMonth\tDay\tHour\tMin\tSec\tEvent\tParameters");
}

// A text without line breaks, the usual case, goes out as it is. A long time log is written on the GUI thread
// while the other subjects' answers wait, and two copies of each piece, in blocks that the heap takes from
// the system and gives back again each time, cost about twice the write itself.
void WriteWithoutLineBreaks(TextWriter& file, std::string_view text) {
    if (text.find('\r') == std::string_view::npos && text.find('\n') == std::string_view::npos) {
        file.Write(text);
    } else {
        file.Write(BlankOutLineBreaks(text));
    }
}

void WriteSubjectsHeader(TextWriter& file, const fs::path& path, std::span<const CPlayer> players) {
    std::string numbers = "Subject";
    std::string names = "client";
    for (const CPlayer& player : players) {
        numbers += fmt::format("\t{}", player.GetIndex() + 1);
        names += "\t" + player.GetName();
    }
    file.WriteLine(PathToText(path));
    file.WriteLine(numbers);
    file.WriteLine(names);
}

// The declared tables that outlive a period, then those that earlier treatments have left.
std::vector<std::string> TablesToSave(const CPGXGenParam& background, SessionTables& tables) {
    std::vector<std::string> names;
    for (const QIVDatabaseInfo& declaration : background.tables) {
        if (declaration.lifetime != TableLifetime::Period &&
            tables.GetDatabase().FindTable(declaration.name)) {
            names.push_back(declaration.name);
        }
    }
    for (const std::string& name : tables.GetTableNames()) {
        if (background.FindTable(name) == nullptr) {
            names.push_back(name);
        }
    }
    return names;
}

// A copy of the database file that is about to be replaced, so that a reload always finds one whole. It is
// taken before the new file is put in place and put in place after it: wherever the program is killed,
// "@db.txt" is whole and "@prevdb.txt" an older version. Without an earlier file, or without room for the
// copy, the one before stays.
std::unique_ptr<SafeFileWriter> CopyDatabaseFile(const SessionSettings& settings) {
    try {
        return WriteCopyOfFile(settings.DatabasePath(), settings.tempDir / kPreviousDatabaseFileName);
    } catch (const FileError&) {
        return nullptr;
    }
}

void KeepPreviousDatabaseFile(SafeFileWriter* copy) {
    try {
        if (copy != nullptr) {
            copy->Commit();
        }
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): see above
    }
}

}  // namespace

SessionFiles::SessionFiles(QIVApp& app, Session& session, const SessionSettings& settings)
    : m_session(session),
      m_sessionName(app.FromUtf8Lossy(settings.sessionName)),
      m_tablesFile(settings.TablesPath(), "xls"),
      m_timeFile(settings.TimePath(), "xls", WriteTimeHeader),
      m_subjectsFile(settings.SubjectsPath(), "txt",
                     [&session](TextWriter& file, const fs::path& path) {
                         WriteSubjectsHeader(file, path, session.Clients().Players());
                     }),
      m_addressFile(settings.AddressPath(), "adr"),
      m_paymentFile(settings.PaymentPath(), "pay"),
      m_databaseFileWarning(app) {}

void SessionFiles::WriteTableFile(std::string_view table) {
    m_session.Tables().CopyTableText(table);
    if (m_session.Tables().GetText(table).IsEmpty()) {
        return;
    }
    if (m_tablesFile.OpenPath().empty()) {
        OpenTablesFile();
    }
    m_tablesFile.Append([&](TextWriter& file, const fs::path&) { WriteTableText(file, table); });
}

// The database file that was written before names no tables file yet. Were the program killed after the first
// period's tables and before the next database file, a reload would know nothing of that period. So that file
// learns the name first, and keeps the tables that it holds.
void SessionFiles::OpenTablesFile() {
    m_tablesFile.Open();
    m_tablesFile.Sync();
    const fs::path tablesPath = m_tablesFile.OpenPath();
    NativeFile::SyncFolder(tablesPath.has_parent_path() ? tablesPath.parent_path() : ".");
    if (!m_databaseFileWritten) {
        return;
    }
    const fs::path path = m_session.Settings().DatabasePath();
    try {
        const std::string saved = ReadWholeFile(path);
        const std::size_t lineEnd = saved.find('\n');
        SafeFileWriter file(path);
        TextWriter(file).WriteLine(PathToUtf8(tablesPath));
        file.Write(lineEnd == std::string::npos ? std::string_view()
                                                : std::string_view(saved).substr(lineEnd + 1));
        file.Commit();
    } catch (const FileError& error) {
        m_databaseFileWarning.Show(path, error, "After a crash the latest tables could not be reloaded.");
    }
}

void SessionFiles::WriteAndClearCells(std::string_view table) {
    WriteTableFile(table);
    m_session.Tables().ClearTableCells(table);
}

void SessionFiles::WriteAndClearTable(std::string_view table) {
    WriteTableFile(table);
    m_session.Tables().ClearTableData(table);
}

void SessionFiles::WriteAndDashTable(std::string_view table) {
    WriteTableFile(table);
    m_session.Tables().DashTableCells(table);
}

void SessionFiles::WriteTableText(TextWriter& file, std::string_view table) {
    const std::string prefix =
        fmt::format("{}\t{}\t{}", m_sessionName, m_session.Runs().GetTreatmentNumber(), table);
    m_session.Tables().GetText(table).Write(prefix, file);
}

void SessionFiles::WriteDatabaseFile(const CPGXGenParam& background) {
    const fs::path path = m_session.Settings().DatabasePath();
    // A reload takes the subjects' profits from the tables file.
    m_tablesFile.Sync();
    try {
        SafeFileWriter file(path);
        TextWriter text(file);
        text.WriteLine(PathToUtf8(m_tablesFile.OpenPath()));
        for (const std::string& table : TablesToSave(background, m_session.Tables())) {
            m_session.Tables().CopyTableText(table);
            WriteTableText(text, table);
        }
        const std::unique_ptr<SafeFileWriter> previous = CopyDatabaseFile(m_session.Settings());
        file.Commit();
        m_databaseFileWritten = true;
        KeepPreviousDatabaseFile(previous.get());
    } catch (const FileError& error) {
        m_databaseFileWarning.Show(path, error, "After a crash the latest tables could not be reloaded.");
    }
}

// The description goes out in pieces, so that a long one is not copied whole on its way.
void SessionFiles::WriteTimeFileRow(const CGESMTimeLog& entry) {
    constexpr std::size_t kPieceBytes = 64 * 1024;
    const std::string subject = entry.source == kNoSubject ? "?" : std::to_string(entry.source + 1);
    const std::string head =
        fmt::format("{}\t{}\t{}\t", m_session.Runs().GetTreatmentNumber(), subject, entry.clientName);
    m_timeFile.Append([&](TextWriter& file, const fs::path&) {
        file.Write(head);
        const std::string_view description = entry.description;
        for (std::size_t start = 0; start < description.size(); start += kPieceBytes) {
            WriteWithoutLineBreaks(file, description.substr(start, kPieceBytes));
        }
        file.WriteLine();
    });
}

void SessionFiles::CreateSubjectsFile() {
    AppendToSubjectsFile({});
}

void SessionFiles::AppendToSubjectsFile(std::string_view lines) {
    m_subjectsFile.Append([lines](TextWriter& file, const fs::path&) { file.Write(lines); });
}

void SessionFiles::WriteAddressAndPaymentFiles(std::span<const PaymentColumn> extraColumns) {
    const std::span<const CPlayer> players = m_session.Clients().Players();
    m_addressFile.Rewrite(
        [&](TextWriter& file, const fs::path& path) { WriteAddressFile(file, path, players); });
    m_paymentFile.Rewrite([&](TextWriter& file, const fs::path& path) {
        WritePaymentFile(file, path, players, m_session.Database().CreateTable(strSession), extraColumns);
    });
    m_paymentFileWritten = true;
}

}  // namespace murvel
