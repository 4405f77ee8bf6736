// The options and the result of CMultiVarTable::LoadTable, which reads tab-separated data files.
//
// Such a file is a run of blocks, each a header line with the variable names and one line per record. Every
// line begins with the table's name.
#pragma once

#include <optional>
#include <string>

namespace murvel {

struct LoadOptions {
    // The file is one of Sorvane's own: its lines begin with a session name and a treatment number, its texts
    // are escaped, and it may hold TRUE, FALSE, infinity and NaN.
    bool leadingColumns = false;

    // Adds the records to the table of that name in place of replacing it.
    bool append = false;

    // A replaced table stays under "OLD" and its name.
    bool keepOld = false;

    // Skips the blocks of all other treatments.
    std::optional<int> onlyTreatment = std::nullopt;
};

struct LoadedBlock {
    std::string table;  // empty for a skipped block
    int treatment = 0;  // 0 without leading columns

    friend bool operator==(const LoadedBlock&, const LoadedBlock&) = default;
};

}  // namespace murvel
