// The GameSafe: the binary record of every event that Sorvane has received or sent. After the version word,
// each record is a 32-bit tag and the event. The file is valid up to its last whole record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "foundation/io/file.h"
#include "foundation/objects/archive.h"
#include "messaging/encoded_event.h"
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

private:
    template <typename Event>
    void Keep(int tag, const Event& event);
    bool CutBack();
    void Warn(const FileError& error);

    FileWriter m_file;
    // Of the records that the operating system has.
    std::uint64_t m_wholeSize = 0;
    std::uint64_t m_keptSize = 0;
    bool m_hasBrokenTail = false;
    bool m_synced = true;
    WriteWarning m_warning;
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

    // Nothing at the end of the file, or at a last record that was cut short.
    std::optional<GameSafeRecord> ReadRecord();

private:
    FileReader m_file;
    CVersionArchive m_archive;
};

}  // namespace murvel
