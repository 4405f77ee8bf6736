// The places of the records that a replay reads.
#include "server/files/replay_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/foundation/allocation_meter.h"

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

// A room of ten subjects whose records and broadcasts take turns, handed over a hundred at a time.
TEST(ReplayIndex, TakesAFewBytesARecordAndGivesOneSubjectsPlacesInFileOrder) {
    constexpr int kRecords = 100'000;
    constexpr int kBroadcast = -3;
    ReplayIndex index;
    std::vector<RecordPlace> expected;
    std::uint64_t end = 4;
    {
        const AllocationMeter meter;
        for (int record = 0; record < kRecords; ++record) {
            const RecordPlace place{.offset = end, .length = 30U + record % 7, .tag = record % 11 - 1};
            index.Note(place);
            end += place.length;
            if (record % 100 == 99) {
                index.Confirm(end);
            }
        }
        index.Confirm(end);
        EXPECT_LE(meter.Bytes(), std::size_t{8} * kRecords);
    }
    for (std::uint64_t offset = 4, record = 0; record < kRecords; ++record) {
        const RecordPlace place{.offset = offset, .length = 30U + record % 7, .tag = int(record % 11) - 1};
        if (place.tag == 3 || place.tag == kBroadcast) {
            expected.push_back(place);
        }
        offset += place.length;
    }
    EXPECT_EQ(index.Places(3, kBroadcast), expected);
}

// A room of a hundred subjects whose records of 300 bytes take turns: each takes two varints of three and two
// bytes. Each subject's varints come to just over a power of two, where a buffer that doubles as it grows has
// asked for four times its bytes in all.
TEST(ReplayIndex, HoldsItsVarintsAndAtMostABlockMoreForEachSubject) {
    constexpr int kSubjects = 100;
    constexpr int kRecordsEach = 1540;
    constexpr std::uint64_t kLength = 300;
    constexpr std::size_t kVarintBytes = std::size_t{5} * kSubjects * kRecordsEach;
    constexpr std::size_t kBlockBytes = 1024;
    ReplayIndex index;
    std::uint64_t end = 4;
    {
        const AllocationMeter meter;
        for (int record = 0; record < kSubjects * kRecordsEach; ++record) {
            index.Note({.offset = end, .length = kLength, .tag = record % kSubjects});
            end += kLength;
            if (record % 100 == 99) {
                index.Confirm(end);
            }
        }
        index.Confirm(end);
        EXPECT_LE(meter.Bytes(), kVarintBytes + kVarintBytes / 10 + kSubjects * kBlockBytes);
    }
    const std::vector<RecordPlace> places = index.Places(kSubjects - 1, kSubjects - 1);
    ASSERT_EQ(places.size(), std::size_t{kRecordsEach});
    EXPECT_EQ(places.back(), (RecordPlace{end - kLength, kLength, kSubjects - 1}));
}

TEST(ReplayIndex, ForgetsTheRecordsThatACutTookAndCountsOnlyWholeOnes) {
    ReplayIndex index;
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

}  // namespace
}  // namespace test
}  // namespace murvel
