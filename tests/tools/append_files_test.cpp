/*
 * Checks how several tables are joined into one by column name. The fixture writes the texts to
 * numbered input files, runs AppendFiles on them and returns the file "out", so that a test
 * compares whole texts and then the messages. The tests run once for each kind of line end.
 */
#include "tools/append_files.h"

#include "tests/foundation/allocation_meter.h"
#include "tests/tools/support/tool_test.h"

namespace murvel::test {
namespace {

class AppendFilesTest : public LineEndTest {
protected:
    std::string Append(const Texts& files) {
        AppendRequest request{.inputs = {}, .output = "out"};
        for (const std::string& text : files) {
            // The size is read before the push, so the files are named in/1, in/2 and so on.
            request.inputs.push_back(Input("in/" + std::to_string(request.inputs.size() + 1), text));
        }
        AppendFiles(request);
        return Outputs().at("out");
    }
};

INSTANTIATE_TEST_SUITE_P(, AppendFilesTest, kBothLineEnds, LineEndName);

TEST_P(AppendFilesTest, PutsEachValueUnderItsName) {
    // A new name goes in front of the next name in its header that is already known, or to the end
    // if there is none. In the fifth case b goes before d, then c before b, and e last, which
    // gives a, c, b, d, e.
    const std::pair<Texts, std::string> cases[] = {
        {{"***** note\na|b|\n1|2|\n", "b|c\n3|4"}, "a|b|c|\n1|2||\n|3|4|\n"},
        {{"a|c\n1|3\n", "a|b|c\n4|5|6\n"}, "a|b|c|\n1||3|\n4|5|6|\n"},
        {{"a|c\n1|3\n", "b|a\n5|4\n"}, "b|a|c|\n|1|3|\n5|4||\n"},
        {{"a|b|c\n1|2|3\n", "c|b|a\n6|5|4\n"}, "a|b|c|\n1|2|3|\n4|5|6|\n"},
        {{"a|d\n1|2\n", "b|d\n3|4\n", "c|b|e\n5|6|7\n"}, "a|c|b|d|e|\n1|||2||\n||3|4||\n|5|6||7|\n"},
        // The k-th column of a name goes with the k-th.
        {{"a|b|a\n1|2|3\n", "a\n4\n", "a|a|a\n5|6|7\n"}, "a|b|a|a|\n1|2|3||\n4||||\n5||6|7|\n"},
        // Short and empty lines, a column without a name, and empty fields past the header.
        {{"a||b|\n1\n\n2|lost|3|lost\n4||5||||\n6|\n"}, "a|b|\n1||\n||\n2|3|\n4|5|\n6||\n"},
    };
    for (const auto& [files, expected] : cases) {
        EXPECT_EQ(Append(files), expected) << files.front();
    }
    EXPECT_EQ(TakeMessages(), Texts{});
}

// Columns lie together in a few blocks that grow, not in a block of their own each.
TEST_P(AppendFilesTest, ManyColumnsOfOneNameLieInAFewBlocks) {
    constexpr int kColumns = 4000;
    std::string header;
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
        header += "n|";
        line += std::to_string(column % 10) + "|";
    }
    const Texts files = {header + "\n" + line + "\n", "n\nx\n"};
    // Started after the long texts are built, so that their own growth is not counted.
    const AllocationMeter meter;
    const std::string appended = Append(files);
    EXPECT_LT(meter.Blocks(), kColumns / 10);
    // The x fills the first of the 4000 columns and the other 3999 stay empty, hence 4000 bars
    // after it. A plain truth check keeps a failure from printing these long lines.
    EXPECT_TRUE(appended == header + "\n" + line + "\nx" + std::string(kColumns, '|') + "\n");
}

TEST_P(AppendFilesTest, LeavesAFileAtALineThatIsTooLong) {
    // The third field lies past the header and is not empty. Rows before it stay, the 3 after it
    // is lost, and the next file still follows. The line number counts from the header, without
    // the note above it.
    EXPECT_EQ(Append({"***** note\na|\n1|\n2||x\n3|\n", "a\n4\n"}), "a|\n1|\n4|\n");
    EXPECT_EQ(TakeMessages(), Texts{"Line too long. GFile \"1\", line 3."});
}

TEST_P(AppendFilesTest, NeedsEveryInputAndItsHeader) {
    AppendFiles({{Input("a", "a\n1\n"), "missing"}, "out"});
    EXPECT_EQ(TakeMessages(), Texts{"Error: Could not open file."});
    EXPECT_EQ(Outputs(), Files{});

    // Unlike a missing input, a missing header leaves an output file, but an empty one.
    EXPECT_EQ(Append({"a\n1\n", "***** note\n"}), "");
    EXPECT_EQ(TakeMessages(), Texts{"Could not read header line"});
}

}  // namespace
}  // namespace murvel::test
