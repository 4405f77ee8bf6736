// Join Files: extends each line of a data file with the line of a key file that has the same key. Only the
// key file is held in memory.
#pragma once

#include <filesystem>
#include <string>

namespace murvel {

struct JoinRequest {
    std::filesystem::path dataFile;
    std::string linkVariables;  // columns of the data file, separated by commas
    std::filesystem::path keyFile;
    std::string keyVariables;  // the matching columns of the key file
    std::filesystem::path output;

    bool storeLinesWithoutKey = false;
    bool ignoreWhiteSpace = false;
    bool ignoreLeadingZeros = false;
};

// Whether both files can be read and have their variables. Tells the user when not.
bool CheckJoinRequest(const JoinRequest& request);

void JoinFiles(const JoinRequest& request);

}  // namespace murvel
