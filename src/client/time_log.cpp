/*
 * Keeps the time log as lines of TAB-separated fields. An entry is formatted first, and WriteLine
 * then puts the treatment, subject and client in front of it. Open must come before the other two
 * methods of the file, which otherwise return without effect. Each line is flushed at once, which
 * CopyTo needs because it reads the log back through its path.
 */
#include "client/time_log.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"
#include "foundation/io/file.h"
#include "foundation/io/paths.h"
#include "foundation/text/cell_text.h"

namespace murvel {
namespace {

// WriteLine fills the first three columns and FormatTimeLogEntry the other nine, so a change of
// columns has to touch all three places.
constexpr char kHeader[] =
    "TreatmentNumber\tSubject\tClientName\tPeriod\tYear\tMonth\tDay\tHour\tMin\tSec\tEvent\tParameters";

// The session's name comes from the network, and must not lead out of the folder.
std::filesystem::path FileNameOf(const AssignedIdentity& identity, std::string_view ending) {
    std::string name = GetTheApp().ToUtf8(identity.sessionName);
    // A name such as "../a" becomes ".._a", which is a single file name.
    const auto isSeparator = [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; };
    std::ranges::replace_if(name, isSeparator, '_');
    return PathFromUtf8(name.append(ending));
}

// In 64 bits, since the numbers come from the network.
std::string CountedFromOne(int index) {
    // The largest int plus one would overflow before it is turned into text.
    return std::to_string(std::int64_t{index} + 1);
}

}  // namespace

std::string FormatTimeLogEntry(std::optional<int> periodIndex, const CalendarTime& time,
                               std::string_view event, std::string_view detail) {
    // Seconds and milliseconds share one column, as in "07.045".
    return fmt::format("{}\t{:04}\t{:02}\t{:02}\t{:02}\t{:02}\t{:02}.{:03}\t{}\t{}",
                       periodIndex ? CountedFromOne(*periodIndex) : "x", time.year, time.month, time.day,
                       time.hour, time.minute, time.second, time.millisecond, event,
                       EscapeSeparators(detail));
}

void TimeLogFile::Open(const std::filesystem::path& folder, const AssignedIdentity& identity) {
    // Lets go of the file of an earlier Open first, since the new path may be the same.
    m_file.reset();
    const std::filesystem::path path = folder / FileNameOf(identity, "_time.xls");
    m_file = TryOpen<TextFileWriter>(path, WriteMode::Append);
    // Cancelling the dialog only brings it up again, so the code below can rely on an open file.
    // Only the first attempt asks for appending.
    while (!m_file) {
        if (const auto chosen = AskSaveFileName({.proposal = path, .defaultExtension = "xls"})) {
            m_file = TryOpen<TextFileWriter>(*chosen);
        }
    }
    m_file->WriteLine(kHeader);
    m_file->Flush();
}

void TimeLogFile::WriteLine(const AssignedIdentity& identity, std::string_view clientName,
                            std::string_view entry) {
    if (!m_file) {
        return;
    }
    // The entry goes in as it is, with its own TABs. Only the client's name is rid of separators
    // here.
    m_file->WriteLine(fmt::format("{}\t{}\t{}\t{}", identity.treatmentCounter,
                                  identity.subjectNumber < 0 ? "?" : CountedFromOne(identity.subjectNumber),
                                  BlankOutSeparators(clientName), entry));
    m_file->Flush();
}

void TimeLogFile::CopyTo(const std::filesystem::path& folder, const AssignedIdentity& identity) {
    if (!m_file) {
        return;
    }
    // For session "S1" and subject index 4 the name is "S1_5_time.xls".
    const std::filesystem::path target =
        folder / FileNameOf(identity, fmt::format("_{}_time.xls", CountedFromOne(identity.subjectNumber)));
    try {
        SaveWholeFile(target, ReadWholeFile(m_file->File().Path()));
    } catch (const FileError& error) {
        ShowMessage(fmt::format("Could not copy the time log to {}: {}", PathToText(target), error.what()));
    }
}

}  // namespace murvel
