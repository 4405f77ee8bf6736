/*
 * Reads, appends to, truncates, locks and syncs a file through descriptor calls that POSIX systems
 * and the Windows C runtime have in common. A block for each system gives the calls that differ
 * the same names and the same way to fail, a negative result with the reason in errno. Checked
 * turns such a failure into a FileError for the methods. A NativeFile owns its descriptor, which
 * Close sets to -1 so that neither a second Close nor the destructor closes it again.
 */
#include "foundation/io/native_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include "foundation/io/byte_stream.h"

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace murvel {
namespace {

// No system takes more in one call.
constexpr std::size_t kLargestTransfer = 1 << 30;

#ifdef _WIN32

using Status = struct _stat64;

// Windows itself keeps a second writer out, from the moment of opening.
int OpenFile(const std::filesystem::path& path, int flags) {
    const int sharing = (flags & O_WRONLY) != 0 ? _SH_DENYWR : _SH_DENYNO;
    return _wsopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, sharing, _S_IREAD | _S_IWRITE);
}

bool LockFile(int /*descriptor*/) {
    return true;
}

void UnlockFile(int /*descriptor*/) {}

int ResizeFile(int descriptor, std::int64_t size) {
    // _chsize_s returns an error code, while Checked expects a negative result. The reason is in
    // errno as well.
    return _chsize_s(descriptor, size) == 0 ? 0 : -1;
}

constexpr auto kGetStatus = _fstat64;
constexpr auto kSeek = _lseeki64;
constexpr auto kSync = _commit;

#else

using Status = struct stat;

int OpenFile(const std::filesystem::path& path, int flags) {
    // The process's umask takes bits away from this: with 022, a new file gets 0644.
    constexpr mode_t kReadAndWriteForAll = 0666;
    return open(path.c_str(), flags | O_CLOEXEC, kReadAndWriteForAll);
}

// A file system without locks must not keep us from writing.
bool LockFile(int descriptor) {
    // LOCK_NB returns at once instead of waiting for the holder. The lock is advisory, so it holds
    // off just those programs that ask for it too.
    return flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// Closing would not do while a program that is just being started still shares the descriptor.
void UnlockFile(int descriptor) {
    flock(descriptor, LOCK_UN);
}

int ResizeFile(int descriptor, std::int64_t size) {
    return ftruncate(descriptor, size);
}

constexpr auto kGetStatus = fstat;
constexpr auto kSeek = lseek;
constexpr auto kSync = fsync;

#endif

// Makes a system call, again if a signal interrupts it.
template <typename Call>
auto Checked(Call call) {
    for (;;) {
        if (const auto result = call(); result >= 0) {
            return result;
        }
        if (errno != EINTR) {
            throw FileError(std::error_code(errno, std::generic_category()));
        }
    }
}

int OpenFlags(NativeFile::Access access) {
    // O_APPEND puts each write at the current end, whatever Seek did. After a Truncate from 100
    // bytes to 40, the next write starts at 40 by itself.
    constexpr int kWrite = O_WRONLY | O_CREAT | O_APPEND;
    switch (access) {
    case NativeFile::Access::Write: return kWrite;
    case NativeFile::Access::WriteNew: return kWrite | O_EXCL;
    case NativeFile::Access::Read: break;
    }
    return O_RDONLY;
}

Status StatusOf(int descriptor) {
    Status status{};
    Checked([&] { return kGetStatus(descriptor, &status); });
    return status;
}

// Devices and pipes can be neither locked nor synced.
bool IsRegularFile(int descriptor) {
    return (StatusOf(descriptor).st_mode & S_IFMT) == S_IFREG;
}

}  // namespace

NativeFile::NativeFile(const std::filesystem::path& path, Access access) {
    // Some systems open a folder for reading and fail only at the first read, so folders are
    // refused here. An error of the check itself is left for opening to report.
    if (std::error_code ignored; std::filesystem::is_directory(path, ignored)) {
        throw FileError(access == Access::WriteNew ? std::errc::file_exists : std::errc::is_a_directory);
    }
    m_descriptor = Checked([&] { return OpenFile(path, OpenFlags(access)); });
}

NativeFile::~NativeFile() {
    // Errors are dropped here, as a destructor must not throw. Close reports them.
    if (IsOpen()) {
        UnlockFile(m_descriptor);
        close(m_descriptor);
    }
}

std::size_t NativeFile::ReadSome(std::span<char> buffer) {
    // May give fewer bytes than the buffer holds. 0 means the end of the file, or an empty buffer.
    return Checked(
        [&] { return read(m_descriptor, buffer.data(), std::min(buffer.size(), kLargestTransfer)); });
}

void NativeFile::Seek(std::uint64_t position) {
    Checked([&] { return kSeek(m_descriptor, static_cast<std::int64_t>(position), SEEK_SET); });
}

void NativeFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t count = std::min(bytes.size(), kLargestTransfer);
        // The system may take just a part, so the loop goes on with the rest. A failure midway
        // leaves the earlier part in the file.
        bytes.remove_prefix(Checked([&] { return write(m_descriptor, bytes.data(), count); }));
    }
}

void NativeFile::Truncate(std::uint64_t size) {
    Checked([&] { return ResizeFile(m_descriptor, static_cast<std::int64_t>(size)); });
}

void NativeFile::Sync() {
    if (IsRegularFile(m_descriptor)) {
        Checked([&] { return kSync(m_descriptor); });
    }
}

void NativeFile::LockAgainstWriters() {
    if (IsRegularFile(m_descriptor) && !LockFile(m_descriptor)) {
        throw FileError(std::errc::device_or_resource_busy);
    }
}

void NativeFile::Close() {
    if (!IsOpen()) {
        return;
    }
    UnlockFile(m_descriptor);
    // The descriptor is gone even when closing fails, so it is not tried again.
    if (close(std::exchange(m_descriptor, -1)) != 0 && errno != EINTR) {
        throw FileError(std::error_code(errno, std::generic_category()));
    }
}

std::uint64_t NativeFile::Size() const {
    return StatusOf(m_descriptor).st_size;
}

void NativeFile::SyncFolder(const std::filesystem::path& folder) {
    // Syncs the folder's entries, so that a file just created or renamed there is still found
    // after a crash. It is a best effort: a failure is not reported, and on Windows, where a
    // folder cannot be opened this way, nothing happens.
    if (const int descriptor = OpenFile(folder, O_RDONLY); descriptor >= 0) {
        kSync(descriptor);
        close(descriptor);
    }
}

}  // namespace murvel
