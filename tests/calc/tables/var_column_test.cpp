#include "calc/tables/var_column.h"

#include <bit>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "foundation/text/text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/foundation/allocation_meter.h"

namespace murvel::test {
namespace {

// A run takes in cells up to 64 numbers or 16 values behind it, pages hold 8 numbers or 4 values: the records
// below lie on both sides of both bounds.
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
        CVarColumn column(defaultValue);
        for (const int record : {0, 63, 64, 99, 100, 120, 299}) {
            column.Replace(record, written.View());
        }
        const CVarColumn copy = column;
        EXPECT_EQ(Cells(column, {0, 1, 63, 64, 99, 100, 120, 200, 299}), before);
        column.Resize(300, 100);
        column.Resize(100, 300);
        EXPECT_EQ(Cells(column, {0, 1, 63, 64, 99, 100, 120, 200, 299}), after);
        EXPECT_EQ(Cells(copy, {0, 1, 63, 64, 99, 100, 120, 200, 299}), before);
    }
}

// The records that a column had keep what they held; only those added later take the new default.
TEST(VarColumn, ANewDefaultReachesOnlyTheRecordsAddedAfterIt) {
    CVarColumn column(CValueReal(0));
    column.Replace(70, CValueReal(1).View());
    column.SetDefault(CValueReal(5), 100);
    column.Resize(100, 200);
    EXPECT_EQ(Cells(column, {0, 69, 70, 99, 100, 127, 128, 199}), "0 0 1 0 5 5 5 5");
    column.Resize(200, 80);
    column.Resize(80, 110);
    EXPECT_EQ(Cells(column, {70, 79, 80, 109}), "1 0 5 5");

    column.SetDefault(CValueString("s"), 110);
    column.Resize(110, 150);
    EXPECT_EQ(Cells(column, {0, 70, 79, 80, 109, 110, 127, 128, 149}), "0 1 0 5 5 's' 's' 's' 's'");
    EXPECT_TRUE(column.Assign(0, CValueInt(3).View()));
    EXPECT_TRUE(column.Assign(149, CValueInt(3).View()));
    EXPECT_EQ(Cells(column, {0, 149}), "3 '3'");
}

// Cells written far apart, in any order, each cost about a page; those between read the fill.
TEST(VarColumn, CellsWrittenFarApartCostAboutAPageEach) {
    for (const CValue& written : {CValue(CValueReal(7)), CValue(CValueString("w"))}) {
        SCOPED_TRACE(Describe(written));
        const AllocationMeter meter;
        CVarColumn column(CValueReal(0));
        for (const int record : {2'000'000'000, 1'000'000'000, 1'000'000'001, 500, 0, 1}) {
            column.Replace(record, written.View());
        }
        // Six cells, and no pointer for each page up to the last record, which would take 250 MB.
        EXPECT_LT(meter.Bytes(), std::size_t{64} << 10);
        const std::string w = Describe(written);
        EXPECT_EQ(Cells(column, {0, 1, 2, 499, 500, 501, 999'999'999, 1'000'000'000, 1'000'000'001,
                                 1'999'999'999, 2'000'000'000}),
                  fmt::format("{0} {0} 0 0 {0} 0 0 {0} {0} 0 {0}", w));
        column.Resize(2'000'000'001, 1'000'000'001);
        column.Resize(1'000'000'001, 2'000'000'001);
        EXPECT_EQ(Cells(column, {500, 1'000'000'000, 1'000'000'001, 2'000'000'000}),
                  fmt::format("{0} {0} 0 0", w));
    }
}

// A lone cell far behind the others takes a small page, not one that a run of cells would fill: a wide table
// of cut lines with a full line here and there pays for each of its cells about what the cell is worth.
TEST(VarColumn, ALoneFarCellCostsLittleMoreThanItself) {
    constexpr int kCells = 1'000;
    const struct {
        CValue written;
        std::size_t bytesPerCell;  // a page and its entry in the map
    } cases[] = {{CValueReal(7), 8 * 8 + 80}, {CValueString("w"), 4 * sizeof(CValue) + 80}};
    for (const auto& [written, bytesPerCell] : cases) {
        SCOPED_TRACE(Describe(written));
        CVarColumn column(CValueReal(0));
        const AllocationMeter meter;
        for (int cell = 1; cell <= kCells; ++cell) {
            column.Replace(cell * 1'000, written.View());
        }
        // A page of 64 numbers or 16 values for each took about 550 or 810 bytes.
        EXPECT_LT(meter.Bytes(), kCells * bytesPerCell);
        EXPECT_EQ(Cells(column, {999, 1'000, 1'001, 500'000, 999'999, 1'000'000}),
                  fmt::format("0 {0} 0 {0} 0 {0}", Describe(written)));
    }
}

// A column filled record by record, as `new` fills it, asks for little more than its cells: a vector that
// doubles up to 64 KB, then whole chunks of 512 numbers, and a table of chunks of 24 bytes an entry that
// doubles too. That is 8.8 bytes a cell here; a run that doubled all the way asked for 21.
TEST(VarColumn, ACellWrittenRecordByRecordCostsLittleMoreThanItself) {
    constexpr std::size_t kCells = 100'000;
    constexpr std::size_t kHead = 65'536 / 8;
    constexpr std::size_t kChunks = (kCells - kHead + 511) / 512;
    CVarColumn column(CValueReal(0));
    const AllocationMeter meter;
    for (int record = 0; record < static_cast<int>(kCells); ++record) {
        column.Replace(record, CValueReal(record).View());
    }
    EXPECT_LE(meter.Bytes(), 2 * 65'536 + kChunks * 4'096 + 2 * 24 * std::bit_ceil(kChunks));
    EXPECT_EQ(Cells(column, {0, 8'191, 8'192, 8'704, 99'999, 100'000}), "0 8191 8192 8704 99999 0");
    column.Resize(100'000, 8'193);
    column.Resize(8'193, 100'000);
    EXPECT_EQ(Cells(column, {8'191, 8'192, 8'193, 99'999}), "8191 8192 0 0");
}

// A run of written cells grows from the first record, and takes in the pages that it reaches.
TEST(VarColumn, ARunThatReachesFarCellsKeepsThem) {
    CVarColumn column(CValueReal(-1));
    for (int record = 1'000; record >= 0; record -= 3) {
        column.Replace(record, CValueReal(record).View());
    }
    std::string expected;
    std::string cells;
    for (int record = 0; record <= 1'002; ++record) {
        expected += fmt::format("{} ", record <= 1'000 && (1'000 - record) % 3 == 0 ? record : -1);
        cells += Describe(CValue(column.Peek(record))) + " ";
    }
    EXPECT_EQ(cells, expected);
}

}  // namespace
}  // namespace murvel::test
