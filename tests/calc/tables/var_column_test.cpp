#include "calc/tables/var_column.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/text/text.h"
#include "tests/calc/support/table_notation.h"

namespace murvel::test {
namespace {

// Cells are kept in pages of 64 numbers or 16 values: the records below lie on both sides of page bounds.
std::string Cells(const CVarColumn& column, std::initializer_list<int> records) {
    std::vector<std::string> cells;
    for (const int record : records) {
        cells.push_back(Describe(CValue(column.Peek(record))));
    }
    return Join(cells, " ");
}

TEST(VarColumn, ARecordDroppedAndAddedAgainHoldsTheDefaultAlsoInAKeptPage) {
    const struct {
        CValue defaultValue;
        CValue written;
        const char* before;
        const char* after;
    } cases[] = {
        {CValueReal(0), CValueReal(7), "7 0 7 7 7 7 7 0 7", "7 0 7 7 7 0 0 0 0"},
        {CValueString("d"), CValueString("w"), "'w' 'd' 'w' 'w' 'w' 'w' 'w' 'd' 'w'",
         "'w' 'd' 'w' 'w' 'w' 'd' 'd' 'd' 'd'"},
        {CValueReal(0), CValueString("w"), "'w' 0 'w' 'w' 'w' 'w' 'w' 0 'w'", "'w' 0 'w' 'w' 'w' 0 0 0 0"},
    };
    for (const auto& [defaultValue, written, before, after] : cases) {
        SCOPED_TRACE(before);
        CVarColumn column(defaultValue, 300);
        for (const int record : {0, 63, 64, 99, 100, 120, 299}) {
            column.Replace(record, written.View());
        }
        const CVarColumn copy = column;
        EXPECT_EQ(Cells(column, {0, 1, 63, 64, 99, 100, 120, 200, 299}), before);
        column.Resize(100);
        column.Resize(300);
        EXPECT_EQ(Cells(column, {0, 1, 63, 64, 99, 100, 120, 200, 299}), after);
        EXPECT_EQ(Cells(copy, {0, 1, 63, 64, 99, 100, 120, 200, 299}), before);
    }
}

// The records that a column had keep what they held; only those added later take the new default.
TEST(VarColumn, ANewDefaultReachesOnlyTheRecordsAddedAfterIt) {
    CVarColumn column(CValueReal(0), 100);
    column.Replace(70, CValueReal(1).View());
    column.SetDefault(CValueReal(5));
    column.Resize(200);
    EXPECT_EQ(Cells(column, {0, 69, 70, 99, 100, 127, 128, 199}), "0 0 1 0 5 5 5 5");
    column.Resize(80);
    column.Resize(110);
    EXPECT_EQ(Cells(column, {70, 79, 80, 109}), "1 0 5 5");

    column.SetDefault(CValueString("s"));
    column.Resize(150);
    EXPECT_EQ(Cells(column, {0, 70, 79, 80, 109, 110, 127, 128, 149}), "0 1 0 5 5 's' 's' 's' 's'");
    EXPECT_TRUE(column.Assign(0, CValueInt(3).View()));
    EXPECT_TRUE(column.Assign(149, CValueInt(3).View()));
    EXPECT_EQ(Cells(column, {0, 149}), "3 '3'");
}

}  // namespace
}  // namespace murvel::test
