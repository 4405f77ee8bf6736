// What an earlier session has left for a later one to go on from: its database file and its tables file.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "calc/context/multi_var_table.h"

namespace murvel {

struct SavedSession {
    int subjects = 0;
    int treatmentNumber = 0;
    // Empty when no table had been written yet.
    std::filesystem::path tablesFile;

    // After a finished treatment, only the tables that outlive one. After an interrupted treatment also those
    // of its last whole period, since only "TotalProfit" in "subjects" holds what was earned in it.
    CMultiVarTable tables;
    // The table "subjects" of each period of the last treatment.
    std::vector<CVarTable> history;
};

// Nothing, after a message, when either file cannot be read. What the files' headers evaluate reads the time
// and draws random numbers from `clockAndGenerator`.
std::optional<SavedSession> ReadSavedSession(const std::filesystem::path& databaseFile,
                                             const ClockAndGenerator& clockAndGenerator);

}  // namespace murvel
