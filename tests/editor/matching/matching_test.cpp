/*
 * Checks the matchings that need no search, and the operations that rework a finished table.
 * Tables are made for a number of periods, subjects and groups, then changed in place and compared
 * row by row. The random operations are judged by the set of results they reach and, for
 * shuffling, by how often each occurs.
 */
#include "editor/matching/matching.h"

#include <limits>
#include <map>
#include <set>
#include <vector>

#include <gmock/gmock.h>

#include "tests/editor/matching/group_rows.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::UnorderedElementsAre;

using MatchingTest = AppTest;

TEST_F(MatchingTest, PartnersAreNeighboursInEveryPeriod) {
    EXPECT_EQ(RowsOf(PartnerMatching(2, 6, 3)), (Rows{{1, 1, 2, 2, 3, 3}, {1, 1, 2, 2, 3, 3}}));
}

// If the 20 divisions are equally likely, the chance that 500 rows miss one of them is far below
// one in a million.
TEST_F(MatchingTest, StrangersFormFullGroupsInEveryPossibleWay) {
    std::set<std::vector<int>> seen;
    for (const std::vector<int>& row : RowsOf(StrangerMatching(500, 6, 2))) {
        EXPECT_THAT(row, UnorderedElementsAre(1, 1, 1, 2, 2, 2));
        seen.insert(row);
    }
    EXPECT_EQ(seen.size(), 20U);  // The ways to choose three of six.
}

TEST_F(MatchingTest, TheFirstPeriodCanBeRepeated) {
    CLong2DArray table = PartnerMatching(3, 3, 3);
    // A 7 is no group of this table, so its appearance in the later rows shows that they are
    // copied from the first row and not matched anew.
    table.SetCell(0, 1, 7);
    RepeatFirstPeriod(table);
    EXPECT_EQ(RowsOf(table), (Rows{{1, 7, 3}, {1, 7, 3}, {1, 7, 3}}));
}

// Results beyond the range of int stop at its largest value: 2 * kLargest becomes kLargest.
// Negative results are kept, as 1 - 3 = -2 shows.
TEST_F(MatchingTest, TransformsComputeWithoutOverflow) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    const auto transformed = [](MatchingTransform action, int value) {
        CLong2DArray table = PartnerMatching(1, 2, 2);
        TransformMatching(table, action, value);
        return table.Cells();
    };
    EXPECT_EQ(transformed(MatchingTransform::Add, -3), (std::vector{-2, -1}));
    EXPECT_EQ(transformed(MatchingTransform::Multiply, 0), (std::vector{0, 0}));
    EXPECT_EQ(transformed(MatchingTransform::Multiply, kLargest), (std::vector{kLargest, kLargest}));
    EXPECT_EQ(transformed(MatchingTransform::None, 5), (std::vector{1, 2}));
}

// With three groups of one, each row starts as 1 2 3 and shows directly where the columns went.
// Equal rows prove that one order serves all periods.
TEST_F(MatchingTest, ShufflingMovesWholeColumnsAndFavoursNoOrder) {
    std::map<std::vector<int>, int> counts;
    for (int draw = 0; draw < 6000; ++draw) {
        CLong2DArray table = PartnerMatching(2, 3, 3);
        TransformMatching(table, MatchingTransform::Shuffle, 0);
        const Rows rows = RowsOf(table);
        ASSERT_EQ(rows[0], rows[1]);
        ++counts[rows[0]];
    }
    EXPECT_EQ(counts.size(), 6U);
    for (const auto& [order, count] : counts) {
        EXPECT_THAT(order, UnorderedElementsAre(1, 2, 3));
        // Each of the 6 orders is expected 1000 times with a standard deviation of about 29, so
        // the tolerance is roughly 3.5 deviations.
        EXPECT_NEAR(count, 1000, 100);
    }
}

}  // namespace
}  // namespace murvel::test
