/*
 * Evaluates aggregate expressions over two tables, t with four records and none without any, and
 * compares each result with its expected text. The constructor fills the context, and since
 * googletest builds a new fixture for each test, a test may replace the tables through Given()
 * without affecting the next. Later tests turn to iterators, which act as tables of counted
 * numbers, and to find(), whose result depends on what its tree has already seen.
 */
#include "calc/language/text_functions.h"
#include "tests/calc/language/language_fixture.h"

namespace murvel::test {
namespace {

class TableFunctions : public LanguageTest {
protected:
    TableFunctions() {
        // y is 2 * x + 1 in t, so the slope of y over x is 2 and the reverse slope 0.5. The x of g
        // is 2, which is what :x reads inside t.
        Given("g: x | 2; t: x y s n | 4 9 'd' 7i | 1 3 'a' 8i | 3 7 'c' 9i | 2 5 'b' 9i; none: x s");
    }
};

TEST_F(TableFunctions, SummariseTheRecordsThatTheirConditionSelects) {
    // stddev divides by the number of records: 2 and 4 lie 1 from their mean, giving 1. In the
    // last line the inner count finds two records with x <= 2, and \x is the x of the outer
    // record: 2 * (4 + 1 + 3 + 2) = 20.
    ExpectValues({{"t.count()", "4"},
                  {"t.count(x > :x)", "2"},
                  {"t.sum(n)", "33"},
                  {"t.average(x)", "2.5"},
                  {"t.product(x != 3, x)", "8"},
                  {"t.minimum(y)", "3"},
                  {"t.maximum(x < 4, y)", "7"},
                  {"t.median(x)", "2.5"},
                  {"t.median(x < 4, y)", "5"},
                  {"t.stddev(mod(x, 2) == 0, x)", "1"},
                  {"t.regressionslope(x, y)", "2"},
                  {"t.regressionslope(x < 3, y, x)", "0.5"},
                  {"sum(x)", "2"},
                  {"t.sum(count(x <= :x) * \\x)", "20"}});
}

TEST_F(TableFunctions, HaveAResultWithoutRecords) {
    ExpectValues({{"none.count() + none.sum(x) + none.average(x) + none.median(x) + none.stddev(x)", "0"},
                  {"none.regressionslope(x, x)", "0"},
                  {"t.product(FALSE, x)", "1"},
                  {"t.minimum(FALSE, x)", "1.7e308"},
                  {"t.maximum(FALSE, x)", "-1.7e308"}});
}

TEST_F(TableFunctions, EqualValuesHaveNoSpreadAndNoSlope) {
    // 0.1 has no exact binary form, so sums of it carry rounding residue, yet the results must be
    // exactly 0 for 1 to 30 values. abs() keeps residues of opposite sign from cancelling out.
    ExpectValues({{"iterator(n, 30).sum(iterator(i, n).stddev(0.1))", "0"},
                  {"iterator(n, 30).sum(abs(iterator(i, n).regressionslope(0.1, i / 7)))", "0"}});
}

TEST_F(TableFunctions, MedianSortsNaNLast) {
    // The 25 multiples of 4 become NaN. The median is the 51st of 101 values; with three numbers
    // left in each group of four, that is the last of the 17th group, 65 66 67.
    ExpectValues({{"iterator(i, 101).median(if (mod(i, 4) == 0, 0 / 0, i))", "67"}});
}

TEST_F(TableFunctions, RunOverIterators) {
    ExpectValues({{"iterator(i).sum(i)", "6"},
                  {"iterator(i, 10).sum(i)", "55"},
                  {"iterator(i, x, 4).product(i)", "24"},
                  {"iterator(i, 2, 10, 4).sum(i)", "18"},
                  {"iterator(i, 5, 1).count()", "0"},
                  {"iterator(i).sum(iterator(j, i).sum(i * j))", "25"}});
    EXPECT_EQ(Real("iterator(i, 1 / 0).count() + iterator(i, 1, 2, 0).count()"), 0);
    EXPECT_EQ(TakeMessages().size(), 2U);
}

TEST_F(TableFunctions, FindGivesTheFirstMatchInItsOwnType) {
    ExpectValues({{"t.find(x < 3, y)", "3"},
                  {"t.find(s)", "'d'"},
                  {"t.find(x == 3, n)", "9i"},
                  {"t.find(FALSE, s)", "''"},
                  {"t.find(FALSE, y)", "0"},
                  {"iterator(i, 4, 6).sum(t.find(x == i, y))", "9"}});
    // Without a match, Evaluate() leaves the target as it was, though the same expression reads as
    // 0 above.
    CValueReal untouched(5);
    ParseExpression("t.find(FALSE, y)")->Evaluate(context, untouched);
    EXPECT_EQ(untouched.GetNumber(), 5);
}

TEST_F(TableFunctions, FindKeepsItsTypeOnlyInAKeptTree) {
    const ProgramText program = "x = none.find(x); s = none.find(s);";
    const auto runOnEmptyTable = [&](const CCalcProgram& tree) {
        Given("g: x s | 2 'old'; none: x s");
        tree.Execute(context);
        return DescribeTable(context, "g");
    };
    // This tree has not yet met a record, so find() has no type to give and both assignments leave
    // the old values.
    EXPECT_EQ(runOnEmptyTable(*program.Tree()), "x s | 2 'old'");

    Given("g: x s | 2 'old'; none: x s | 1 'new'");
    program.Tree()->Execute(context);
    // The run before found a record, and the tree kept the types: now the misses assign 0 and ''.
    // Neither a clone nor a fresh tree takes that knowledge over.
    EXPECT_EQ(runOnEmptyTable(*program.Tree()), "x s | 0 ''");
    EXPECT_EQ(runOnEmptyTable(*program.Tree()->Clone()), "x s | 2 'old'");
    EXPECT_EQ(runOnEmptyTable(*program.FreshTree()), "x s | 2 'old'");
}

TEST_F(TableFunctions, FindInAnEmptyTableComparesLikeOneThatFoundNothing) {
    // Both expected results are the opposite of the last argument, so merely handing that argument
    // back would fail.
    EXPECT_TRUE(EvaluateCondition(R"(none.find(x) == 0 & none.find(s) < "a")", context, false));
    EXPECT_FALSE(EvaluateCondition("none.find(x) != 0 | none.find(x) > 0", context, true));
}

}  // namespace
}  // namespace murvel::test
