// Binary files. Every operation is checked and throws FileError, opening included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/io/byte_stream.h"
#include "foundation/io/native_file.h"

namespace murvel {

// Unbuffered, since archives and line readers bring their own buffer. It takes no lock.
class FileReader : public ByteSource {
public:
    explicit FileReader(const std::filesystem::path& path);

    std::size_t ReadSome(std::span<char> buffer) override;
    void Seek(std::uint64_t position);

private:
    NativeFile m_file;
};

enum class WriteMode {
    Replace,    // creates the file or empties it
    Append,     // creates the file or goes on at its end
    CreateNew,  // fails with std::errc::file_exists rather than touch an existing file
};

// Buffered. While it is open it holds an advisory lock, so that a second writer fails to open the file.
class FileWriter : public ByteSink {
public:
    explicit FileWriter(std::filesystem::path path, WriteMode mode = WriteMode::Replace);
    // Writes what is left, but cannot report a failure: call Close.
    ~FileWriter() override;

    // A failed write or flush drops the buffered bytes. Truncate then removes what was written of them.
    void Write(std::string_view bytes) override;
    void Flush() override;
    // Flushes and waits until the data is on the disk.
    void Sync();
    // Waits until what has been written, without what is still buffered, is on the disk. Another thread may
    // call it while the owner writes, flushes or truncates, though not while it closes.
    void SyncWritten() { m_file.Sync(); }
    // Cuts the file to that length; writing goes on there.
    void Truncate(std::uint64_t size);
    void Close();

    // The length of the file, with the bytes that are still buffered.
    std::uint64_t Size() const;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    NativeFile m_file;
    std::string m_buffer;
};

// Writes to a temporary file beside the target, which stays untouched until Commit. It first removes the
// temporary files that earlier writers of the target left when they were stopped before Commit.
class SafeFileWriter : public ByteSink {
public:
    explicit SafeFileWriter(const std::filesystem::path& target);
    // Removes the temporary file unless it was committed.
    ~SafeFileWriter() override;

    void Write(std::string_view bytes) override;
    // Syncs the data and puts it in the target's place in one step.
    void Commit();

private:
    std::filesystem::path m_target;
    std::unique_ptr<FileWriter> m_temporary;
};

// Opens a FileReader, FileWriter, SafeFileWriter or text file, and gives null instead of throwing.
template <typename File, typename... Arguments>
std::unique_ptr<File> TryOpen(const std::filesystem::path& path, Arguments... arguments) {
    try {
        return std::make_unique<File>(path, arguments...);
    } catch (const FileError&) {
        return nullptr;
    }
}

std::string ReadWholeFile(const std::filesystem::path& path);
// Saves through a SafeFileWriter.
void SaveWholeFile(const std::filesystem::path& path, std::string_view bytes);
// Copies into a SafeFileWriter of the target and hands it over before Commit, so that the target keeps its
// old bytes until the caller chooses, whatever becomes of the source meanwhile.
std::unique_ptr<SafeFileWriter> WriteCopyOfFile(const std::filesystem::path& source,
                                                const std::filesystem::path& target);

}  // namespace murvel
