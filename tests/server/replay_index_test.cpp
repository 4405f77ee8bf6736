// The places of the records that a replay reads.
#include "server/files/replay_index.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/foundation/allocation_meter.h"
#include "tests/server/full_disk.h"
#include "tests/support/temp_folder.h"

namespace murvel {

bool operator==(const RecordPlace& left, const RecordPlace& right) {
    return left.offset == right.offset && left.length == right.length && left.tag == right.tag;
}

void PrintTo(const RecordPlace& place, std::ostream* out) {
    *out << place.tag << '@' << place.offset << '+' << place.length;
}

namespace test {
namespace {

using testing::ElementsAre;

constexpr int kBroadcast = -3;

// Records of `length` bytes, one after the other from the version word on, given in turn to the tags
// -1 .. tags - 2, so that -1 stands for the received events and -3 has none.
std::vector<RecordPlace> Room(int tags, int records, std::uint64_t length, std::uint64_t start = 4) {
    std::vector<RecordPlace> places;
    for (int record = 0; record < records; ++record) {
        places.push_back({.offset = start, .length = length + record % 7, .tag = record % tags - 1});
        start += places.back().length;
    }
    return places;
}

// Noted and confirmed a hundred at a time, as a room's turns hand them over.
void NoteAll(ReplayIndex& index, const std::vector<RecordPlace>& places) {
    for (std::size_t record = 0; record < places.size(); ++record) {
        index.Note(places[record]);
        if (record % 100 == 99) {
            index.Confirm(places[record].offset + places[record].length);
        }
    }
    index.Confirm(places.back().offset + places.back().length);
}

std::vector<RecordPlace> OfTags(const std::vector<RecordPlace>& places, int tag, int otherTag) {
    std::vector<RecordPlace> of;
    std::ranges::copy_if(places, std::back_inserter(of),
                         [&](const RecordPlace& place) { return place.tag == tag || place.tag == otherTag; });
    return of;
}

// A room of 500 in which each subject has a few records so far, as in its first periods: each holds about
// its own bytes, not a block's.
TEST(ReplayIndex, AFewRecordsOfManyTagsTakeAboutTheirBytes) {
    const test::TempFolder folder;
    constexpr int kTags = 500;
    constexpr int kRecordsOfEach = 10;
    const std::vector<RecordPlace> places = Room(kTags, kTags * kRecordsOfEach, 30);
    ReplayIndex index(folder.Path());
    {
        const AllocationMeter meter;
        NoteAll(index, places);
        // Four bytes of varints a record (a distance past 499 others, and a length) behind a head of 16, in a
        // string that asks for up to four times that as it doubles; and the tag's node.
        constexpr std::size_t kEachTag = 4 * (16 + 4 * kRecordsOfEach) + 128;
        EXPECT_LE(meter.Bytes(), kTags * kEachTag + 16 * 1024);
    }
    EXPECT_EQ(index.Places(3, kBroadcast), OfTags(places, 3, kBroadcast));
}

// Each record takes three bytes of varints, so a tag fills a block of about a kilobyte every 340 of its
// records. The heap holds that block, not the tag's records, and a replay reads its blocks back in order.
TEST(ReplayIndex, HoldsABlockForEachTagHoweverManyRecordsItNotes) {
    const test::TempFolder folder;
    for (const auto& [tags, records] : {std::pair{11, 100'000}, {11, 400'000}, {101, 400'000}}) {
        SCOPED_TRACE(testing::Message() << tags << " tags, " << records << " records");
        const std::vector<RecordPlace> places = Room(tags, records, 30);
        ReplayIndex index(folder.Path());
        {
            const AllocationMeter meter;
            NoteAll(index, places);
            // A first block grows as its string does, to twice a block at most, and the later ones reuse it.
            EXPECT_LE(meter.Bytes(), std::size_t(tags) * 4096 + 16 * 1024);
        }
        EXPECT_EQ(index.Places(3, kBroadcast), OfTags(places, 3, kBroadcast));
        EXPECT_EQ(index.Places(-1, -1), OfTags(places, -1, -1));
        EXPECT_EQ(index.Places(tags - 2, 0), OfTags(places, tags - 2, 0));
    }
    // Its scratch file left nothing behind.
    EXPECT_THAT(folder.Names(), testing::IsEmpty());
}

TEST(ReplayIndex, ForgetsTheRecordsThatACutTookAndCountsOnlyWholeOnes) {
    const test::TempFolder folder;
    ReplayIndex index(folder.Path());
    index.Note({.offset = 4, .length = 10, .tag = 1});
    index.Note({.offset = 14, .length = 10, .tag = 1});
    index.Note({.offset = 24, .length = 10, .tag = 2});
    index.Confirm(20);
    EXPECT_THAT(index.Places(1, 2), ElementsAre(RecordPlace{4, 10, 1}));
    index.CutBack(24);
    index.Note({.offset = 24, .length = 5, .tag = 1});
    index.Confirm(29);
    EXPECT_THAT(index.Places(1, 2),
                ElementsAre(RecordPlace{4, 10, 1}, RecordPlace{14, 10, 1}, RecordPlace{24, 5, 1}));
    EXPECT_THAT(index.Places(2, 2), testing::IsEmpty());
}

// A tag's records of 300 bytes, one after the other, take three bytes each, so its first block goes to the
// scratch file with its 342nd record. The cut takes records that would have filled the second.
TEST(ReplayIndex, CutBackAcrossABlockKeepsTheBlocksBeforeAndGoesOnBehindThem) {
    const test::TempFolder folder;
    ReplayIndex index(folder.Path());
    const std::vector<RecordPlace> written = Room(1, 1000, 300);
    for (const RecordPlace& place : written) {
        index.Note(place);
    }
    const std::uint64_t cut = written[399].offset + written[399].length;
    index.CutBack(cut);
    std::vector<RecordPlace> expected(written.begin(), written.begin() + 400);
    const std::vector<RecordPlace> after = Room(1, 500, 5, cut);
    NoteAll(index, after);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(index.Places(-1, -1), expected);
    EXPECT_THAT(index.Places(0, kBroadcast), testing::IsEmpty());
}

// Two blocks fit into the scratch file, then the disk is full: the rest stay in the heap, which grows
// with them, and go to the file when it takes them again.
TEST(ReplayIndex, KeepsTheBlocksThatTheDiskCannotTakeAndWritesThemWhenItCan) {
    const test::TempFolder folder;
    ReplayIndex index(folder.Path());
    const std::vector<RecordPlace> places = Room(1, 4000, 300);
    const auto part = [&](int from, int to) {
        return std::vector<RecordPlace>(places.begin() + from, places.begin() + to);
    };
    {
        const FullDisk disk(2 * (16 + 1026) + 100);
        const AllocationMeter meter;
        NoteAll(index, part(0, 3000));
        // 2,316 records stayed in the heap, three bytes each.
        EXPECT_GE(meter.Bytes(), std::size_t{6000});
        EXPECT_EQ(index.Places(-1, -1), part(0, 3000));
    }
    NoteAll(index, part(3000, 4000));
    EXPECT_EQ(index.Places(-1, -1), places);
}

TEST(ReplayIndex, KeepsItsBlocksInTheHeapWhereNoScratchFileCanBeMade) {
    const test::TempFolder folder;
    ReplayIndex index(folder / "gone");
    const std::vector<RecordPlace> places = Room(3, 3000, 300);
    NoteAll(index, places);
    EXPECT_EQ(index.Places(0, 1), OfTags(places, 0, 1));
}

}  // namespace
}  // namespace test
}  // namespace murvel
