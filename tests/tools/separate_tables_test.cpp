/*
 * Checks how SeparateTables sorts the lines of a session file into one file per table. Session
 * mode also divides by treatment and puts both into the file name, while simulation mode collects
 * the runs in one file per table. A line that begins a block of another table is taken as a
 * header, which is written only if it differs from the last one in that file. Further cases cover
 * short lines, odd names, unusable inputs and a low limit of open files.
 */
#include "tools/separate_tables.h"

#include <algorithm>

#include <fmt/format.h>
#include <sys/resource.h>

#include "foundation/scope_guard.h"
#include "tests/tools/support/tool_test.h"

namespace murvel::test {
namespace {

class SeparateTablesTest : public LineEndTest {
protected:
    // The input lies in the folder "in", but the expected outputs have no folder, so they land in
    // the working folder and not beside the input.
    void Separate(std::string_view text, SeparateMode mode = SeparateMode::Session) {
        SeparateTables(Paths{Input("in/data.xls", text)}, mode);
    }
};

INSTANTIATE_TEST_SUITE_P(, SeparateTablesTest, kBothLineEnds, LineEndName);

// The second header of globals equals the first and is dropped, while that of subjects has gained
// column B and is written again. The last line has no line end in the input but gets one in the
// output.
TEST_P(SeparateTablesTest, WritesOneFilePerTreatmentAndTableAndRepeatsOnlyChangedHeaders) {
    Separate("***** note\n"
             "S|1|globals|Period|\nS|1|globals|1|\n"
             "S|1|subjects|Period|A|\nS|1|subjects|1|5|\nS|1|subjects|1|6|\n"
             "S|1|globals|Period|\nS|1|globals|2|\n"
             "S|1|subjects|Period|A|B|\nS|1|subjects|2|7|8|\n"
             "S|2|globals|Period|\nS|2|globals|1|\n"
             "S|2|globals|Period|\nS|2|globals|2|");

    EXPECT_EQ(Outputs(),
              (Files{{"S_1_globals.xls",
                      "SessionID|TreatmentNumber|globals|Period|\nS|1|globals|1|\nS|1|globals|2|\n"},
                     {"S_1_subjects.xls",
                      "SessionID|TreatmentNumber|subjects|Period|A|\nS|1|subjects|1|5|\nS|1|subjects|1|6|\n"
                      "SessionID|TreatmentNumber|subjects|Period|A|B|\nS|1|subjects|2|7|8|\n"},
                     // Only another table's name starts a block.
                     {"S_2_globals.xls", "SessionID|TreatmentNumber|globals|Period|\nS|2|globals|1|\n"
                                         "S|2|globals|Period|\nS|2|globals|2|\n"}}));
    EXPECT_EQ(TakeMessages(), Texts{});
}

// Under the soft limit of open files that a desktop commonly gives a program.
TEST_P(SeparateTablesTest, ATreatmentOfManyTablesNeedsNoFileOpenForEach) {
    constexpr int kTables = 1'500;
    constexpr rlim_t kOpenFiles = 1'024;
    rlimit former{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &former), 0);
    rlimit lowered = former;
    // Only lowers the limit: where the soft limit is already below 1,024 it stays as it is.
    lowered.rlim_cur = std::min(former.rlim_cur, kOpenFiles);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    // The limit holds for the whole process, so it has to be restored even if the test ends early.
    const ScopeGuard restore([&] { setrlimit(RLIMIT_NOFILE, &former); });

    std::string text;
    // The second round returns to each of the 1,500 files, so the tool has to add to files that it
    // wrote before. The repeated header must not appear again.
    for (int round = 0; round < 2; ++round) {
        for (int table = 0; table < kTables; ++table) {
            text += fmt::format("S|1|t{}|Period|\nS|1|t{}|{}|\n", table, table, round + 1);
        }
    }
    Separate(text);

    EXPECT_EQ(TakeMessages(), Texts{});
    const Files outputs = Outputs();
    EXPECT_EQ(outputs.size(), std::size_t{kTables});
    for (const int table : {0, kTables - 1}) {
        EXPECT_EQ(outputs.at(fmt::format("S_1_t{}.xls", table)),
                  fmt::format("SessionID|TreatmentNumber|t{0}|Period|\nS|1|t{0}|1|\nS|1|t{0}|2|\n", table));
    }
}

// Both first fields are numbers. In "1|t" the second field is not, so 1 is the treatment and the
// session comes from the file name data.xls. In "10|1|t" it is, so 10 is the session, and the name
// ten.xls is not used.
TEST_P(SeparateTablesTest, TakesTheSessionOfTheOlderFormatFromTheFileName) {
    Separate("1|t|A|\n1|t|5|\n");
    SeparateTables(Paths{Input("ten.xls", "10|1|t|A|\n")}, SeparateMode::Session);

    EXPECT_EQ(Outputs(), (Files{{"data_1_t.xls", "SessionID|TreatmentNumber|t|A|\ndata|1|t|5|\n"},
                                {"10_1_t.xls", "SessionID|TreatmentNumber|t|A|\n"}}));
}

// The file from before the call is replaced, not extended. When treatment 1 comes back after
// treatment 2, its rows are appended to the file of the same call, even though the session is now
// T and the name still says S.
TEST_P(SeparateTablesTest, AppendsWhenATreatmentComesBackButReplacesWhatAnEarlierCommandLeft) {
    folder.Write("S_1_a.xls", "stale\r\n");
    Separate("S|1|a|X|\nS|1|a|1|\nS|2|b|Y|\nS|2|b|2|\nT|1|a|X|\nT|1|a|3|\n");

    EXPECT_EQ(Outputs()["S_1_a.xls"], "SessionID|TreatmentNumber|a|X|\nS|1|a|1|\nT|1|a|3|\n");
}

// An empty line and a table without columns pass without a message. In the second text "S|1" and
// "S" lack the table's name; the two together give one message, and the rows after them still
// belong to table a.
TEST_P(SeparateTablesTest, GoesOnAfterShortLines) {
    const Files expected = {{"S_1_a.xls", "SessionID|TreatmentNumber|a|X|\nS|1|a|1|\nS|1|a|2|\nS|1|a|3|\n"}};
    Separate("S|1|a|X|\nS|1|a|1|\n\nS|1|empty\nS|1|a|X|\nS|1|a|2|\nS|1|empty\nS|1|a|3|\n");
    EXPECT_EQ(Outputs(), expected);
    EXPECT_EQ(TakeMessages(), Texts{});

    Separate("S|1|a|X|\nS|1|a|1|\nS|1\nS|1|a|2|\nS\nS|1|a|3|\n");
    EXPECT_EQ(Outputs(), expected);
    EXPECT_EQ(TakeMessages(), Texts{"Illegal file format"});
}

// Slash, colon, backslash and the control character each become an underscore in the file name, so
// "a/\x01b" turns into "a__b". The header inside the file keeps the table's name unchanged.
TEST_P(SeparateTablesTest, KeepsNamesFromTheFileOutOfOtherFolders) {
    // The literal is split because \x takes all hex digits that follow, and "b" is one.
    Separate("../c:S|1\\2|a/\x01"
             "b|X|\n");

    EXPECT_EQ(Outputs(), (Files{{".._c_S_1_2_a__b.xls", "SessionID|TreatmentNumber|a/\x01"
                                                        "b|X|\n"}}));
}

// Each unusable input gives one message and leaves no file, and the last one is still processed.
TEST_P(SeparateTablesTest, GoesOnToTheNextFileAfterAnUnusableOne) {
    SeparateTables(
        Paths{"missing", Input("a", "***** only\n"), Input("b", "no tab\n"), Input("c", "S|1|t|\n")},
        SeparateMode::Session);

    EXPECT_EQ(TakeMessages(),
              (Texts{"Error: Could not open file.", "Could not read first line", "Illegal file format"}));
    EXPECT_EQ(Outputs(), (Files{{"S_1_t.xls", "SessionID|TreatmentNumber|t|\n"}}));
}

// The file names carry no treatment, so the row of run 2 follows those of run 1 without a second
// header. The two lines counted as errors are only reported; every data row is still written, in
// the order of the input.
TEST_P(SeparateTablesTest, PutsAllRunsOfASimulationTogetherAndCountsPeriodsThatGoBack) {
    Separate("n|1|a|Period|X\nn|1|a|3|0\nn|1|a|1|0\nn|1|a|2|0\nn|1|a|3|0\n"
             "n|1|b|Y\nn|1|b|9\n"
             "n|2|a|Period|X\nn|2|a|1|0\n",
             SeparateMode::Simulation);

    EXPECT_EQ(TakeMessages(), Texts{"Problem that must be fixed Error(s) in File \"in/data.xls\": 2 lines;"});
    EXPECT_EQ(Outputs(), (Files{{"n_a.xls", "SessionID|TreatmentNumber|a|Period|X\n"
                                            "n|1|a|3|0\nn|1|a|1|0\nn|1|a|2|0\nn|1|a|3|0\nn|2|a|1|0\n"},
                                {"n_b.xls", "SessionID|TreatmentNumber|b|Y\nn|1|b|9\n"}}));

    SeparateTables(Paths{"missing"}, SeparateMode::Simulation);
    EXPECT_EQ(TakeMessages(), (Texts{"Error: Could not open file.",
                                     "Problem that must be fixed could not open input file missing",
                                     "Error: Could not open file."}));
}

}  // namespace
}  // namespace murvel::test
