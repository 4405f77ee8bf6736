#include "foundation/io/file.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "foundation/scope_guard.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

// Saving over a link replaces the file that it points to, not the link.
fs::path FollowLinks(const fs::path& path) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    return error ? path : real;
}

// A rename would replace even a file that is write-protected or that somebody is writing.
void RequireReplaceable(const fs::path& target) {
    std::error_code ignored;
    const fs::file_status status = fs::status(target, ignored);
    if (!fs::exists(status)) {
        return;
    }
    if (!fs::is_regular_file(status)) {
        throw FileError(fs::is_directory(status) ? std::errc::is_a_directory : std::errc::not_supported);
    }
    FileWriter(target, WriteMode::Append).Close();
}

// The temporary files are named "<target>.<number>.tmp", numbered from 1.
fs::path TemporaryBeside(const fs::path& target, int number) {
    return fs::path(target) += fmt::format(".{}.tmp", number);
}

bool IsTemporaryOf(std::string_view name, std::string_view target) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() < target.size() + kEnd.size() || !name.starts_with(target) || !name.ends_with(kEnd)) {
        return false;
    }
    name.remove_prefix(target.size());
    name.remove_suffix(kEnd.size());
    if (name.size() < 2 || name.front() != '.' || name[1] == '0') {
        return false;
    }
    return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a writer of this target left when the program stopped before Commit. A temporary file that another
// writer still holds is locked, and stays.
void RemoveLeftoversOf(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string name = target.filename().string();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (!IsTemporaryOf(entry->path().filename().string(), name) ||
            !fs::is_regular_file(entry->symlink_status(ignored))) {
            continue;
        }
        try {
            const FileWriter lockedWhileRemoved(entry->path(), WriteMode::Append);
            fs::remove(entry->path(), ignored);
        } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): see above
        }
    }
}

std::unique_ptr<FileWriter> CreateTemporaryBeside(const fs::path& target) {
    for (int number = 1;; ++number) {
        try {
            return std::make_unique<FileWriter>(TemporaryBeside(target, number), WriteMode::CreateNew);
        } catch (const FileError& error) {
            if (error.Code() != std::errc::file_exists) {
                throw;
            }
        }
    }
}

}  // namespace

FileReader::FileReader(const fs::path& path) : m_file(path, NativeFile::Access::Read) {}

std::size_t FileReader::ReadSome(std::span<char> buffer) {
    return m_file.ReadSome(buffer);
}

void FileReader::Seek(std::uint64_t position) {
    m_file.Seek(position);
}

FileWriter::FileWriter(fs::path path, WriteMode mode)
    : m_path(std::move(path)),
      m_file(m_path,
             mode == WriteMode::CreateNew ? NativeFile::Access::WriteNew : NativeFile::Access::Write) {
    // The lock comes first, so that a refused writer has not emptied the file.
    m_file.LockAgainstWriters();
    if (mode == WriteMode::Replace && m_file.Size() > 0) {
        m_file.Truncate(0);
    }
}

FileWriter::~FileWriter() {
    try {
        Close();
    } catch (const FileError&) {  // NOLINT(bugprone-empty-catch): see below
        // An owner that cares has called Close itself.
    }
}

void FileWriter::Write(std::string_view bytes) {
    if (!m_file.IsOpen()) {
        throw FileError(std::errc::bad_file_descriptor);
    }
    if (m_buffer.size() + bytes.size() >= kBufferSize) {
        Flush();
        // A large piece goes out as it is, and is not copied into a buffer that would then keep its size.
        if (bytes.size() >= kBufferSize) {
            m_file.Write(bytes);
            return;
        }
    }
    // The one place that fills the buffer, so that this short path stays one copy of the bytes.
    m_buffer += bytes;
}

void FileWriter::Flush() {
    const ScopeGuard emptyBuffer([this] { m_buffer.clear(); });
    m_file.Write(m_buffer);
}

void FileWriter::Sync() {
    Flush();
    m_file.Sync();
}

void FileWriter::Truncate(std::uint64_t size) {
    if (size > m_file.Size()) {
        Flush();
    }
    m_buffer.clear();
    m_file.Truncate(size);
}

void FileWriter::Close() {
    Flush();
    m_file.Close();
}

std::uint64_t FileWriter::Size() const {
    return m_file.Size() + m_buffer.size();
}

SafeFileWriter::SafeFileWriter(const fs::path& target) : m_target(FollowLinks(target)) {
    RequireReplaceable(m_target);
    RemoveLeftoversOf(m_target);
    m_temporary = CreateTemporaryBeside(m_target);

    std::error_code ignored;
    if (const fs::file_status status = fs::status(m_target, ignored); fs::exists(status)) {
        fs::permissions(m_temporary->Path(), status.permissions(), ignored);
    }
}

SafeFileWriter::~SafeFileWriter() {
    if (m_temporary != nullptr) {
        const fs::path path = m_temporary->Path();
        m_temporary.reset();
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

void SafeFileWriter::Write(std::string_view bytes) {
    m_temporary->Write(bytes);
}

void SafeFileWriter::Commit() {
    m_temporary->Sync();
    m_temporary->Close();
    std::error_code error;
    fs::rename(m_temporary->Path(), m_target, error);
    if (error) {
        throw FileError(error);
    }
    m_temporary.reset();
    NativeFile::SyncFolder(m_target.has_parent_path() ? m_target.parent_path() : ".");
}

std::string ReadWholeFile(const fs::path& path) {
    FileReader file(path);
    std::string bytes;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): each read fills it
    std::array<char, kBufferSize> buffer;
    while (const std::size_t count = file.ReadSome(buffer)) {
        bytes.append(buffer.data(), count);
    }
    return bytes;
}

void SaveWholeFile(const fs::path& path, std::string_view bytes) {
    SafeFileWriter file(path);
    file.Write(bytes);
    file.Commit();
}

std::unique_ptr<SafeFileWriter> WriteCopyOfFile(const fs::path& source, const fs::path& target) {
    FileReader original(source);
    auto copy = std::make_unique<SafeFileWriter>(target);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): each read fills it
    std::array<char, kBufferSize> buffer;
    while (const std::size_t count = original.ReadSome(buffer)) {
        copy->Write(std::string_view(buffer.data(), count));
    }
    return copy;
}

}  // namespace murvel
