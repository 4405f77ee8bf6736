/*
 * Checks the matchings in which no two subjects may share a group twice, using tables written by
 * hand, the rules themselves and an exhaustive search. A Design describes one experiment and runs
 * the typed search on it. LastCellFits holds the rules for one more cell, and FillByBruteForce
 * builds on it to find the first valid table in reading order. The shortcuts of the real search
 * must lead to that same table.
 */
#include "editor/matching/absolute_stranger.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/editor/matching/group_rows.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

struct Design {
    int periods;
    int groups;
    std::vector<int> typeCounts;

    int Subjects() const { return groups * std::reduce(typeCounts.begin(), typeCounts.end()); }

    // Subjects are numbered type by type, in blocks of groups * typeCounts[type]. With 3 groups of
    // {1, 2}, subject 4 leaves 1 after the first block of 3 and -5 after the second of 6, so its
    // type is 1. The subject must be below Subjects(), or the loop runs past the last type.
    int TypeOf(int subject) const {
        int type = 0;
        while ((subject -= groups * typeCounts[type]) >= 0) {
            ++type;
        }
        return type;
    }

    StrangerSearchResult Search() const {
        return AbsoluteTypedStrangerMatching(periods, Subjects(), typeCounts);
    }
};

// Whether the last of the cells, which stand in reading order, breaks no rule.
bool LastCellFits(const Design& design, const std::vector<int>& cells) {
    const int subjects = design.Subjects();
    const int last = static_cast<int>(cells.size()) - 1;
    const int subject = last % subjects;
    int sameType = 0;
    for (int other = 0; other < subject; ++other) {
        if (cells[last - subject + other] != cells[last]) {
            continue;
        }
        sameType += design.TypeOf(other) == design.TypeOf(subject) ? 1 : 0;
        // Two subjects who share a group now must not have shared one in an earlier row. For four
        // subjects, 1 1 2 2 followed by 1 1 fails here, since subjects 0 and 1 have met.
        for (int row = 0; row < last - subject; row += subjects) {
            if (cells[row + other] == cells[row + subject]) {
                return false;
            }
        }
    }
    return sameType < design.typeCounts[design.TypeOf(subject)];
}

// The first table in reading order, found by trying everything.
bool FillByBruteForce(const Design& design, std::vector<int>& cells) {
    if (std::ssize(cells) == std::ptrdiff_t{design.periods} * design.Subjects()) {
        return true;
    }
    for (int group = 1; group <= design.groups; ++group) {
        cells.push_back(group);
        if (LastCellFits(design, cells) && FillByBruteForce(design, cells)) {
            return true;
        }
        cells.pop_back();
    }
    return false;
}

// Four subjects form six pairs and a period uses two of them, so three periods use up every pair.
TEST(AbsoluteStranger, FourSubjectsInPairsMeetEachOtherOnce) {
    const StrangerSearchResult result = AbsoluteStrangerMatching(3, 4, 2);
    EXPECT_EQ(result.outcome, SearchOutcome::Complete);
    EXPECT_EQ(RowsOf(result.groups), (Rows{{1, 1, 2, 2}, {1, 2, 1, 2}, {1, 2, 2, 1}}));
}

TEST(AbsoluteStranger, PeriodsThatCannotBeMatchedHaveEverybodyInGroupOne) {
    const StrangerSearchResult pairs = AbsoluteStrangerMatching(4, 4, 2);
    EXPECT_EQ(pairs.outcome, SearchOutcome::Partial);
    EXPECT_EQ(pairs.matchedPeriods, 3);
    EXPECT_EQ(RowsOf(pairs.groups), (Rows{{1, 1, 2, 2}, {1, 2, 1, 2}, {1, 2, 2, 1}, {1, 1, 1, 1}}));

    // Three subjects who have met cannot be spread over two groups.
    const StrangerSearchResult triples = AbsoluteStrangerMatching(2, 6, 2);
    EXPECT_EQ(triples.outcome, SearchOutcome::Partial);
    EXPECT_EQ(RowsOf(triples.groups), (Rows{{1, 1, 1, 2, 2, 2}, {1, 1, 1, 1, 1, 1}}));
}

// The first three subjects are of one type and the last three of the other. Each can meet three
// partners, so a fourth period is impossible.
TEST(AbsoluteStranger, TypedPairsRotateOneTypeAgainstTheOther) {
    const StrangerSearchResult result = AbsoluteTypedStrangerMatching(4, 6, {1, 1});
    EXPECT_EQ(result.outcome, SearchOutcome::Partial);
    EXPECT_EQ(RowsOf(result.groups),
              (Rows{{1, 2, 3, 1, 2, 3}, {1, 2, 3, 2, 3, 1}, {1, 2, 3, 3, 1, 2}, {1, 1, 1, 1, 1, 1}}));
}

TEST(AbsoluteStranger, NoPairMeetsTwiceAndEveryGroupHasItsTypes) {
    const Design designs[] = {{11, 6, {2}},   {4, 3, {3}},       {5, 4, {4}},   {3, 5, {3}},
                              {6, 6, {1, 1}}, {3, 3, {1, 1, 1}}, {3, 5, {1, 2}}};
    for (const Design& design : designs) {
        SCOPED_TRACE(testing::Message() << design.groups << " groups, " << design.periods << " periods");
        const StrangerSearchResult result = design.Search();
        ASSERT_EQ(result.outcome, SearchOutcome::Complete);
        // Kept across all rows of a design, so that a pair met in one period is recognised in a
        // later one.
        std::set<std::pair<int, int>> pairs;
        for (const std::vector<int>& row : RowsOf(result.groups)) {
            std::map<std::pair<int, int>, int> countByGroupAndType;
            for (int subject = 0; subject < design.Subjects(); ++subject) {
                ASSERT_THAT(row[subject], testing::AllOf(testing::Ge(1), testing::Le(design.groups)));
                const int type = design.TypeOf(subject);
                // An upper bound is enough: if no count goes beyond its limit, all of them must
                // reach it, because the subjects exactly fill the groups. The inner parentheses
                // keep the macro from splitting its argument at the comma in the braces.
                EXPECT_LE((++countByGroupAndType[{row[subject], type}]), design.typeCounts[type]);
                for (int other = 0; other < subject; ++other) {
                    EXPECT_TRUE(row[other] != row[subject] || pairs.emplace(other, subject).second);
                }
            }
        }
    }
}

// The designs are small because the brute force backtracks over single cells. Equality of the
// cells demands the same table, not just another valid one.
TEST(AbsoluteStranger, ShortcutsFindTheTableThatTryingEverythingFinds) {
    const Design designs[] = {{5, 3, {2}},    {7, 4, {2}},    {4, 3, {3}},      {3, 4, {3}},
                              {5, 5, {1, 1}}, {3, 4, {2, 1}}, {4, 4, {1, 1, 1}}};
    for (const Design& design : designs) {
        std::vector<int> expected;
        ASSERT_TRUE(FillByBruteForce(design, expected));
        EXPECT_EQ(design.Search().groups.Cells(), expected)
            << design.groups << " groups, " << design.periods << " periods";
    }
}

// The group size is 6 / 6 = 1 in the first call, and the type counts add up to 1 and 0 in the
// others.
TEST(AbsoluteStranger, GroupsOfOneAreNotSearched) {
    EXPECT_EQ(AbsoluteStrangerMatching(2, 6, 6).outcome, SearchOutcome::GroupsTooSmall);
    EXPECT_EQ(AbsoluteTypedStrangerMatching(2, 6, {1, 0}).outcome, SearchOutcome::GroupsTooSmall);
    EXPECT_EQ(AbsoluteTypedStrangerMatching(2, 6, {}).outcome, SearchOutcome::GroupsTooSmall);
}

// Six subjects in pairs do have a matching for five periods, so the search ends early because of
// the stop requested from within its own callback. Two periods stay matched and no third is
// reported.
TEST(AbsoluteStranger, ReportsEachPeriodAndStopsOnRequest) {
    std::stop_source source;
    std::vector<int> progress;
    const auto stopAfterTwo = [&](int matched) {
        progress.push_back(matched);
        if (matched == 2) {
            source.request_stop();
        }
    };
    const StrangerSearchResult result = AbsoluteStrangerMatching(5, 6, 3, {source.get_token(), stopAfterTwo});
    EXPECT_EQ(result.outcome, SearchOutcome::Cancelled);
    EXPECT_EQ(result.matchedPeriods, 2);
    EXPECT_THAT(progress, ElementsAre(1, 2));
}

}  // namespace
}  // namespace murvel::test
