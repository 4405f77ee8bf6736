/*
 * Checks the commands that write matchings into the selected part of a parameter table. The
 * fixture plays the dialogs itself: it passes itself to each command, answers with fixed type
 * counts and a fixed transformation, and runs a search at once on the calling thread. Questions
 * are answered from a queue, and the groups in the table and the messages shown tell what a
 * command did.
 */
#include "editor/parameter_table/matching_commands.h"

#include "tests/editor/parameter_table/table_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The groups before any matching, with everybody in group 1.
constexpr char kUnmatched[] = "1 1 1 1|1 1 1 1|1 1 1 1|1 1 1 1";

class MatchingCommandsTest : public TableTest, public MatchingDialogs {
protected:
    void Match(Matching matching, const GridSelection& selection = {}) {
        MatchSelection(matching, grid, selection, *this);
    }

    // The counts add up to 2, which suits the fixture's four subjects in two groups. Another group
    // size makes the parse fail.
    std::optional<std::vector<int>> AskTypeCounts(int groupSize) override {
        return ParseTypeCounts("1+1", groupSize);
    }
    std::optional<Transformation> AskTransformation() override {
        return Transformation{MatchingTransform::Add, 2};
    }
    std::optional<StrangerSearchResult> RunSearch(int /*periods*/, const Search& search) override {
        // The hook runs before the search, so a test can change the run between the command's
        // start and the writing of its result.
        duringSearch();
        return search({});
    }

    std::function<void()> duringSearch = [] {};
};

// Row 0 and column 0 hold the heads. Each command changes just its own region: period 1 becomes 1
// 1 2 2, period 2 copies it in columns 2 to 4, its first cell becomes 1 + 2 = 3, and periods 3 and
// 4 get the typed matching.
TEST_F(MatchingCommandsTest, OnlyTheSelectedRegionIsMatched) {
    Match(Matching::Partner, WholeRows(0, 1));
    EXPECT_TRUE(document->IsModified());
    Match(Matching::AsFirstPeriod, Block({1, 2}, {2, 4}));
    Match(Matching::Transform, Cell({2, 1}));
    world.dialogs.answers = {true};
    Match(Matching::AbsoluteTypedStranger, WholeRows(3, 4));
    EXPECT_EQ(Groups(), "1 1 2 2|3 1 2 2|1 2 1 2|1 2 2 1");
}

TEST_F(MatchingCommandsTest, APartialMatchingIsWrittenOnlyOnRequest) {
    // The first command is declined before it searches. The second is allowed to search, but its
    // partial result is declined, so nothing is written.
    world.dialogs.answers = {false, true, false};
    Match(Matching::AbsoluteStranger);
    Match(Matching::AbsoluteStranger);
    EXPECT_THAT(world.dialogs.questions.back().text, StartsWith("It is not possible"));
    EXPECT_EQ(Groups(), kUnmatched);
    EXPECT_FALSE(document->IsModified());

    world.dialogs.answers = {true, true, true, true};
    MatchWholeTable(Matching::AbsoluteStranger, grid, *this);
    EXPECT_THAT(world.dialogs.questions.back().text, StartsWith("Is is not possible"));
    // Two subjects in two groups make groups of one, so the table keeps what the command before
    // has written.
    Match(Matching::AbsoluteStranger, WholeColumns(3, 4));
    EXPECT_THAT(TakeMessages(), ElementsAre("WARNING: Your groupsize is 1. No matching is done."));
    EXPECT_EQ(Groups(), "1 1 2 2|1 2 1 2|1 2 2 1|1 1 1 1");
}

// Three selected subjects do not divide into two groups, nor do all four subjects into three.
TEST_F(MatchingCommandsTest, HeadsAloneAndUnequalGroupsAreRefused) {
    Match(Matching::Transform, WholeRows(0, 0));
    Match(Matching::Partner, WholeColumns(0, 0));
    Match(Matching::Stranger, WholeColumns(1, 3));
    document->GetTreatment().GetGenParam().numGroups = 3;
    MatchWholeTable(Matching::AbsoluteTypedStranger, grid, *this);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("only role"), HasSubstr("only period"),
                                            HasSubstr("of (selected) subjects"), HasSubstr("of subjects")));
    EXPECT_EQ(Groups(), kUnmatched);
}

// Period 2 is still open when the command starts but has begun when the search returns. The whole
// result is then dropped, even for periods 3 and 4.
TEST_F(MatchingCommandsTest, APeriodThatBeginsDuringTheSearchKeepsItsGroups) {
    StartRun();
    duringSearch = [this] { PlayPeriod(); };
    world.dialogs.answers = {true};
    Match(Matching::AbsoluteStranger, WholeRows(2, 4));
    EXPECT_THAT(TakeMessages(), ElementsAre(kPastPeriods));
    EXPECT_EQ(Groups(), kUnmatched);

    // Partner matching runs no search, so the hook stays quiet. Period 3 then starts with the new
    // groups.
    Match(Matching::Partner, WholeRows(3, 4));
    PlayPeriod();
    EXPECT_EQ(Number("subjects", "Group", 3), 2);
}

TEST_F(MatchingCommandsTest, TypeCountsMustBeNumbersThatFillAGroup) {
    EXPECT_EQ(ParseTypeCounts(" 2 + 3+5 ", 10), (std::vector{2, 3, 5}));
    // The parts of 11+-1 do add up to 10, but a negative count is refused before the sum matters.
    for (const char* text : {"2+x", "11+-1", "10+"}) {
        EXPECT_FALSE(ParseTypeCounts(text, 10));
        EXPECT_THAT(TakeMessages(), ElementsAre("Syntax error")) << text;
    }
    // A blank text has no counts and the sum 0. The last text adds up to 4294967306, which would
    // wrap round to 10 in 32 bits and so pass for the right size.
    for (const char* text : {"2+3", " ", "2147483647+2147483647+12"}) {
        EXPECT_FALSE(ParseTypeCounts(text, 10));
        EXPECT_THAT(TakeMessages(), ElementsAre("The sum must be equal to the groupsize.")) << text;
    }
}

}  // namespace
}  // namespace murvel::test
