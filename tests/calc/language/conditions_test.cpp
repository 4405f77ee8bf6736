/*
 * Checks how conditions compare values, stop once the result is decided, and use same() to compare
 * a record with the scope outside it. The tests also look at what evaluation leaves behind, such
 * as the next random number or the open scopes.
 */
#include "calc/context/guards.h"
#include "calc/language/parse.h"
#include "calc/tables/var_table_cursor.h"
#include "tests/calc/language/language_fixture.h"

namespace murvel::test {
namespace {

using Conditions = LanguageTest;

TEST_F(Conditions, ComparisonsConvertTheRightSideToTheTypeOfTheLeft) {
    Given("g: n b s | 1i TRUE 'ab'");
    // Beside b, 0.5 turns into TRUE and the two are equal; in "0.5 == b" the TRUE turns into 1 and
    // they differ.
    ExpectTrue({"1 < 2", "2 <= 2", "2 == 2", "1 != 2", "2 >= 2", "3 > 2", "1 == n", "n == b", "b == 0.5",
                "b != 0", R"(s == "ab")", R"(s < "abc")", R"(s > "B")", "s < char(200)", "0 / 0 != 0 / 0"});
    ExpectFalse({"2 < 2", "3 <= 2", "1 == 2", "2 != 2", "1 >= 2", "2 > 2", "0.5 == b", R"(s == "AB")",
                 "0 / 0 == 0 / 0", "0 / 0 <= 1", "0 / 0 >= 1"});
}

TEST_F(Conditions, OnlyWhatDecidesIsEvaluated) {
    ExpectTrue({"or(TRUE, random() < 0)", "TRUE | random() < 0", "or(FALSE, TRUE)", "and(TRUE, not(FALSE))"});
    ExpectFalse({"and(FALSE, random() > 0)", "FALSE & random() > 0", "and(TRUE, FALSE)", "FALSE | FALSE"});
    ExpectValues({{"if (TRUE, 1, random())", "1"}, {R"(if (FALSE, char(random()), "no"))", "'no'"}});
    // This is still the generator's first number, so no random() above was evaluated.
    EXPECT_EQ(Real("random()"), RandomGenerator(kSeed).Uniform());
}

TEST_F(Conditions, SameLooksOneScopeFurtherOut) {
    Given("t: Group Name n | 1 'a' 5i | 2 'b' 5i | 1 'b' 6i", "t:2");
    // The open record is the third, with Group 1, so the first sum is 5 + 6 = 11. In the last case
    // the group sums are 11, 5 and 11, and two match.
    ExpectValues({{"sum(same(Group), n)", "11"},
                  {"count(same(Name))", "2"},
                  {"count(same(n))", "1"},
                  {"count(same(Group) & not(same(Name)))", "1"},
                  {"count(same(sum(Group == :Group, n)))", "2"}});
}

TEST_F(Conditions, SameLeavesIteratorsAndCursorsAsTheyWere) {
    Given("g: i Group | 2 1; t: Group x | 1 1 | 2 2 | 1 3 | 1 4");
    ExpectValues({{"iterator(i, 4).sum(not(same(i)), i)", "8"}});

    CVarTableCursor cursor("t", "x != 3", "-x");
    cursor.Refresh(context);
    const auto sameGroup = ParseCondition("same(Group)");
    std::string seen;
    for (context.OpenCursorScope(cursor); context.NextRecord();) {
        seen += sameGroup->Evaluate(context) ? '=' : '#';
        // same() has looked past the cursor's scope to g; unless it puts that scope back, x is
        // read from the wrong place.
        seen += Describe(*context.FindCell("x"));
    }
    EXPECT_EQ(seen, "=4#2=1");
}

TEST_F(Conditions, SameNeedsNoScope) {
    context.ClearScopes();
    ExpectTrue({"same(1)"});
    EXPECT_EQ(DescribeScopes(context), "");
}

}  // namespace
}  // namespace murvel::test
