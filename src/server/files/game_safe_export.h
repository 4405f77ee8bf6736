// Writes a GameSafe as text.
#pragma once

#include <filesystem>

#include "model/subject_state.h"

namespace murvel {

// Each line begins with the number of its record. A failure shows a message and gives false; the records
// before a damaged one are still written.
bool ExportGameSafe(const std::filesystem::path& gameSafe, const std::filesystem::path& text,
                    const StageStateNames& stateNames = {});

}  // namespace murvel
