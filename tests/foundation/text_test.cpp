#include "foundation/text/text.h"

#include <bit>
#include <cstddef>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "foundation/io/text_stream.h"
#include "foundation/level_counter.h"
#include "foundation/text/table_data.h"
#include "tests/foundation/allocation_meter.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

std::string Written(const CTableData& table, bool transposed = false) {
    MemorySink sink;
    TextWriter writer(sink);
    table.Write("P", writer, transposed);
    return sink.Take();
}

TEST(Text, TrimsSplitsAndReplaces) {
    EXPECT_EQ(Trim(" \t\r\n\v\fa b\xA0 "), "a b\xA0");
    EXPECT_THAT(Split("a;;b;", ';'), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("", ';'), ElementsAre(""));
    EXPECT_EQ(ReplaceAll("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(ToUpper("az{\xE4"), "AZ{\xE4");
    EXPECT_TRUE(EqualsIgnoringCase("Text", "tEXT"));
    EXPECT_EQ(ToCrLf("a\nb\r\nc\r"), "a\r\nb\r\nc\r");
    EXPECT_EQ(FlattenText("a\tb\r\nc"), "a  b  c");
}

TEST(Text, EscapesCanBeUndone) {
    const std::string text = "\t\"\\n\r\n\xFF";
    EXPECT_EQ(EscapeText(text), R"(\t\"\\n\r\n)"
                                "\xFF");
    EXPECT_EQ(UnescapeText(EscapeText(text)), text);
    EXPECT_EQ(UnescapeText(R"(c:\data\)"), R"(c:\data\)");
}

TEST(Text, MakesIdentifiers) {
    const std::pair<const char*, const char*> cases[] = {
        {"first name", "firstName"}, {"Gr\366\337e in cm", "GroeeInCm"}, {" x", "X"},
        {"\334ber", "ber"},          {"a\r\n(\344b)", "aAEb"},           {"a\tb_2 3c", "ab23c"},
    };
    for (const auto& [text, identifier] : cases) {
        EXPECT_EQ(MakeIdentifier(text), identifier);
    }
}

TEST(TableData, ShortColumnsReadAsDashesAndGapsAsEmpty) {
    CTableData table;
    table.SetCell("a", 0, "x");
    table.SetCell("A", 2, "y");
    table.SetCell("none", -1, "ignored");
    EXPECT_EQ(Written(table), "P\ta\tA\tnone\t\r\nP\tx\t\t-\t\r\nP\t-\t\t-\t\r\nP\t-\ty\t-\t\r\n");
    EXPECT_EQ(Written(table, true), "a\tx\t-\t-\r\nA\t\t\ty\r\nnone\t-\t-\t-\r\n");

    EXPECT_EQ(table.GetCellByName("A", 2), "y");
    EXPECT_EQ(table.GetCellByName("unknown", 0), "-");
    EXPECT_EQ(table.GetCell(0, -2), "-");
    EXPECT_EQ(table.GetCell(3, -1), "-");
}

// A lone cell far below the others, as a damaged file's full row after many cut ones gives each column, takes
// a small page rather than one that a run of cells would fill.
TEST(TableData, ALoneFarCellCostsLittleMoreThanItself) {
    constexpr int kColumns = 1'000;
    CTableData table;
    for (int column = 0; column < kColumns; ++column) {
        table.SetCell(fmt::format("c{}", column), 0, "");
    }
    const AllocationMeter meter;
    for (int column = 0; column < kColumns; ++column) {
        table.SetCell(column, 100'000, "x");
    }
    // A page of 32 texts for each took over a kilobyte.
    EXPECT_LT(meter.Bytes(), std::size_t{kColumns} * (4 * sizeof(std::string) + 100));
    EXPECT_EQ(table.GetCell(kColumns - 1, 100'000), "x");
    EXPECT_EQ(table.GetCell(kColumns - 1, 99'999), "");
    EXPECT_EQ(table.GetCell(kColumns - 1, 100'001), "-");
}

// A column read line by line asks for little more than its cells: a vector that doubles up to 64 KB, then
// whole chunks of 4 KB, and a table of chunks of 24 bytes an entry that doubles too. A run that doubled all
// the way asked for more than twice its cells.
TEST(TableData, ACellReadLineByLineCostsLittleMoreThanItself) {
    constexpr std::size_t kRows = 100'000;
    constexpr std::size_t kHead = 65'536 / sizeof(std::string);
    constexpr std::size_t kChunks = ((kRows - kHead) * sizeof(std::string) + 4'095) / 4'096;
    CTableData table;
    table.SetCell("c", 0, "");
    const AllocationMeter meter;
    for (int row = 0; row < static_cast<int>(kRows); ++row) {
        table.SetCell(0, row, "x");
    }
    EXPECT_LE(meter.Bytes(), 2 * 65'536 + kChunks * 4'096 + 2 * 24 * std::bit_ceil(kChunks));
    EXPECT_EQ(table.GetCell(0, static_cast<int>(kRows) - 1), "x");
    EXPECT_EQ(table.GetCell(0, static_cast<int>(kRows)), "-");
}

TEST(TableData, ListClearsInThreeDegrees) {
    CTableDataList list;
    const CTableData& table = list.GetTable("t");
    list.SetCell("t", "a", 0, "x");
    EXPECT_TRUE(list.IsTableEmpty("other"));

    list.DashTableCells("t");
    EXPECT_EQ(Written(table), "P\ta\t\r\nP\t-\t\r\n");
    list.ClearTableCells("t");
    EXPECT_EQ(Written(table), "P\ta\t\r\n");
    list.ClearAll();
    EXPECT_EQ(Written(table), "P\t\r\n");
    EXPECT_THAT(list.Names(), ElementsAre("t", "other"));
}

// Cells are kept in pages of 32, so that these rows lie on both sides of page bounds.
TEST(TableData, DashesReachTheEndOfEachColumnAndNoFurther) {
    CTableData table;
    table.SetCell("a", 40, "x");
    table.SetCell("b", 0, "y");
    table.DashCells();
    table.SetCell("a", 70, "z");
    table.SetCell("b", 33, "w");
    std::string cells;
    for (const int row : {0, 31, 32, 40, 41, 63, 64, 69, 70, 71}) {
        cells += fmt::format("{}:{}/{} ", row, table.GetCell(0, row), table.GetCell(1, row));
    }
    EXPECT_EQ(cells, "0:-/- 31:-/ 32:-/ 40:-/- 41:/- 63:/- 64:/- 69:/- 70:z/- 71:-/- ");
}

TEST(LevelCounter, FollowsAWalkThroughATree) {
    CLevelCounter path;
    path.Push();
    path.Increment();
    path.Increment();
    path.Push();
    EXPECT_THAT(path.Increment(), ElementsAre(1, 0));
    path.Pop();
    EXPECT_THAT(path.Increment(), ElementsAre(2));
    path.Clear();
    path.Pop();
    EXPECT_THAT(path.Increment(), ElementsAre());
}

}  // namespace
}  // namespace murvel::test
