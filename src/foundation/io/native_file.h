// The few file operations that standard C++ lacks. They are defined in platform/native; use file.h instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace murvel {

// An open file that started programs do not inherit. Every failure throws FileError.
class NativeFile {
public:
    // Writing always goes to the end of the file.
    enum class Access { Read, Write, WriteNew };

    NativeFile(const std::filesystem::path& path, Access access);
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;
    ~NativeFile();

    std::size_t ReadSome(std::span<char> buffer);
    void Seek(std::uint64_t position);
    void Write(std::string_view bytes);
    void Truncate(std::uint64_t size);
    void Sync();
    void LockAgainstWriters();
    void Close();

    bool IsOpen() const { return m_descriptor >= 0; }
    std::uint64_t Size() const;

    // Makes new and renamed entries of a folder survive a power cut, where the system can.
    static void SyncFolder(const std::filesystem::path& folder);

private:
    int m_descriptor = -1;
};

}  // namespace murvel
