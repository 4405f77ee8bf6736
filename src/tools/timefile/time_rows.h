// Reads one subject's rows from a time file and measures them from the start trigger.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/app/outside_world.h"
#include "foundation/io/text_stream.h"

namespace murvel {

// All four are compared as texts.
struct RowSelection {
    std::string treatment;
    std::string subject;
    std::string startTreatment;
    std::string startTrigger;  // the client's own count of the pulse at which time starts
};

struct TimeRow {
    std::vector<std::string> fields;
    // Since the start trigger or, without one, since the midnight before the first row.
    Milliseconds offset = 0;

    const std::string& Period() const;
    bool IsPulse() const;
    std::string Parameters() const;
};

// The pulses, of any subject, from the start trigger up to the first row. That row counts only when it is the
// start trigger.
struct EarlierPulses {
    std::int64_t count = 0;
    Milliseconds lastOffset = 0;
};

struct SubjectRows {
    std::vector<std::string> columnNames;
    std::vector<TimeRow> rows;
    EarlierPulses earlierPulses;
};

// Nothing for an empty file, a short row, or an impossible time in a row that is needed.
std::optional<SubjectRows> ReadSubjectRows(LineReader& file, const RowSelection& selection);

// Halves go away from zero.
Milliseconds RoundToMilliseconds(double seconds);

}  // namespace murvel
