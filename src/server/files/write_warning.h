// Tells the experimenter, once, that a file which the session can do without could not be written.
#pragma once

#include <filesystem>
#include <string_view>

#include "foundation/app/timer.h"
#include "foundation/io/byte_stream.h"

namespace murvel {

// The message comes through the event loop, so it interrupts nothing and the room goes on while it is open.
class WriteWarning {
public:
    explicit WriteWarning(QIVApp& app) : m_calls(app) {}

    // `consequence` is a sentence on what is lost.
    void Show(const std::filesystem::path& path, const FileError& error, std::string_view consequence);

private:
    bool m_shown = false;
    CallQueue m_calls;
};

}  // namespace murvel
