// The GameSafe: the binary record of every event that Sorvane has received or sent. After the version word,
// each record is a 32-bit tag and the event. The file is valid up to its last whole record. The GameSafe that
// writes a file knows where the records of each subject lie, so that a replay reads those alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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
    // Creates the file, which must not exist. Throws FileError.
    CGameSafe(QIVApp& app, const std::filesystem::path& path);
    ~CGameSafe() { Sync(); }

    const std::filesystem::path& GetPath() const { return m_file.Path(); }

    // Keeps the record until the next HandOver or Sync, unless events of its class are not recorded.
    void Record(int tag, const EncodedEvent& event);
    // The same, written as it is encoded, so that a large event is not copied on its way.
    void Record(int tag, const CGameEvent& event);
    // Gives the records kept so far to the operating system, in one write. When that fails they are lost, the
    // file is cut back to the records before them, and the experimenter is warned once.
    void HandOver();
    // Hands the records over and waits until they are on the disk.
    void Sync();

    // Where the records lie that a replay gives that subject, for GameSafeReader: its own and the broadcasts,
    // in file order, but not those whose moment has passed. Of those recorded since the last HandOver, none.
    std::vector<RecordPlace> ReplayPlaces(int subject);

private:
    template <typename Event>
    void Keep(int tag, const Event& event);
    void NoteForReplay(int tag, std::string_view className, std::uint64_t offset, std::uint64_t length);
    bool CutBack();
    void Warn(const FileError& error);

    FileWriter m_file;
    // Of the records that the operating system has.
    std::uint64_t m_wholeSize = 0;
    std::uint64_t m_keptSize = 0;
    bool m_hasBrokenTail = false;
    bool m_synced = true;
    WriteWarning m_warning;
    ReplayIndex m_replayIndex;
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
