// Where the GameSafe's records of each tag begin and end, noted as they are written, so that a replay reads
// the records that it sends and nothing else. Each record takes a few bytes, and those of a whole session
// lie in a scratch file of the index's own: the heap holds a block for each tag, however long the session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/io/native_file.h"

namespace murvel {

struct RecordPlace {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    int tag = 0;
};

class ReplayIndex {
public:
    // The scratch file goes into that folder when the first block is full, and is gone when the index is.
    explicit ReplayIndex(std::filesystem::path folder);
    ReplayIndex(const ReplayIndex&) = delete;
    ReplayIndex& operator=(const ReplayIndex&) = delete;
    ~ReplayIndex();

    // A record was written there, behind all those noted before. It counts once the file holds it (Confirm).
    void Note(const RecordPlace& place);
    // The records that end within the file's first `size` bytes are there for good.
    void Confirm(std::uint64_t size);
    // The file was cut back to `size`: the records noted beyond it are gone.
    void CutBack(std::uint64_t size);

    // The places of the confirmed records of both tags, in file order. Throws FileError when the scratch
    // file cannot be read back.
    std::vector<RecordPlace> Places(int tag, int otherTag);

private:
    // Varints, two for each record: its distance from the end of the one before of its tag, and its length.
    // A full block goes to the scratch file behind a head that says where the tag's block before it lies, so
    // that a tag's blocks are found from its last one. A block that cannot be written stays in memory and
    // grows on, and is tried again when it has grown by another block: no record is ever lost for a full
    // disk.
    struct Tagged {
        // The head, then the varints.
        std::string block;
        // The bytes of varints at which it goes to the scratch file.
        std::uint64_t spillAt = 0;
        // In the scratch file: the start of the tag's last block there, plus one (none: 0), and the bytes
        // of varints that its blocks hold in all.
        std::uint64_t lastBlock = 0;
        std::uint64_t spilledBytes = 0;
        std::uint64_t end = 0;
    };

    void Add(Tagged& tagged, const RecordPlace& place);
    void Spill(Tagged& tagged);
    void OpenScratch();
    void Read(int tag, std::vector<RecordPlace>& places);
    std::string ReadVarints(const Tagged& tagged);

    std::filesystem::path m_folder;
    std::map<int, Tagged> m_tags;
    std::vector<RecordPlace> m_unconfirmed;
    // Appended to through one descriptor and read back through the other.
    std::unique_ptr<NativeFile> m_scratch;
    std::unique_ptr<NativeFile> m_scratchReader;
    // Where the system keeps a file while it is open, it is removed when the index is done with it.
    std::filesystem::path m_scratchLeft;
};

}  // namespace murvel
