#include "server/files/game_safe.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace murvel {
namespace {

// Passes the bytes on and counts them.
struct CountingSink : ByteSink {
    explicit CountingSink(ByteSink& sink) : sink(sink) {}

    void Write(std::string_view bytes) override {
        sink.Write(bytes);
        count += bytes.size();
    }
    void Flush() override { sink.Flush(); }

    ByteSink& sink;
    std::uint64_t count = 0;
};

}  // namespace

CGameSafe::CGameSafe(QIVApp& app, const std::filesystem::path& path)
    : m_file(path, WriteMode::CreateNew),
      m_warning(app),
      m_calls(app),
      m_diskSync([](FileWriter& file) { file.SyncWritten(); }) {
    CVersionArchive(m_file, kFileVersion).Flush();
    m_wholeSize = m_file.Size();
    NativeFile::SyncFolder(path.parent_path());
    m_thread = std::thread([this] { SyncAll(); });
}

CGameSafe::~CGameSafe() {
    Sync();
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void CGameSafe::Record(int tag, const EncodedEvent& event) {
    Keep(tag, event);
}

void CGameSafe::Record(int tag, const CGameEvent& event) {
    Keep(tag, event);
}

template <typename Event>
void CGameSafe::Keep(int tag, const Event& event) {
    // A record behind half a record could never be read.
    if (!event.IsRecorded() || (m_hasBrokenTail && !CutBack())) {
        return;
    }
    try {
        CountingSink file(m_file);
        file.Write(StoreToBytes([tag](CVersionArchive& archive) { archive.Write<std::int32_t>(tag); }));
        if constexpr (std::is_same_v<Event, EncodedEvent>) {
            event.WriteTo(file);
        } else {
            WriteEncoded(event, file);
        }
        m_keptSize += file.count;
    } catch (const FileError& error) {
        CutBack();
        Warn(error);
    }
}

// An event leaves several records, and a room that answers at once many more. One write for all of them
// costs far less than one for each, and their answers wait for the disk all the same.
void CGameSafe::HandOver() {
    if (m_keptSize == 0) {
        return;
    }
    try {
        m_file.Flush();
        m_wholeSize += std::exchange(m_keptSize, 0);
        ++m_handOvers;
    } catch (const FileError& error) {
        CutBack();
        Warn(error);
    }
}

// A sync that is under way is not joined: its records may be those of the hand-over before. The thread takes
// all that was asked for meanwhile in its next sync.
std::uint64_t CGameSafe::BeginSync() {
    HandOver();
    if (m_handOvers > m_requested) {
        m_requested = m_handOvers;
        {
            const std::scoped_lock lock(m_mutex);
            m_syncTarget = m_requested;
        }
        m_wake.notify_one();
    }
    return m_handOvers;
}

void CGameSafe::Sync() {
    WaitForDisk(BeginSync());
}

void CGameSafe::WaitForDisk(std::uint64_t handOver) {
    std::optional<FileError> error;
    {
        std::unique_lock lock(m_mutex);
        m_synced.wait(lock, [&] { return m_syncedUpTo >= handOver; });
        m_onDisk = std::max(m_onDisk, m_syncedUpTo);
        error = std::exchange(m_syncError, std::nullopt);
    }
    if (error) {
        Warn(*error);
    }
}

void CGameSafe::SyncAll() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_syncTarget > m_syncedUpTo; });
        if (m_syncTarget == m_syncedUpTo) {
            return;
        }
        const std::uint64_t target = m_syncTarget;
        lock.unlock();
        std::optional<FileError> error;
        try {
            m_diskSync(m_file);
        } catch (const FileError& failure) {
            error = failure;
        }
        lock.lock();
        m_syncedUpTo = target;
        if (error && !m_syncError) {
            m_syncError = std::move(error);
        }
        m_synced.notify_all();
        m_calls.Post([this] { OnSynced(); });
    }
}

void CGameSafe::OnSynced() {
    std::optional<FileError> error;
    {
        const std::scoped_lock lock(m_mutex);
        m_onDisk = std::max(m_onDisk, m_syncedUpTo);
        error = std::exchange(m_syncError, std::nullopt);
    }
    if (error) {
        Warn(*error);
    }
    if (m_observer) {
        const std::function<void()> observer = m_observer;
        observer();
    }
}

bool CGameSafe::CutBack() {
    m_keptSize = 0;
    try {
        m_file.Truncate(m_wholeSize);
        m_hasBrokenTail = false;
    } catch (const FileError&) {
        m_hasBrokenTail = true;
    }
    return !m_hasBrokenTail;
}

void CGameSafe::Warn(const FileError& error) {
    m_warning.Show(GetPath(), error, "The GameSafe will lack events, so a replay cannot be trusted.");
}

GameSafeReader::GameSafeReader(const std::filesystem::path& path)
    : m_file(path), m_archive(m_file, kFileVersion) {}

std::optional<GameSafeRecord> GameSafeReader::ReadRecord() {
    try {
        const int tag = m_archive.Read<std::int32_t>();
        return GameSafeRecord{tag, ReadEvent(m_archive)};
    } catch (const ArchiveError& error) {
        if (error.GetCause() != ArchiveError::Cause::EndOfFile) {
            throw;
        }
        return std::nullopt;
    }
}

}  // namespace murvel
