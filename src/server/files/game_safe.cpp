/*
 * Writes the records of events, brings them to the disk and reads them back. Record puts an event
 * behind `m_wholeSize + m_keptSize`, HandOver flushes what was kept and numbers it, and BeginSync
 * has that number synced by the calling thread or by `m_thread`. The sizes and `m_onDisk` belong
 * to the GUI thread, while the sync target, its progress, its times and its error are shared under
 * `m_mutex`. After a failed write the file is cut back to `m_wholeSize`. GameSafeReader takes the
 * whole file or just the places that ReplayPlaces gave.
 */
#include "server/files/game_safe.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "messaging/events/treatment_events.h"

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

// The file's head is one 32-bit word, so the first record lies at offset 4.
constexpr std::uint64_t kVersionWordBytes = sizeof(std::int32_t);

std::string_view ClassName(const EncodedEvent& event) {
    return event.ClassName();
}

std::string_view ClassName(const CGameEvent& event) {
    return event.StoredName();
}

// Questions and started programs belong to their moment.
bool IsReplayed(std::string_view className) {
    // Both classes are still written to the file; they are only left out of the replay index.
    return className != CGEMS_PGX_CheckerMessage::kStoredName &&
           className != CGEMS_PGX_StartExtProgram::kStoredName;
}

}  // namespace

CGameSafe::CGameSafe(QIVApp& app, const std::filesystem::path& path)
    : m_file(path, WriteMode::CreateNew),
      m_warning(app),
      m_replayIndex(path.parent_path()),
      m_calls(app),
      m_diskSync([](FileWriter& file) { file.SyncWritten(); }) {
    CVersionArchive(m_file, kFileVersion).Flush();
    m_wholeSize = m_file.Size();
    // The head counts as asked for, so its bytes do not add to the first sync's load.
    m_requestedSize = m_wholeSize;
    // A new file's name is an entry in its folder, which syncing the file alone need not bring to
    // the disk.
    NativeFile::SyncFolder(path.parent_path());
    m_thread = std::thread([this] { SyncAll(); });
}

CGameSafe::~CGameSafe() {
    Sync();
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the lock, so that the thread cannot miss it between testing its condition and
        // falling asleep.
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
        // With 1000 bytes handed over and 200 kept, this record begins at 1200. If it takes 50
        // bytes, 250 are then kept.
        const std::uint64_t offset = m_wholeSize + m_keptSize;
        CountingSink file(m_file);
        file.Write(StoreToBytes([tag](CVersionArchive& archive) { archive.Write<std::int32_t>(tag); }));
        if constexpr (std::is_same_v<Event, EncodedEvent>) {
            event.WriteTo(file);
        } else {
            WriteEncoded(event, file);
        }
        m_keptSize += file.count;
        NoteForReplay(tag, ClassName(event), offset, file.count);
    } catch (const FileError& error) {
        // Records kept earlier go too, since the file is cut back to the last hand-over.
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
        // Only new records get a number. An empty hand-over leaves it as it was, so BeginSync has
        // nothing more to ask for.
        ++m_handOvers;
    } catch (const FileError& error) {
        CutBack();
        Warn(error);
    }
}

// A sync that is under way is not joined: its records may be those of the hand-over before. The thread takes
// all that was asked for meanwhile in its next sync.
std::uint64_t CGameSafe::BeginSync(OtherWork work) {
    HandOver();
    if (m_handOvers > m_requested) {
        // Must be worked out before `m_requested` moves, since IsSyncing compares against it and
        // would then be true. With the default limit of 65536 bytes, 100000 handed over and 40000
        // asked for before, the 60000 new bytes are few enough; 70000 would go to the thread.
        const bool atOnce = work == OtherWork::None && !IsSyncing() &&
                            m_wholeSize - m_requestedSize < m_atOnceBytes && HasDiskRested();
        m_requested = m_handOvers;
        m_requestedSize = m_wholeSize;
        if (atOnce) {
            SyncAtOnce();
        } else {
            {
                const std::scoped_lock lock(m_mutex);
                m_syncTarget = m_requested;
            }
            m_wake.notify_one();
        }
    }
    return m_handOvers;
}

bool CGameSafe::HasDiskRested() {
    const std::scoped_lock lock(m_mutex);
    // After a sync of 8 ms, the disk has rested once 8 ms have passed since its end. Before the
    // first sync the duration is zero.
    return std::chrono::steady_clock::now() - m_lastSyncEnd >= m_lastSyncTook;
}

// The thread has nothing to do meanwhile, since every sync that it was asked for has been told about.
void CGameSafe::SyncAtOnce() {
    const auto begin = std::chrono::steady_clock::now();
    std::optional<FileError> error = SyncFile();
    {
        const std::scoped_lock lock(m_mutex);
        // Target and progress move together, so the thread's wait condition stays false and
        // WaitForDisk finds this hand-over done.
        m_syncTarget = m_requested;
        m_syncedUpTo = m_requested;
        NoteSyncTook(begin);
    }
    if (error) {
        Warn(*error);
    }
    m_onDisk = m_requested;
}

std::optional<FileError> CGameSafe::SyncFile() {
    try {
        m_diskSync(m_file);
        return std::nullopt;
    } catch (const FileError& failure) {
        // Returned rather than thrown, because an exception that left the thread's function would
        // end the program.
        return failure;
    }
}

void CGameSafe::NoteSyncTook(std::chrono::steady_clock::time_point begin) {
    m_lastSyncEnd = std::chrono::steady_clock::now();
    m_lastSyncTook = m_lastSyncEnd - begin;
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
        // Whoever takes the error clears it, so either this wait or OnSynced warns of it, not
        // both.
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
        // Stopping alone does not end the thread: a target still open is synced first.
        if (m_syncTarget == m_syncedUpTo) {
            return;
        }
        // The target may move while the lock is released. If 5 is being synced when 6 and 7 are
        // handed over, progress is set to 5 and the next round covers both others.
        const std::uint64_t target = m_syncTarget;
        lock.unlock();
        const auto begin = std::chrono::steady_clock::now();
        std::optional<FileError> error = SyncFile();
        lock.lock();
        NoteSyncTook(begin);
        m_syncedUpTo = target;
        // The first failure is kept until the GUI thread takes it.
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
        // The copy stays valid if the observer replaces itself through SetSyncObserver during the
        // call.
        const std::function<void()> observer = m_observer;
        observer();
    }
}

std::vector<RecordPlace> CGameSafe::ReplayPlaces(int subject) {
    m_replayIndex.Confirm(m_wholeSize);
    return m_replayIndex.Places(subject, kBroadcastTag);
}

void CGameSafe::NoteForReplay(int tag, std::string_view className, std::uint64_t offset,
                              std::uint64_t length) {
    m_replayIndex.Confirm(m_wholeSize);
    // Received events have the tag -1 and are left out; subjects' tags start at 0, and broadcasts
    // have -3.
    if ((tag >= 0 || tag == kBroadcastTag) && IsReplayed(className)) {
        m_replayIndex.Note({.offset = offset, .length = length, .tag = tag});
    }
}

bool CGameSafe::CutBack() {
    m_keptSize = 0;
    m_replayIndex.CutBack(m_wholeSize);
    try {
        m_file.Truncate(m_wholeSize);
        m_hasBrokenTail = false;
    } catch (const FileError&) {
        // Keep tries the cut again before the next record, and drops that record if it fails
        // again.
        m_hasBrokenTail = true;
    }
    return !m_hasBrokenTail;
}

void CGameSafe::Warn(const FileError& error) {
    m_warning.Show(GetPath(), error, "The GameSafe will lack events, so a replay cannot be trusted.");
}

GameSafeReader::GameSafeReader(const std::filesystem::path& path)
    : m_bytes(path, std::nullopt), m_archive(m_bytes, kFileVersion) {}

GameSafeReader::GameSafeReader(const std::filesystem::path& path, std::vector<RecordPlace> places)
    : m_bytes(path, std::move(places)), m_archive(m_bytes, kFileVersion), m_recordEnd(kVersionWordBytes) {}

std::optional<GameSafeRecord> GameSafeReader::ReadRecord() {
    try {
        if (m_bytes.IsPlaced()) {
            const RecordPlace* place = m_bytes.NextRecord();
            return place != nullptr ? ReadPlacedRecord(*place) : std::nullopt;
        }
        const int tag = m_archive.Read<std::int32_t>();
        return GameSafeRecord{tag, ReadEvent(m_archive)};
    } catch (const ArchiveError& error) {
        if (error.GetCause() != ArchiveError::Cause::EndOfFile) {
            throw;
        }
        return std::nullopt;
    }
}

std::optional<GameSafeRecord> GameSafeReader::ReadPlacedRecord(const RecordPlace& place) {
    const int tag = m_archive.Read<std::int32_t>();
    GameSafeRecord record{tag, ReadEvent(m_archive)};
    // Ends count within the joined bytes, not the file. Places of 50 and 30 bytes end at 54 and
    // 84, wherever they lie.
    m_recordEnd += place.length;
    if (tag != place.tag || m_archive.Position() != m_recordEnd) {
        throw ArchiveError();
    }
    return record;
}

GameSafeReader::Bytes::Bytes(const std::filesystem::path& path,
                             std::optional<std::vector<RecordPlace>> places)
    : m_file(path), m_places(std::move(places)) {
    if (m_places) {
        // The version word becomes the first place, because the archive expects it ahead of the
        // records. NextRecord therefore starts at index 1.
        m_places->insert(m_places->begin(), RecordPlace{.offset = 0, .length = kVersionWordBytes});
        m_left = kVersionWordBytes;
        m_nextRecord = 1;
    }
}

std::size_t GameSafeReader::Bytes::ReadSome(std::span<char> buffer) {
    if (!m_places) {
        return m_file.ReadSome(buffer);
    }
    while (m_left == 0) {
        if (++m_place >= m_places->size()) {
            return 0;
        }
        m_file.Seek((*m_places)[m_place].offset);
        m_left = (*m_places)[m_place].length;
    }
    // A read stops at the end of its place, so bytes of a neighbouring record never slip in.
    const std::size_t count = m_file.ReadSome(buffer.first(std::min<std::uint64_t>(buffer.size(), m_left)));
    // The file ends within the place, so it ends here.
    m_left = count != 0 ? m_left - count : 0;
    m_place = count != 0 ? m_place : m_places->size();
    return count;
}

const RecordPlace* GameSafeReader::Bytes::NextRecord() {
    return m_places && m_nextRecord < m_places->size() ? &(*m_places)[m_nextRecord++] : nullptr;
}

}  // namespace murvel
