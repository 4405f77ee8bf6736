// Tells the experimenter that a file could not be read or written.
#pragma once

#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/byte_stream.h"
#include "foundation/io/paths.h"

namespace murvel {

inline void ReportFileFailure(std::string_view headline, const std::filesystem::path& path,
                              const StreamError& error) {
    ShowMessage(fmt::format("{}\n\n{}: {}", headline, PathToText(path), error.what()));
}

}  // namespace murvel
