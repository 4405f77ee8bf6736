/*
 * Checks how a context finds variables through its list of open scopes, and how loops, iterators
 * and guards change that list. The fixture opens three scopes over three tables, contracts
 * innermost, and every table has an n, so the value read tells which scope answered. A loop is
 * opened, then moved by NextRecord, then read. Several tests end by comparing scopes or tables
 * with an earlier state, as a scope left behind would change every later lookup.
 */
#include <limits>

#include <gmock/gmock.h>

#include "calc/context/guards.h"
#include "calc/tables/var_table_cursor.h"
#include "tests/calc/support/table_notation.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ScopesTest : public AppTest {
protected:
    // The variable in each record of the scope that has just been opened.
    std::vector<double> Walk(const CVarName& variable) {
        std::vector<double> numbers;
        // NextRecord must run before the first read. The call that returns false has also closed
        // the scope, so callers do not pop it.
        while (context.NextRecord()) {
            numbers.push_back(context.GetNumber(variable));
        }
        return numbers;
    }

    // The open records are globals:0, subjects:1 and contracts:0, which makes n 10, 30 or 40, s 3
    // and x[2] 8.
    CMultiVarTable context = MakeContext(
        "globals: g n | 1 10; subjects: s n x[1] x[2] | 2 20 5 6 | 3 30 7 8; contracts: c n | 4 40",
        "globals subjects:1 contracts", 3);
};

// Level 0 is the innermost scope; negative levels mean the outermost, so -1 and -5 both give 10.
// With auto scope on, the search continues outward: s from level 0 passes contracts and gives 3.
// It does not turn inward, so c from level 1 is not found.
TEST_F(ScopesTest, NamesAreSoughtFromTheirLevelOutward) {
    const struct {
        const char* name;
        int level;
        double withAutoScope;  // 0: not found
        double without;
    } cases[] = {
        {"n", 0, 40, 40},  {"n", 1, 30, 30},  {"n", 2, 10, 10}, {"n", 3, 0, 0},
        {"n", -1, 10, 10}, {"n", -5, 10, 10}, {"s", 0, 3, 0},   {"g", 1, 1, 0},
        {"c", 1, 0, 0},    {"s", -1, 0, 0},   {"N", 0, 0, 0},
    };
    for (const auto& [name, level, withAutoScope, without] : cases) {
        context.SetAutoScope(true);
        EXPECT_EQ(context.GetNumber(name, level), withAutoScope) << name << level;
        context.SetAutoScope(false);
        EXPECT_EQ(context.GetNumber(name, level), without) << name << level;
    }
    // Auto scope is still off from the last turn of the loop, and contracts has no x.
    EXPECT_FALSE(context.FindArrayElementCell("x", 2));
    context.SetAutoScope(true);
    EXPECT_EQ(context.FindArrayElementCell("x", 2), CValueReal(8));
    EXPECT_FALSE(context.HasArray("x"));
}

TEST_F(ScopesTest, AScopeWithoutItsTableOrRecordFindsAndStoresNothing) {
    const std::string before = Describe(context);
    for (const ScopePosition& scope : ScopeList{{"missing", 0}, {"subjects", 2}, {"subjects", -2}}) {
        const CScopeCloser closer(context, scope.table, scope.record);
        // A failed GetValue must leave the 99 alone. As no table holds a 99, a store that slipped
        // into another scope would show in the description.
        CValueReal target(99);
        EXPECT_FALSE(context.GetValue("n", target));
        EXPECT_EQ(target.GetNumber(), 99);
        context.SetValue("n", target);
    }
    EXPECT_EQ(Describe(context), before);
    EXPECT_EQ(DescribeChanges(context), "");
}

TEST_F(ScopesTest, OpenScopesFollowTheNameWhenATableIsReplaced) {
    const CVarName n("n");
    EXPECT_EQ(context.GetNumber(n, 1), 30);
    // The table lives on as OLDsubjects, so the scope subjects:1 leads nowhere until a new table
    // takes the name. It then reads record 1 of that table.
    context.RetireTable("subjects");
    EXPECT_FALSE(context.FindCell(n, 1));
    context.AddTable("subjects", MakeTable("n | 1 | 2"));
    EXPECT_EQ(context.GetNumber(n, 1), 2);

    // With two records, kLastRecord becomes 1, and it is still 1 after Clear, which empties the
    // tables but keeps the scopes.
    context.PushScope("OLDsubjects", kLastRecord);
    EXPECT_EQ(context.GetNumber(n), 30);
    context.Clear();
    EXPECT_FALSE(context.FindCell(n));
    EXPECT_EQ(DescribeScopes(context), "globals:0 subjects:1 contracts:0 OLDsubjects:1");
}

TEST_F(ScopesTest, OldTablesStandForTheirSuccessorsOnlyInCheckMode) {
    context.SetScope("OLDglobals", 0);
    {
        const CCheckModeLock outer(context);
        { const CCheckModeLock inner(context); }
        EXPECT_EQ(context.FindTable("OLDglobals"), context.FindTable("globals"));
        EXPECT_EQ(context.GetNumber("g"), 1);
        // A copy made under the lock is not in check mode itself.
        EXPECT_FALSE(CMultiVarTable(context).FindCell("g"));
    }
    EXPECT_EQ(context.FindTable("OLDglobals"), nullptr);
    EXPECT_FALSE(context.FindCell("g"));
}

TEST_F(ScopesTest, LoopsVisitEveryRecordAndCloseThemselves) {
    context.OpenScope("subjects");
    EXPECT_THAT(Walk("s"), ElementsAre(2, 3));
    context.OpenCurrentTableScope();
    EXPECT_THAT(Walk("n"), ElementsAre(40));
    context.OpenScope("missing");
    EXPECT_THAT(Walk("n"), IsEmpty());
    EXPECT_EQ(DescribeScopes(context), "globals:0 subjects:1 contracts:0");

    context.ClearScopes();
    context.OpenCurrentTableScope();
    EXPECT_THAT(Walk("n"), IsEmpty());
    EXPECT_EQ(context.GetScope(), (ScopePosition{"", -1}));
}

// A walk may pass the end of its range: 1 to 2.5 is one and a half steps, yet 3 is visited.
// Downward ranges are empty even with step -1, and step 0 is accepted where both bounds are equal.
TEST_F(ScopesTest, IteratorValues) {
    const std::pair<std::optional<IndexRange>, std::vector<double>> cases[] = {
        {std::nullopt, {1, 2, 3}}, {IndexRange{2, 10, 4}, {2, 6, 10}}, {IndexRange{1, 2.5, 1}, {1, 2, 3}},
        {IndexRange{5, 1, 1}, {}}, {IndexRange{5, 1, -1}, {}},         {IndexRange{0, 0, 0}, {0}}};
    for (const auto& [range, values] : cases) {
        context.OpenIteratorScope("i", range);
        EXPECT_TRUE(context.HasIteratorScope());
        EXPECT_EQ(Walk("i"), values);

        // In check mode an iterator has one record with the value 0, even if its range is empty.
        const CCheckModeLock lock(context);
        context.OpenIteratorScope("i", range);
        EXPECT_THAT(Walk("i"), ElementsAre(0));
    }
    EXPECT_FALSE(context.HasIteratorScope());
    EXPECT_EQ(context.FindTable("i"), nullptr);
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(ScopesTest, ARunawayIteratorGetsAMessageAndNoRecords) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // At 1e17 neighbouring doubles lie 16 apart, so adding the step of 1 would never move the last
    // range on.
    const IndexRange ranges[] = {
        {1, 5, 0}, {1, 5, -1}, {1, kInfinity, 1}, {1, 1e12, 1}, {1e17, 1e17 + 64, 1}};
    for (const IndexRange& range : ranges) {
        context.OpenIteratorScope("i", range);
        EXPECT_THAT(Walk("i"), IsEmpty());
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("iterator i")));
    }
}

TEST_F(ScopesTest, AnIteratorsTableIsItsOwn) {
    const std::string before = Describe(context);
    context.OpenIteratorScope("subjects");
    ASSERT_TRUE(context.NextRecord());
    context.SetValue("local", CValueReal(1));
    // The current table is the iterator's own, not the context's table of the same name, hence
    // three records instead of two.
    context.OpenCurrentTableScope();
    EXPECT_THAT(Walk("subjects"), ElementsAre(1, 2, 3));
    context.PopScope();

    context.OpenIteratorScope("subjects");
    ASSERT_TRUE(context.NextRecord());
    EXPECT_FALSE(context.FindCell("local"));
    context.OpenIteratorScope("j", IndexRange{7, 8, 1});
    context.OpenScope("j");
    EXPECT_THAT(Walk("j"), ElementsAre(7, 8));
    EXPECT_EQ(Describe(context), before);
    EXPECT_EQ(DescribeChanges(context), "");
}

TEST_F(ScopesTest, AHiddenScopeComesBackExactly) {
    CVarTableCursor cursor("subjects", "", "-s");
    cursor.Refresh(context);
    context.OpenCursorScope(cursor);
    std::vector<double> seen;
    while (context.NextRecord()) {
        {
            // With the cursor's scope hidden, contracts is innermost and n is 40; the iterator has
            // no n, so the search passes through it. Afterwards the cursor must stand on the same
            // record again, 30 first and then 20.
            const CScopeHider hider(context);
            seen.push_back(context.GetNumber("n"));
            context.OpenIteratorScope("i", IndexRange{1, 2, 1});
            EXPECT_THAT(Walk("n"), ElementsAre(40, 40));
        }
        seen.push_back(context.GetNumber("n"));
    }
    EXPECT_THAT(seen, ElementsAre(40, 30, 40, 20));

    context.SetScope("globals", 0);
    const CScopeHider hider(context);
    const CScopeHider nothingLeftToHide(context);
    const CScopeCloser closer(context, "contracts", 0);
    EXPECT_EQ(context.GetNumber("n", kOutermostScope), 40);
}

TEST_F(ScopesTest, GuardsLeaveTheScopesAsTheyWere) {
    for (const int steps : {1, 3}) {
        context.OpenScope("subjects");
        // After one step the scope is open and the closer has to close it. Three steps run past
        // the two records, so the loop has closed itself and the closer must not take an outer
        // scope instead.
        const CScopeCloser closer(context);
        for (int step = 0; step < steps; ++step) {
            context.NextRecord();
        }
    }
    {
        const CScopeSaver saver(context);
        context.SetScopes3("contracts", 0, "subjects", kLastRecord, "globals", 0);
        EXPECT_EQ(DescribeScopes(context), "contracts:0 subjects:1 globals:0");
    }
    EXPECT_EQ(DescribeScopes(context), "globals:0 subjects:1 contracts:0");
}

TEST_F(ScopesTest, VariableTexts) {
    // The index is evaluated: x[1] is 7 and s is 3, which gives 10. The array y need not exist.
    const std::optional<ArrayElement> element = context.StrVarIsArray(" y [x[1] + s]");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->array, "y");
    EXPECT_EQ(element->index, 10);
    for (const char* valid : {"_x1", "Abc", "unknown[3]"}) {
        EXPECT_TRUE(context.IsValidVariableText(valid)) << valid;
    }
    for (const char* invalid : {"", "_", "1x", "a-b", "[x", "x]", "]x[", "x y", "\xE4"}) {
        EXPECT_FALSE(context.IsValidVariableText(invalid)) << invalid;
    }
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_FALSE(context.StrVarIsArray("x[]"));
    EXPECT_THAT(TakeMessages(),
                ElementsAre("Please inform the Experimenter: ERROR in CVarList::StrVarIsArray"));
}

// A failed evaluation leaves the value as it was. The text _ resets the value but keeps its type,
// so 7i becomes 0i.
TEST_F(ScopesTest, EvaluatesATextIntoAValueThatCanTakeIt) {
    const struct {
        const char* text;
        const char* before;
        bool succeeds;
        const char* after;
    } cases[] = {{"n + s", "7", true, "43"}, {"_", "7i", true, "0i"},          {"1", "7i", false, "7i"},
                 {"\"a\"", "7", false, "7"}, {"unknown + 1", "7", false, "7"}, {"1 +", "7", false, "7"}};
    for (const auto& [text, before, succeeds, after] : cases) {
        CValue value = MakeValue(before);
        EXPECT_EQ(context.EvaluateTextInto(text, value), succeeds) << text;
        EXPECT_EQ(Describe(value), after);
    }
}

}  // namespace
}  // namespace murvel::test
