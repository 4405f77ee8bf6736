// The files that tools write. None ever replaces one of the tool's inputs or a file of a running session.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "foundation/io/byte_stream.h"
#include "foundation/io/file.h"
#include "foundation/io/text_stream.h"

namespace murvel {

using PathSpan = std::span<const std::filesystem::path>;

// An output could not be created or written. Any other FileError in a tool comes from one of its inputs.
class OutputError : public FileError {
public:
    OutputError(std::filesystem::path path, std::error_code code)
        : FileError(code), m_path(std::move(path)) {}

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Every operation throws OutputError, those of Text() included.
class OutputFile : private ByteSink {
public:
    OutputFile(std::filesystem::path path, PathSpan inputs, WriteMode mode = WriteMode::Replace);

    TextWriter& Text() { return m_text; }
    // The file is complete only when this has returned.
    void Close();

private:
    void Write(std::string_view bytes) override;
    void Flush() override;

    template <typename Operation>
    void Checked(Operation operation);

    std::filesystem::path m_path;
    std::optional<FileWriter> m_file;
    TextWriter m_text{*this};
};

}  // namespace murvel
