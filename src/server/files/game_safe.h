// The GameSafe: the binary record of every event that Sorvane has received or sent. After the version word,
// each record is a 32-bit tag and the event. The file is valid up to its last whole record. The GameSafe that
// writes a file knows where the records of each subject lie, so that a replay reads those alone.
//
// The records are written on the GUI thread. A sync that carries little, after the disk has rested from the
// file's last sync at least as long as that took, is made there at once: a wake-up of another thread and one
// of the event loop would cost an answer about as much as the sync itself. Any other goes to a thread of the
// GameSafe's own, so that the GUI thread goes on handling events while the disk takes a large record, or
// while one sync follows the other, as in a flood, where each then carries all that came meanwhile.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/app/timer.h"
#include "foundation/io/file.h"
#include "foundation/objects/archive.h"
#include "messaging/encoded_event.h"
#include "server/files/replay_index.h"
#include "server/files/write_warning.h"

namespace murvel {

// Any other tag is the index of the subject that the event was sent to.
inline constexpr int kReceivedTag = -1;
inline constexpr int kBroadcastTag = -3;

class CGameSafe {
public:
    // Waits until what the operating system has of the file is on the disk. It runs on the GameSafe's own
    // thread while the GUI thread may write to the file.
    using DiskSync = std::function<void(FileWriter& file)>;

    // Creates the file, which must not exist. Throws FileError.
    CGameSafe(QIVApp& app, const std::filesystem::path& path);
    CGameSafe(const CGameSafe&) = delete;
    CGameSafe& operator=(const CGameSafe&) = delete;
    // Syncs what is left.
    ~CGameSafe();

    const std::filesystem::path& GetPath() const { return m_file.Path(); }
    // Of all records so far, whether the operating system has them or not.
    std::uint64_t RecordedBytes() const { return m_wholeSize + m_keptSize; }

    // Keeps the record until the next HandOver or Sync, unless events of its class are not recorded.
    void Record(int tag, const EncodedEvent& event);
    // The same, written as it is encoded, so that a large event is not copied on its way.
    void Record(int tag, const CGameEvent& event);
    // Gives the records kept so far to the operating system, in one write. When that fails they are lost, the
    // file is cut back to the records before them, and the experimenter is warned once.
    void HandOver();
    // Whether the GUI thread has more to do than to send what waits for this sync.
    enum class OtherWork { None, Waiting };
    // Hands the records over and has them synced: at once, when no other work waits, they and what was
    // handed over since the last sync are fewer than `kSyncAtOnceBytes`, no sync is under way and the last
    // one ended at least as long ago as it took; otherwise by the GameSafe's thread, without waiting, while
    // the GUI thread does the rest. Gives the number of the hand-over, which IsOnDisk then tells about. A
    // failed sync warns as a failed write does.
    std::uint64_t BeginSync(OtherWork work = OtherWork::None);
    // Whether the records of that hand-over and of all before it are on the disk. It changes on the GUI
    // thread only: just before the observer is told, and in Sync.
    bool IsOnDisk(std::uint64_t handOver) const { return handOver <= m_onDisk; }
    // Whether a sync that BeginSync asked for has not been told about yet.
    bool IsSyncing() const { return m_onDisk < m_requested; }
    // Whether the last sync, on either thread, ended at least as long ago as it took.
    bool HasDiskRested();
    // Called through the event loop after each sync of the GameSafe's thread; a sync made at once is on the
    // disk when BeginSync returns, and tells nobody. An empty call tells nobody.
    void SetSyncObserver(std::function<void()> observer) { m_observer = std::move(observer); }
    // Hands the records over and waits until they are on the disk. The observer is told later all the same.
    void Sync();

    // Where the records lie that a replay gives that subject, for GameSafeReader: its own and the broadcasts,
    // in file order, but not those whose moment has passed. Of those recorded since the last HandOver, none.
    std::vector<RecordPlace> ReplayPlaces(int subject);

    // For a test that holds a sync up or sees where it runs; with `atOnceBytes` at 0, every sync runs on the
    // GameSafe's thread. Only while no sync is under way.
    void SetDiskSync(DiskSync sync, std::uint64_t atOnceBytes = kSyncAtOnceBytes) {
        m_diskSync = std::move(sync);
        m_atOnceBytes = atOnceBytes;
    }

    // An answer's records take about a kilobyte: syncing this much costs the disk little more than one.
    static constexpr std::uint64_t kSyncAtOnceBytes = 64 * 1024;

private:
    template <typename Event>
    void Keep(int tag, const Event& event);
    void NoteForReplay(int tag, std::string_view className, std::uint64_t offset, std::uint64_t length);
    bool CutBack();
    void Warn(const FileError& error);
    // On either thread, without the lock: gives the sync's failure, if any.
    std::optional<FileError> SyncFile();
    // With the lock, after a sync that began then.
    void NoteSyncTook(std::chrono::steady_clock::time_point begin);
    // On the GameSafe's thread.
    void SyncAll();
    // On the GUI thread.
    void SyncAtOnce();
    void WaitForDisk(std::uint64_t handOver);
    void OnSynced();

    FileWriter m_file;
    // Of the records that the operating system has.
    std::uint64_t m_wholeSize = 0;
    std::uint64_t m_keptSize = 0;
    bool m_hasBrokenTail = false;
    WriteWarning m_warning;
    ReplayIndex m_replayIndex;
    CallQueue m_calls;
    DiskSync m_diskSync;
    std::uint64_t m_atOnceBytes = kSyncAtOnceBytes;
    std::function<void()> m_observer;

    // Each hand-over of new records has the next number; 0 stands for the file's head.
    std::uint64_t m_handOvers = 0;
    std::uint64_t m_requested = 0;
    std::uint64_t m_onDisk = 0;
    // Of the records that the operating system had when the last sync was asked for.
    std::uint64_t m_requestedSize = 0;

    // Guards what the two threads share.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_synced;
    // The hand-over up to which the thread is to sync, and the one up to which it has.
    std::uint64_t m_syncTarget = 0;
    std::uint64_t m_syncedUpTo = 0;
    // Of the last sync, on either thread.
    std::chrono::steady_clock::time_point m_lastSyncEnd;
    std::chrono::steady_clock::duration m_lastSyncTook{};
    std::optional<FileError> m_syncError;
    bool m_stopping = false;
    // Last, so that it starts with everything else in place.
    std::thread m_thread;
};

struct GameSafeRecord {
    int tag = 0;
    // Null for a record that holds no event.
    std::unique_ptr<CGameEvent> event;
};

// Reads a GameSafe, also one that is being written. Throws FileError, and ArchiveError for a damaged file.
class GameSafeReader {
public:
    explicit GameSafeReader(const std::filesystem::path& path);
    // Reads only the records at these places, as if the file held nothing else. A record that is not what its
    // place says is damage.
    GameSafeReader(const std::filesystem::path& path, std::vector<RecordPlace> places);

    // Nothing at the end of the file, or at a last record that was cut short.
    std::optional<GameSafeRecord> ReadRecord();

private:
    // The whole file, or its version word and the places one after the other.
    class Bytes : public ByteSource {
    public:
        Bytes(const std::filesystem::path& path, std::optional<std::vector<RecordPlace>> places);

        std::size_t ReadSome(std::span<char> buffer) override;
        bool IsPlaced() const { return m_places.has_value(); }
        // The place of the next record, null after the last one.
        const RecordPlace* NextRecord();

    private:
        FileReader m_file;
        std::optional<std::vector<RecordPlace>> m_places;
        // The place being read, the version word's before the first.
        std::size_t m_place = 0;
        std::uint64_t m_left = 0;
        std::size_t m_nextRecord = 0;
    };

    std::optional<GameSafeRecord> ReadPlacedRecord(const RecordPlace& place);

    Bytes m_bytes;
    CVersionArchive m_archive;
    // The end of the last record read, within what m_bytes gives.
    std::uint64_t m_recordEnd = 0;
};

}  // namespace murvel
