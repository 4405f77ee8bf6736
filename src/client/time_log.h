// The entries of the time log, and the file that takes them when they are not sent to Sorvane.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/app/outside_world.h"
#include "foundation/io/text_stream.h"

namespace murvel {

// The subject number of a client that has not been given one.
inline constexpr int kNoSubjectNumber = -2;

// What the server has told this client about itself. A restart does not change it.
struct AssignedIdentity {
    std::string sessionName;
    int treatmentCounter = 0;
    // From 0.
    int subjectNumber = kNoSubjectNumber;
};

// Period, date, time, event and detail, between TABs. There is no period index outside a treatment.
std::string FormatTimeLogEntry(std::optional<int> periodIndex, const CalendarTime& time,
                               std::string_view event, std::string_view detail);

class TimeLogFile {
public:
    // Goes on at the end of the session's file, with a header line. Asks for another path until a file opens.
    void Open(const std::filesystem::path& folder, const AssignedIdentity& identity);

    // Does nothing before Open. Throws FileError.
    void WriteLine(const AssignedIdentity& identity, std::string_view clientName, std::string_view entry);

    // Under a name that tells the subjects of a session apart. Does nothing before Open; shows its failure.
    void CopyTo(const std::filesystem::path& folder, const AssignedIdentity& identity);

private:
    std::unique_ptr<TextFileWriter> m_file;
};

}  // namespace murvel
