// The system's open and save dialogs.
#pragma once

#include "foundation/app/outside_world.h"

namespace murvel {

class QtFileChooser : public FileChooser {
public:
    std::optional<std::filesystem::path> AskOpenFileName(const FileRequest& request) override;
    std::vector<std::filesystem::path> AskOpenFileNames(const FileRequest& request) override;
    std::optional<std::filesystem::path> AskSaveFileName(const FileRequest& request) override;
};

}  // namespace murvel
