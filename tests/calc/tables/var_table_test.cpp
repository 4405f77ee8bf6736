/*
 * Exercises a table whose rows are named variables and whose columns are records, together with
 * the arrays laid over those variables. MakeTable reads the notation "names | record | record" and
 * Describe writes it back, so one string checks names, row order, types and cells at once.
 * Complaints of the table go to the application, from which TakeMessages fetches them. Array
 * elements are ordinary variables with names such as x[1], found through the array's range, and
 * they need not be neighbours.
 */
#include "calc/tables/var_table.h"

#include <limits>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "calc/tables/var_name.h"
#include "tests/calc/support/table_notation.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using VarTableTest = AppTest;

// Loading passes the number of a table's variables as the limit, and the array may take them all.
TEST_F(VarTableTest, ARangeThatEndsHalfAStepOffTheGridFitsALimitOfItsOwnCount) {
    // 2.9 lies 14.5 steps above 0 and 9.5 above 1, where rounding could tip either way. The test
    // does not fix the number, but demands the same one under a wide limit and under a limit of
    // exactly that size.
    for (const IndexRange& range : {IndexRange{0, 2.9, 0.2}, IndexRange{1, 2.9, 0.2}}) {
        const int count = range.Count(1000).value();
        EXPECT_EQ(range.Count(count), count);
        EXPECT_EQ(range.Count(count - 1), std::nullopt);
    }
}

TEST_F(VarTableTest, NewVariablesAndRecordsStartWithTheDefaults) {
    CVarTable table = MakeTable("a | 1 | 2");
    table.AddVariable("b", CValueString("new"));
    // Setting an unknown name creates the variable: record 0, which got no value, reads 0i.
    table.SetValue("c", 1, CValueInt(7));
    EXPECT_EQ(table.AddRecord(), 2);
    EXPECT_EQ(Describe(table), "a b c | 1 'new' 0i | 2 'new' 7i | 0 'new' 0i");

    // Clear drops the variables but keeps the three records, and the old default of c goes too:
    // the new c is TRUE in each record.
    table.Clear();
    table.AddVariable("c", CValueBoolean(true));
    EXPECT_EQ(Describe(table), "c | TRUE | TRUE | TRUE");
}

// A few variables are found by a look at each, more through an index, which a copy takes along; of two of
// the same name, the later one is found.
TEST_F(VarTableTest, EveryVariableIsFoundByNameHoweverManyThereAre) {
    for (const int count : {3, 8, 9, 10, 1'000}) {
        SCOPED_TRACE(count);
        CVarTable table;
        for (int row = 0; row < count; ++row) {
            EXPECT_EQ(table.AddVariable("v" + std::to_string(row), CValueReal(row)), row);
        }
        const int again = table.AddVariable("v1", CValueReal(-1));
        const CVarTable copy = table;
        for (const CVarTable* found : {&std::as_const(table), &copy}) {
            EXPECT_EQ(found->FindRow("v0"), 0);
            EXPECT_EQ(found->FindRow("v1"), again);
            EXPECT_EQ(found->FindRow(fmt::format("v{}", count - 1)), count - 1);
            EXPECT_EQ(found->FindRow(fmt::format("v{}", count)), -1);
            EXPECT_EQ(found->FindRow(""), -1);
        }
        // Starts at 2 because v1 now leads to the later variable of that name and v0 was checked
        // above.
        for (int row = 2; row < count; ++row) {
            ASSERT_EQ(table.FindRow("v" + std::to_string(row)), row);
        }
    }
}

// The cell's type decides, not that of the value: 3i becomes the Real 3, 0.5 becomes the text
// '0.5' in s and TRUE in b. Text does not go into a Real, so "4" leaves the 3 in place and is
// reported.
TEST_F(VarTableTest, ACellKeepsItsType) {
    CVarTable table = MakeTable("r s b | 1 'x' FALSE");
    table.SetValue("r", 0, CValueInt(3));
    table.SetValue("s", 0, CValueReal(0.5));
    table.SetValue("b", 0, CValueReal(0.5));
    EXPECT_THAT(TakeMessages(), IsEmpty());
    table.SetValue("r", 0, CValueString("4"));
    EXPECT_THAT(TakeMessages(),
                ElementsAre("Please inform the Experimenter: ERROR in CVarTable::Type mismatch"));
    EXPECT_EQ(*table.GetCell("b", 0), CValueBoolean(true));
    EXPECT_EQ(Describe(table), "r s b | 3 '0.5' TRUE");
}

TEST_F(VarTableTest, ARecordOutsideTheTableIsNeitherReadNorWritten) {
    CVarTable table = MakeTable("a b | 1 2 | 3 4");
    // The numbers just below and just above the valid records 0 and 1. The two copies try them as
    // the target record and then as the source record.
    for (const int record : {-1, 2}) {
        table.SetValue("a", record, CValueReal(9));
        table.SetValue("b", record, CValueReal(9));
        table.CopyRecordFrom(record, MakeTable("a | 9"), 0);
        table.CopyRecordFrom(0, MakeTable("a | 9 | 9"), record);
        EXPECT_FALSE(table.GetCell("a", record));
    }
    EXPECT_EQ(Describe(table), "a b | 1 2 | 3 4");
}

// One CVarName is asked about several tables in turn, so whatever it has found in one must not
// answer for another, nor outlive a change.
TEST_F(VarTableTest, AKeptNameFollowsItsTableThroughEveryChange) {
    const CVarName name("b");
    CVarTable table = MakeTable("a");
    EXPECT_EQ(name.RowIn(table), -1);

    CVarTable copy = table;
    table.AddVariable("b", CValueReal());
    // Both tables now have two variables, so their size cannot tell them apart; b is in just one
    // of them.
    copy.AddVariable("c", CValueReal());
    EXPECT_EQ(name.RowIn(table), 1);
    EXPECT_EQ(name.RowIn(copy), -1);

    // A range that ends before it begins makes an array without elements, which can still be found
    // by name.
    copy.DefineArray("b", {1, 0, 1}, CValueReal());
    EXPECT_EQ(name.ArrayIn(copy), 0);
    copy = MakeTable("b");
    EXPECT_EQ(name.RowIn(copy), 0);
    table.Clear();
    EXPECT_EQ(name.RowIn(table), -1);
}

TEST_F(VarTableTest, AnIndexGoesToTheNearestElement) {
    const CVarTable table = MakeTable("before x[1] x[2] x[3] after");
    // A tie goes up (1.5 to x[2]), an index beyond either end goes to the last element on that
    // side, and NaN finds nothing.
    const std::pair<double, int> cases[] = {{1.4, 1}, {1.5, 2}, {0, 1}, {-kInfinity, 1}, {99, 3}, {kNaN, -1}};
    for (const auto& [index, row] : cases) {
        EXPECT_EQ(table.FindArrayElementRow("x", index), row) << index;
    }
    EXPECT_EQ(table.FindArrayElementRow("before", 1), -1);
}

TEST_F(VarTableTest, ElementNamesCarryTheErrorOfTheSum) {
    CVarTable table;
    table.DefineArray("x", {0, 1, 0.1}, CValueReal());
    ASSERT_EQ(table.GetVariableCount(), 11);
    // Element values are running sums: eight additions of 0.1 give 0.7999999999999999. A lookup
    // must therefore allow for a small error, or x[0.8] would not be found.
    EXPECT_EQ(table.GetNames()[8], "x[0.7999999999999999]");
    EXPECT_EQ(table.FindArrayElementRow("x", 0.8), 8);
    EXPECT_EQ(table.FindRowOrElement("x[0.8]"), 8);
    EXPECT_EQ(table.FindRowOrElement("x[1]"), 10);
    // A name is matched more strictly than an index: x[1.1] lies past the end and is not drawn to
    // the last element.
    for (const char* stray : {"x[0.81]", "x[1.1]", "x[]", "x[-]", "x[i]", "y[0.8]"}) {
        EXPECT_EQ(table.FindRowOrElement(stray), -1) << stray;
    }
}

// Repeating a definition with the same range is silent and writes nothing, so x keeps 5 and not 6.
// Another range is reported and x keeps two elements. A step of 0 is reported as well, yet y comes
// into being with its first element.
TEST_F(VarTableTest, AnArrayKeepsItsFirstDefinition) {
    CVarTable table = MakeTable("| |");
    table.DefineArray("x", {1, 2, 1}, CValueReal(5));
    table.DefineArray("x", {1, 2, 1}, CValueReal(6));
    EXPECT_THAT(TakeMessages(), IsEmpty());
    table.DefineArray("x", {1, 3, 1}, CValueReal(7));
    table.DefineArray("y", {1, 3, 0}, CValueString("a"));
    EXPECT_THAT(TakeMessages(),
                ElementsAre(" cannot define an array variable\ttwice with different parameters",
                            "Increments in array variables must be strictly positive"));
    EXPECT_EQ(Describe(table), "x[1] x[2] y[1] | 5 5 'a' | 0 0 ''");
}

TEST_F(VarTableTest, RunawayBoundsDefineNothing) {
    // Near 1e17 neighbouring doubles lie 16 apart, so adding 1 does not move on and a loop over
    // the range would not end. Near 1e15 they lie 0.125 apart, just the step, and that range is
    // refused too.
    const IndexRange ranges[] = {
        {1, kInfinity, 1},    {-kInfinity, 1, 1}, {1, 2, kInfinity},      {1, 1e9, 1},
        {1e17, 1e17 + 64, 1}, {1, kNaN, 1},       {1e15, 1e15 + 1, 0.125}};
    for (const IndexRange& range : ranges) {
        CVarTable table;
        EXPECT_FALSE(table.DefineArray("x", range, CValueReal())) << range.minimum << " " << range.maximum;
        EXPECT_TRUE(table.IsEmpty());
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("array variable x")));
    }
}

TEST_F(VarTableTest, AnArrayTouchesOnlyItsOwnElements) {
    CVarTable table = MakeTable("|");
    table.DefineArray("none", {1, 0, 1}, CValueReal());
    table.SetValue("x[1]", 0, CValueReal(1));
    table.SetValue("between", 0, CValueReal(2));
    // The array takes over the existing x[1], resets it from 1 to 0 and appends x[2] behind
    // "between", so its elements are not adjacent rows.
    table.DefineArray("x", {1, 2, 1}, CValueReal());

    EXPECT_FALSE(table.SetArrayElement("none", 1, 0, CValueReal(9)));
    EXPECT_FALSE(table.SetArrayElement("x", kNaN, 0, CValueReal(9)));
    EXPECT_TRUE(table.SetArrayElement("x", 2, 0, CValueReal(3)));
    EXPECT_EQ(Describe(table), "x[1] between x[2] | 0 2 3");
}

TEST_F(VarTableTest, AddsTheArraysThatItLacks) {
    CVarTable table = MakeTable("x[1] | 1");
    table.SetValue("y[2]", 0, CValueString("kept"));
    // x exists and does not grow by x[2]. y is new as an array: it adopts the variable y[2] with
    // its text, unlike DefineArray, which resets, and y[1] is appended behind it.
    table.AddArraysFrom(MakeTable("plain x[1] x[2] y[1] y[2] | 7 7 7 'a' 'b'"));
    EXPECT_EQ(Describe(table), "x[1] y[2] y[1] | 1 'kept' ''");
    EXPECT_EQ(table.FindArrayElementRow("y", 2), 1);
}

// Elements are matched by index, not position: a lone x[2] lands in the second element. An array
// that the target has does not grow, and its element may change type, while a plain variable keeps
// its own (9i becomes 9). A source without records still brings its array, but not the plain b.
TEST_F(VarTableTest, CopiesARecord) {
    const struct {
        const char* target;
        const char* source;
        const char* result;
    } cases[] = {
        {"a | 1 | 2", "x[1] x[2] b a | 7 8 'n' 9i", "a b x[1] x[2] | 1 '' 0 0 | 9 'n' 7 8"},
        {"x[1] after | 1 2 | 3 4", "x[1] x[2] | 7 8", "x[1] after | 1 2 | 7 4"},
        {"x[1] x[2] x[3] | 1 2 3 | 4 5 6", "x[2] | 8", "x[1] x[2] x[3] | 1 2 3 | 4 8 6"},
        {"x[1] | 1 | 2", "x[1] | 'text'", "x[1] | 1 | 'text'"},
        {"a | 1 | 2", "b x[1]", "a x[1] | 1 0 | 2 0"},
    };
    for (const auto& [target, source, result] : cases) {
        CVarTable table = MakeTable(target);
        table.CopyRecordFrom(1, MakeTable(source), 0);
        EXPECT_EQ(Describe(table), result);
    }
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(VarTableTest, DeclaredCopiesHideEverythingElse) {
    const CVarTable source = MakeTable("secret a x[1] x[2] hidden[1] b | 9 1 2 3 9 'p' | 9 4 5 6 9 'q'");
    const CVarTable declaration = MakeTable("x[2] b missing a y[1]");

    CVarTable whole("t");
    whole.CopyDeclaredFrom(declaration, source);
    // Plain variables come first, in the order of the declaration; "missing" is left out since the
    // source lacks it. Arrays take the declared elements, and y[1], unknown to the source, is
    // filled with 0.
    EXPECT_EQ(Describe(whole), "b a x[2] y[1] | 'p' 1 3 0 | 'q' 4 6 0");
    EXPECT_EQ(whole.GetName(), "t");

    CVarTable one;
    one.CopyRecordDeclaredFrom(one.AddRecord(), declaration, source, 1);
    // Copying one record differs: x arrives with both elements of the source, and y does not
    // appear.
    EXPECT_EQ(Describe(one), "b a x[1] x[2] | 'q' 4 5 6");
}

}  // namespace
}  // namespace murvel::test
