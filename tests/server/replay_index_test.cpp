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
