/*
 * Checks how JoinFiles extends each data line by the key line whose key variables have the same
 * values. Join writes both files, runs the tool with the fixture's request and returns the output,
 * while the test of unusable files calls the tool directly because no output exists then. Link and
 * key variables are paired by position, and of several key lines with equal values the last one
 * counts. Questions to the user are answered from a list that the test fills beforehand.
 */
#include "tools/join_files.h"

#include <fmt/format.h>

#include "tests/foundation/allocation_meter.h"
#include "tests/tools/support/tool_test.h"

namespace murvel::test {
namespace {

class JoinFilesTest : public LineEndTest {
protected:
    // Variables and options have to be set in request before the call. at() throws if the tool
    // wrote no output.
    std::string Join(std::string_view data, std::string_view keys) {
        Input(request.dataFile, data);
        Input(request.keyFile, keys);
        JoinFiles(request);
        return Outputs().at("out");
    }

    JoinRequest request{
        .dataFile = "data", .linkVariables = "S", .keyFile = "keys", .keyVariables = "K", .output = "out"};
};

INSTANTIATE_TEST_SUITE_P(, JoinFilesTest, kBothLineEnds, LineEndName);

// S pairs with Subject and P with Period, and the empty name between the commas is dropped. The
// data values "1,2" and "3" must not match subject 1 in period "2,3", though both would read
// "1,2,3" if joined with commas. An empty data line matches the empty key line and becomes seven
// empty cells.
TEST_P(JoinFilesTest, MatchesValueByValueAndKeepsTheColumnsAligned) {
    request.linkVariables = " S , ,\r\nP";
    request.keyVariables = "Subject,Period";

    EXPECT_EQ(Join("***** note\nS|P|X|\n3|2|x|\n1,2|3\n\n",
                   "Period|Subject|Y|Z\n2|3|early\n3|1,2|a|b|\n2,3|1|wrong\n2|3|late\n\n"),
              "S|P|X|Period|Subject|Y|Z\n3|2|x|2|3|late|\n1,2|3||3|1,2|a|b\n||||||\n");
    EXPECT_EQ(TakeQuestions(), Texts{});
}

// With no variables each key is empty, so every data line matches every key line and the last one,
// "b", wins.
TEST_P(JoinFilesTest, WithoutVariablesEveryLineGetsTheLastKeyLine) {
    request.linkVariables = request.keyVariables = "";

    EXPECT_EQ(Join("S\n1\n2\n", "K\na\nb\n"), "S|K\n1|b\n2|b\n");
}

// The order matters: zeros go first, and only from the first value, then blanks go everywhere.
// "007" becomes "7" and matches. In " 07" the blank shields the zero, leaving "07", and the "03"
// in the second value keeps its zero, so these two lines find no key. They are still written, with
// empty cells, and counted in one message.
TEST_P(JoinFilesTest, DropsTheFirstValuesZerosAndThenAllBlanks) {
    request.linkVariables = "S,P";
    request.keyVariables = "K,L";
    request.ignoreLeadingZeros = request.ignoreWhiteSpace = request.storeLinesWithoutKey = true;

    EXPECT_EQ(Join("S|P\n007|3\n7 | 3\n 07|3\n7|03\n", "K|L\n07|3\n"),
              "S|P|K|L\n007|3|07|3\n7 | 3|07|3\n 07|3|||\n7|03|||\n");
    EXPECT_EQ(TakeMessages(), Texts{"Error in data file on 2 line(s): key not found"});
}

TEST_P(JoinFilesTest, AsksAboutFaultyLinesAndStopsAtCancel) {
    const Texts questions = {"Error in key file on line 3", "Error in data file on line 3",
                             "Error in data file on line 4: key not found"};
    const Texts outputs = {"S|K\n", "S|K\n1|1\n", "S|K\n1|1\n", "S|K\n1|1\n3|3\n"};
    for (std::size_t okays = 0; okays < outputs.size(); ++okays) {
        world.dialogs.answers.assign(okays, true);
        EXPECT_EQ(Join("***** note\nS\n1\n1|wide\n2\n3\n", "K\n1\n2|wide\n3\n"), outputs[okays]);
        EXPECT_EQ(TakeQuestions(),
                  Texts(questions.begin(), questions.begin() + std::min(okays + 1, questions.size())));
    }
}

// Each key line is kept until the data file has been read, and is only padded when it is written.
TEST_P(JoinFilesTest, KeepsShortKeyLinesOfAWideKeyFileAsTheyAre) {
    constexpr int kColumns = 20'000;
    constexpr int kKeyLines = 2'000;
    std::string keys = "K";
    for (int column = 1; column < kColumns; ++column) {
        keys += fmt::format("|c{}", column);
    }
    keys += "\n";
    for (int line = 0; line < kKeyLines; ++line) {
        keys += fmt::format("{}|x\n", line);
    }
    Input(request.keyFile, keys);
    Input(request.dataFile, "S\n7\n");
    const AllocationMeter meter;
    JoinFiles(request);
    // A key line costs the cells that it holds; the header's width for each would be 40 MB. And the lines lie
    // together in a few blocks that grow, not in a block of their own each, which scatters them over the
    // memory when there are many.
    EXPECT_LT(meter.Bytes(), std::size_t{10} << 20);
    EXPECT_LT(meter.Blocks(), kKeyLines / 10);
    const std::string joined = Outputs().at("out");
    // The output has 1 + 20,000 columns and hence 20,000 separators: two stand in "7|7|x" and
    // 19,998 follow.
    EXPECT_EQ(joined.substr(joined.find('\n') + 1), "7|7|x" + std::string(kColumns - 2, '|') + "\n");
}

TEST_P(JoinFilesTest, SaysWhichFileIsUnusable) {
    Input("good", "S|K\n");
    Input("other", "s|k\n");
    Input("empty", "");
    // The first case has two unusable files but names only the data file, which is checked first.
    // Variable names are case-sensitive, so "s" does not serve as S.
    const std::tuple<const char*, const char*, Texts> cases[] = {
        {"missing", "empty", {"Error: Could not open file missing", "cannot open data file"}},
        {"empty", "good", {"Could not read header line", "cannot find variables in data file"}},
        {"other", "good", {"cannot find variables in data file"}},
        {"good", "missing", {"Error: Could not open file missing", "cannot open key file"}},
        {"good", "other", {"cannot find variables in key file"}},
    };
    for (const auto& [data, keys, messages] : cases) {
        request.dataFile = data;
        request.keyFile = keys;
        JoinFiles(request);
        EXPECT_EQ(TakeMessages(), messages);
    }
    EXPECT_EQ(Outputs(), Files{});
}

}  // namespace
}  // namespace murvel::test
