// Expand Timefile: writes one subject's rows of a time file with their time since a start trigger ("Offset"),
// the numbers of the trigger pulses ("TC"), a corrected count for every row ("CTC") and their period's data.
#pragma once

#include <filesystem>
#include <string>

#include "tools/timefile/time_rows.h"

namespace murvel {

struct ExpandRequest {
    std::filesystem::path timeFile;
    std::filesystem::path dataFile;
    RowSelection rows;
    std::string triggerStep;  // seconds between pulses; with none or 0 they are not counted
};

// False after a message about the first faulty entry.
bool CheckExpandRequest(const ExpandRequest& request);

// Writes <session>_<treatment>_<subject>_xtime.xls beside the time file. The request has passed the check.
void ExpandTimefile(const ExpandRequest& request);

}  // namespace murvel
