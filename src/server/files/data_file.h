// A text file of the session that is never given up. When it cannot be opened or written, the experimenter is
// asked for another path until the text is in a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/io/text_stream.h"

namespace murvel {

class DataFile {
public:
    // Writes a piece of text, again if need be. The path is that of the file which it goes into.
    using Writer = std::function<void(TextWriter& file, const std::filesystem::path& path)>;

    // The extension, without its dot, is for the save dialog. `head` begins each file that is created.
    DataFile(std::filesystem::path path, std::string extension, Writer head = {});

    // Creates the file on first use. The operating system has the whole piece when the call returns, and a
    // file that fails is not left with a part of it.
    void Append(const Writer& piece);
    // Makes the piece the file's only content, and closes it.
    void Rewrite(const Writer& content);
    // Creates the file unless it is open, as the first Append would.
    void Open();

    // Goes on at the end of an existing file. False, with nothing changed, when it cannot be opened.
    bool ContinueIn(const std::filesystem::path& path);
    // Waits until what was appended is on the disk, as far as the system can.
    void Sync();

    // Empty while no file is open.
    std::filesystem::path OpenPath() const { return m_file ? m_path : std::filesystem::path(); }

private:
    bool TryAppend(const Writer& piece);
    void DropBrokenTail();
    bool TryRewrite(const Writer& content);
    void ReportFailure(const FileError& error) const;
    void AskForOtherPath();

    std::filesystem::path m_path;
    std::string m_extension;
    Writer m_head;
    std::unique_ptr<FileWriter> m_file;
    // The length of the whole pieces in the file at m_path.
    std::uint64_t m_wholeSize = 0;
};

}  // namespace murvel
