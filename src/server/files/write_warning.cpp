/*
 * Posts one message for each WriteWarning and drops later ones, whatever their path. The text is
 * made at once and captured by value, because the references may be gone when the call runs.
 */
#include "server/files/write_warning.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"

namespace murvel {

void WriteWarning::Show(const std::filesystem::path& path, const FileError& error,
                        std::string_view consequence) {
    if (std::exchange(m_shown, true)) {
        return;
    }
    const std::string text = fmt::format("Could not write \"{}\": {}\n\n{} The session goes on.",
                                         PathToText(path), error.what(), consequence);
    m_calls.Post([text] { ShowMessage(text); });
}

}  // namespace murvel
