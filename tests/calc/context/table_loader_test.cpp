#include <gmock/gmock.h>

#include "calc/context/multi_var_table.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TableLoaderTest : public AppTest {
protected:
    // Loads every block and returns "<treatment>:<table>" of each. A comma in the text stands for a TAB.
    std::vector<std::string> Load(std::string_view text, const LoadOptions& options = {}) {
        const std::string bytes = ReplaceAll(text, ",", "\t");
        MemorySource source(bytes);
        LineReader file(source);
        std::vector<std::string> blocks;
        while (const std::optional<LoadedBlock> block = context.LoadTable(file, options)) {
            blocks.push_back(std::to_string(block->treatment) + ":" + block->table);
        }
        return blocks;
    }

    CMultiVarTable context;
};

TEST_F(TableLoaderTest, ReadsBlockAfterBlock) {
    EXPECT_THAT(Load("globals,g\r\nglobals,1\r\nnone,n\nt,a,s\nt,2,\"x\"\nt,-3e1,\"y\""),
                ElementsAre("0:globals", "0:none", "0:t"));
    EXPECT_EQ(Describe(context), "globals: g | 1; none:; t: a s | 2 'x' | -30 'y'");
    EXPECT_EQ(DescribeChanges(context), "globals +0; t +0 +1");
    EXPECT_EQ(DescribeScopes(context), "t:1");
}

TEST_F(TableLoaderTest, ReplacesKeepsOrAppends) {
    const std::pair<LoadOptions, const char*> cases[] = {
        {{}, "t: b | 3"},
        {{.keepOld = true}, "OLDt: a | 2; t: b | 3"},
        {{.append = true}, "OLDt: a | 1; t: a b | 2 0 | 0 3"}};
    for (const auto& [options, tables] : cases) {
        context = MakeContext("OLDt: a | 1; t: a | 2");
        Load("t,b\nt,3\n", options);
        EXPECT_EQ(Describe(context), tables);
    }
    // Where two tables have the old name, the first goes and the table takes the place of the second.
    context = MakeContext("OLDt: a | 1; OLDt: a | 5; t: a | 2");
    Load("t,b\nt,3\n");
    EXPECT_EQ(Describe(context), "OLDt: a | 2; t: b | 3");
}

TEST_F(TableLoaderTest, MissingCellsKeepTheDefaultAndTheLineGoesOn) {
    Load("t,a,s,b,,ignored\nt,1,\"x\",2,9,9\nt,,-,3\nt,4\n");
    EXPECT_EQ(DescribeTable(context, "t"), "a s b | 1 'x' 2 | 0 '' 3 | 4 '' 0");
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

// A damaged file may hold lines cut after their first cell. Each is a record with every variable, but only
// what the file holds may take memory, wherever the full lines stand among the cut ones.
TEST_F(TableLoaderTest, CutLinesOfAWideTableTakeNoMemoryForTheirMissingCells) {
    constexpr int kColumns = 5'000;
    constexpr int kCutLines = 5'000;
    std::string header = "t";
    std::string fullLine = "t";
    for (int column = 0; column < kColumns; ++column) {
        header += fmt::format(",v{}", column);
        fullLine += ",1";
    }
    header += "\n";
    fullLine += "\n";
    std::string cutLines;
    for (int line = 0; line < kCutLines; ++line) {
        cutLines += "t,2\n";
    }
    const struct {
        const char* fullLines;
        std::string text;
        std::vector<int> fullRecords;
    } cases[] = {
        {"first", header + fullLine + cutLines, {0}},
        {"last", header + cutLines + fullLine, {kCutLines}},
        {"first and last", header + fullLine + cutLines + fullLine, {0, kCutLines + 1}},
    };
    for (const auto& [fullLines, text, fullRecords] : cases) {
        SCOPED_TRACE(fullLines);
        context = CMultiVarTable();
        const AllocationMeter meter;
        Load(text);
        // A cut line costs the cells that it holds; a double for each of the 5,000 columns would be 200 MB.
        EXPECT_LT(meter.Bytes(), std::size_t{20} << 20);
        const CVarTable& table = *context.FindTable("t");
        ASSERT_EQ(table.GetRecordCount(), kCutLines + std::ssize(fullRecords));
        ASSERT_EQ(table.GetVariableCount(), kColumns);
        const int firstCut = fullRecords.front() == 0 ? 1 : 0;
        for (const int cut : {firstCut, firstCut + kCutLines - 1}) {
            EXPECT_EQ(table.GetCell("v0", cut), CValueReal(2));
            EXPECT_EQ(table.GetCell("v1", cut), CValueReal(0));
            EXPECT_EQ(table.GetCell("v4999", cut), CValueReal(0));
        }
        for (const int full : fullRecords) {
            EXPECT_EQ(table.GetCell("v0", full), CValueReal(1));
            EXPECT_EQ(table.GetCell("v4999", full), CValueReal(1));
        }
    }
}

// A full line far behind many cut ones costs what its cells cost, however far it stands.
TEST_F(TableLoaderTest, AFullLineFarBehindCutOnesCostsOnlyItsCells) {
    constexpr int kColumns = 1'000;
    constexpr int kCutLines = 200'000;
    std::string header = "t";
    std::string fullLine = "t";
    for (int column = 0; column < kColumns; ++column) {
        header += fmt::format(",v{}", column);
        fullLine += ",1";
    }
    std::string cutLines;
    for (int line = 0; line < kCutLines; ++line) {
        cutLines += "t,2\n";
    }
    const auto bytesToLoad = [&](const std::string& text) {
        context = CMultiVarTable();
        const AllocationMeter meter;
        Load(text);
        return meter.Bytes();
    };
    const std::size_t cutOnly = bytesToLoad(header + "\n" + cutLines);
    const std::size_t withFullLine = bytesToLoad(header + "\n" + cutLines + fullLine + "\n");
    // A page of each column's cells held a pointer to every page before it: 25 MB.
    EXPECT_LT(withFullLine, cutOnly + std::size_t{kColumns} * 2'048);
    const CVarTable& table = *context.FindTable("t");
    ASSERT_EQ(table.GetRecordCount(), kCutLines + 1);
    EXPECT_EQ(table.GetCell("v0", kCutLines - 1), CValueReal(2));
    EXPECT_EQ(table.GetCell("v1", kCutLines - 1), CValueReal(0));
    EXPECT_EQ(table.GetCell("v999", kCutLines), CValueReal(1));
}

// A file of many tiny tables, each loaded once and then again in place of itself: a block costs about what
// its table holds, with no copy of a replaced table on its way out and no allocation for a name's index.
TEST_F(TableLoaderTest, ABlockOfATinyTableCostsLittleMoreThanItsTable) {
    constexpr int kTables = 2'000;
    std::string blocks;
    for (int table = 0; table < kTables; ++table) {
        blocks += fmt::format("t{0},x\nt{0},{0}\n", table);
    }
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        const AllocationMeter meter;
        Load(blocks);
        // A copy of each replaced table, and a node and buckets for each name, took 1,460 and 1,640 bytes.
        EXPECT_LT(meter.Bytes(), std::size_t{kTables} * 1'350);
    }
    EXPECT_EQ(context.GetTableCount(), kTables);
    EXPECT_EQ(DescribeTable(context, "t1999"), "x | 1999");
    EXPECT_EQ(context.GetScope(), (ScopePosition{"t1999", 0}));
}

TEST_F(TableLoaderTest, AFileWrittenByHandKnowsOnlyNumbersAndQuotedTexts) {
    Load("t,s,a\n"
         R"(t, "c:\new\\dir \"x\"" ,abc)"
         "\nt,\",TRUE\nt,\"\",5\n");
    EXPECT_EQ(DescribeTable(context, "t"), R"(s a | 'c:\new\\dir "x"' 0 | '' 0 | '' 5)");
    EXPECT_THAT(TakeMessages(), ElementsAre("Could not load all fields for table \"t\"."));
}

TEST_F(TableLoaderTest, ElementColumnsDefineTheirArray) {
    Load("t,x[10],a,x[0],x[2+3],one[7]\nt,3,9,1,2,\"s\"\n");
    EXPECT_EQ(DescribeTable(context, "t"), "x[0] x[5] x[10] a one[7] | 1 2 3 9 's'");
    EXPECT_EQ(context.FindTable("t")->GetArrayInfo("x"), (IndexRange{0, 10, 5}));
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(TableLoaderTest, ReadsBackWhatWasWritten) {
    CVarTable table = MakeTable("r b s | Inf TRUE 'a\"b\\\\n\\q\t\r\n' | NaN FALSE '\\' | -Inf TRUE '-'");
    const IndexRange tenths{0, 1, 0.1};
    table.DefineArray("x", tenths, CValueReal(0.25));
    MemorySink sink;
    TextWriter file(sink);
    table.WriteText(file, "140307_0905\t2\tt");

    EXPECT_THAT(Load(sink.Bytes(), {.leadingColumns = true}), ElementsAre("2:t"));
    EXPECT_EQ(DescribeTable(context, "t"), Describe(table));
    context.DefineArray("x", tenths, CValueReal());
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(TableLoaderTest, TheBlocksOfOtherTreatmentsChangeNothing) {
    context = MakeContext("u: a | 7");
    EXPECT_THAT(Load("s,1,t,a\ns,1,t,1\ns,2,t,a\ns,2,t,2\ns,3,t,a\ns,3,t,3\ns,3,u,a\ns,3,v,a\n",
                     {.leadingColumns = true, .keepOld = true, .onlyTreatment = 2}),
                ElementsAre("1:", "2:t", "3:", "3:", "3:"));
    EXPECT_EQ(Describe(context), "u: a | 7; t: a | 2");
}

}  // namespace
}  // namespace murvel::test
