// Where the GameSafe's records of each tag begin and end, noted as they are written, so that a replay reads
// the records that it sends and nothing else. Each record takes a few bytes here.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace murvel {

struct RecordPlace {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    int tag = 0;
};

class ReplayIndex {
public:
    // A record was written there, behind all those noted before. It counts once the file holds it (Confirm).
    void Note(const RecordPlace& place);
    // The records that end within the file's first `size` bytes are there for good.
    void Confirm(std::uint64_t size);
    // The file was cut back to `size`: the records noted beyond it are gone.
    void CutBack(std::uint64_t size);

    // The places of the confirmed records of both tags, in file order.
    std::vector<RecordPlace> Places(int tag, int otherTag) const;

private:
    // Varints, two for each record: its distance from the end of the one before of its tag, and its length.
    // They grow in blocks that stay where they are, so that a tag holds its bytes and at most a block more,
    // where a string that doubles would hold up to twice its bytes and leave its old copies behind.
    struct Tagged {
        std::deque<char> places;
        std::uint64_t end = 0;
    };

    void Read(int tag, std::vector<RecordPlace>& places) const;

    std::map<int, Tagged> m_tags;
    std::vector<RecordPlace> m_unconfirmed;
};

}  // namespace murvel
