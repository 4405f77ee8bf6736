// Append Files: puts the lines of several table files one under the other. The output has the columns of all
// of them, and each value lands under its own name.
#pragma once

#include <filesystem>
#include <vector>

namespace murvel {

struct AppendRequest {
    std::vector<std::filesystem::path> inputs;
    std::filesystem::path output;
};

// False after telling the user what is missing.
bool CheckAppendRequest(const AppendRequest& request);

void AppendFiles(const AppendRequest& request);

}  // namespace murvel
