// The text files that a session leaves: tables, times, subjects, addresses and payments, and the database
// file from which a later session can go on. An operation may open dialogs, but it does not fail.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "server/files/data_file.h"
#include "server/files/payment_file.h"
#include "server/files/write_warning.h"

namespace murvel {

class CGESMTimeLog;
class CPGXGenParam;
class Session;
struct SessionSettings;

class SessionFiles {
public:
    SessionFiles(QIVApp& app, Session& session, const SessionSettings& settings);

    // As the files and the clients get it, whatever language is chosen later.
    const std::string& GetSessionName() const { return m_sessionName; }

    // The tables file

    // Appends the table as it is in the database now, unless it is empty.
    void WriteTableFile(std::string_view table);
    // The same, after which its window loses its rows, loses everything, or shows dashes.
    void WriteAndClearCells(std::string_view table);
    void WriteAndClearTable(std::string_view table);
    void WriteAndDashTable(std::string_view table);
    // Makes an earlier session's tables file this one's, if it can be opened.
    void ContinueTablesFile(const std::filesystem::path& path) { m_tablesFile.ContinueIn(path); }

    // Saves the tables that outlive a period. Call it after the period's tables have been written. The file
    // is replaced in one step; the first failure is reported, and the session goes on.
    void WriteDatabaseFile(const CPGXGenParam& background);

    void WriteTimeFileRow(const CGESMTimeLog& entry);

    // The subjects file: its head when the session starts, then whole lines that end with "\n".
    void CreateSubjectsFile();
    void AppendToSubjectsFile(std::string_view lines);

    // Writes both files afresh.
    void WriteAddressAndPaymentFiles(std::span<const PaymentColumn> extraColumns);
    // Whether that has happened since the last treatment started.
    bool IsPaymentFileWritten() const { return m_paymentFileWritten; }
    void NotePaymentsOutdated() { m_paymentFileWritten = false; }

private:
    void OpenTablesFile();
    void WriteTableText(TextWriter& file, std::string_view table);

    Session& m_session;
    std::string m_sessionName;
    DataFile m_tablesFile;
    DataFile m_timeFile;
    DataFile m_subjectsFile;
    DataFile m_addressFile;
    DataFile m_paymentFile;
    bool m_paymentFileWritten = false;
    // By this session, so that what it holds is this session's.
    bool m_databaseFileWritten = false;
    WriteWarning m_databaseFileWarning;
};

}  // namespace murvel
