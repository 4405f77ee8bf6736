/*
 * Checks the two tools that read sbj files, in which each line holds a variable's name and then
 * one value per subject. TransposeSbjFiles turns such a file into one line per subject, and
 * JoinSbjFile appends those values to the matching lines of a data file. Joining first has to find
 * the sbj file, by session, by the data file's name or by asking, so the tests prepare files,
 * dialog answers and choices before the call. Further cases cover repeated subjects and names, and
 * the memory for many of them.
 */
#include "tools/sbj_tools.h"

#include <utility>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/foundation/allocation_meter.h"
#include "tests/tools/support/tool_test.h"

namespace murvel::test {
namespace {

using SbjToolsTest = LineEndTest;

INSTANTIATE_TEST_SUITE_P(, SbjToolsTest, kBothLineEnds, LineEndName);

// Subject 1's short line is padded before the answers are added. Subjects 7 and 8 are unknown:
// confirming keeps the line as it is, declining drops it and goes on. The line "S|1|d|e" is wider
// than the header and ends the work on this file, so the last line is missing although its subject
// exists.
TEST_P(SbjToolsTest, JoinPutsEachSubjectsAnswersBehindItsLines) {
    Input("S.sbj", "/lab/S.sbj\nSubject|1|2\nclient|pc1|pc2\n\nq1||yes\n\n");
    world.dialogs.answers = {true, false};

    JoinSbjFile(Paths{Input("in/data.xls", "ID|Subject|X|\nS|2|a|\nS|1\nS|7|b|\nS|8|c|\nS|1|d|e\nS|1|f\n")});

    EXPECT_EQ(Outputs(),
              (Files{{"in/data_sbj.xls", "ID|Subject|X|client|q1\nS|2|a|pc2|yes\nS|1||pc1|\nS|7|b\n"}}));
    EXPECT_EQ(TakeQuestions(), (Texts{"File \"in/data.xls\" could not find link on line 4",
                                      "File \"in/data.xls\" could not find link on line 5"}));
    EXPECT_EQ(TakeMessages(), Texts{"Line with too many columns in file in/data.xls"});
}

TEST_P(SbjToolsTest, JoinSeeksTheSubjectsFileBySessionThenByNameThenAsks) {
    const Paths data = {Input("a_b_c.xls", "ID|Subject\nin/S|1\n")};
    Input("in/S.sbj", "Subject|1\nq|outside\n");

    JoinSbjFile(data);
    // The session "in/S" does not lead to in/S.sbj, since the slash does not act as a folder.
    // Without a match and without a choice nothing is written.
    EXPECT_EQ(Outputs(), Files{});
    world.fileChooser.WillChoose("in/S.sbj");
    JoinSbjFile(data);
    EXPECT_EQ(Outputs()["a_b_c_sbj.xls"], "ID|Subject|q\nin/S|1|outside\n");
    EXPECT_EQ(TakeMessages(), Texts(2, "Please choose the sbj file"));

    // The candidates run from the weakest to the strongest, and the earlier files stay in place.
    // Each new one therefore has to win over those before it: "a" over "a_b", and the session's
    // "in_S" over both.
    for (const std::string better : {"a_b", "a", "in_S"}) {
        Input(better + ".sbj", "Subject|1\nq|" + better);
        JoinSbjFile(data);
        EXPECT_EQ(Outputs()["a_b_c_sbj.xls"], "ID|Subject|q\nin/S|1|" + better + "\n");
    }
}

// Each data file fails at a different stage. The names lead to the sbj files, short_1.xls to
// short.sbj and good_1.xls to good.sbj, while lone.xls has none and falls back on the chooser,
// whose choice does not exist either.
TEST_P(SbjToolsTest, WritesNothingWithoutUsableInputs) {
    Input("good.sbj", "Subject|1\n");
    Input("short.sbj", "Subject|1|2\nq1|a\n");
    Input("headless.sbj", "q1|a\n");
    world.fileChooser.WillChoose("missing.sbj");

    JoinSbjFile(Paths{"missing.xls", Input("short_1.xls", "Subject\n1\n"), Input("good_1.xls", "X\n1\n"),
                      Input("good_2.xls", "***** note\n"), Input("lone.xls", "Subject\n1\n")});
    EXPECT_EQ(TakeMessages(), (Texts{"Error: Could not open file: missing.xls", "Illegal file format",
                                     "cannot find variables in data file", "Could not read first line",
                                     "Please choose the sbj file", "Error: Could not open file."}));

    TransposeSbjFiles(Paths{"missing.sbj", "short.sbj", "headless.sbj"});
    EXPECT_EQ(TakeMessages(),
              (Texts{"Error: Could not open file.", "Illegal file format", "Illegal file format"}));
    EXPECT_EQ(Outputs(), Files{});
}

// The session S.1 is the file name without its last ending. The second "q" cannot become q_1,
// which is taken, so it grows to q_1_1 and the third to q_1_1_1. A value beyond the last subject
// stays at the end of the last subject's line.
TEST_P(SbjToolsTest, TransposeWritesOneLinePerSubjectUnderUniqueNames) {
    TransposeSbjFiles(Paths{Input("in/S.1.sbj", "path\nSubject|2|1\nq|a|b\nq_1|c|d\nq|e|f\nq|g|h|extra\n")});

    EXPECT_EQ(Outputs(),
              (Files{{"in/S.1_trans.xls",
                      "Session|Subject|q|q_1|q_1_1|q_1_1_1|\nS.1|2|a|c|e|g\nS.1|1|b|d|f|h|extra\n"}}));
}

// Identifier 1 stands over the first and third columns. Transposing keeps both as lines of their
// own, while joining links the data to the third, pc3. The surplus "rest" goes with the last
// column in both outputs.
TEST_P(SbjToolsTest, ARepeatedIdentifierKeepsEachSubjectsAnswersWhereTheLastLinksTheData) {
    Input("S.sbj", "Subject|1|2|1\nclient|pc1|pc2|pc3\nq|a|b|c|rest\n");

    TransposeSbjFiles(Paths{"S.sbj"});
    JoinSbjFile(Paths{Input("S_1.xls", "Subject\n1\n2\n")});

    EXPECT_EQ(Outputs(),
              (Files{{"S_trans.xls", "Session|Subject|client|q|\nS|1|pc1|a\nS|2|pc2|b\nS|1|pc3|c|rest\n"},
                     {"S_1_sbj.xls", "Subject|client|q\n1|pc3|c|rest\n2|pc2|b\n"}}));
}

TEST_P(SbjToolsTest, ManySubjectsLieInAFewBlocks) {
    constexpr int kSubjects = 4000;
    std::string subjects = "Subject";
    std::string answers = "q";
    for (int subject = 0; subject < kSubjects; ++subject) {
        // Identifiers repeat after 1,000 subjects, so 999 occurs four times and the lookup is
        // tested with repeats as well.
        subjects += fmt::format("|{}", subject % 1000);
        answers += "|a";
    }
    Input("S.sbj", subjects + "\n" + answers + "\n");
    const AllocationMeter meter;
    TransposeSbjFiles(Paths{"S.sbj"});
    JoinSbjFile(Paths{Input("S_1.xls", "Subject\n999\n")});
    // The limit covers both tools together and is a tenth of the subjects, so a block for each
    // subject would break it.
    EXPECT_LT(meter.Blocks(), kSubjects / 10);
    EXPECT_EQ(Outputs().at("S_1_sbj.xls"), "Subject|q\n999|a\n");
    EXPECT_THAT(Outputs().at("S_trans.xls"), testing::EndsWith("|a\nS|998|a\nS|999|a\n"));
}

// A repeated name gets up to nine "_1"; after that it gets its number instead, so the eleventh "q"
// is q_10. In the last case q_1 and q_10 are already taken: the chain starts at q_1_1, and the
// numbers start at q_11.
TEST_P(SbjToolsTest, TransposeNumbersARepeatedNamePastItsTenthOccurrence) {
    const auto header = [](const Texts& names) {
        std::string text = "Subject|1\n";
        for (const std::string& name : names) {
            text += name + "|x\n";
        }
        return text;
    };
    const Texts twelve(12, "q");
    Texts withTaken = {"q_1", "q_10"};
    withTaken.insert(withTaken.end(), twelve.begin(), twelve.end());
    const std::pair<Texts, std::string> cases[] = {
        {{"q", "q", "q"}, "q|q_1|q_1_1|"},
        {twelve, "q|q_1|q_1_1|q_1_1_1|q_1_1_1_1|q_1_1_1_1_1|q_1_1_1_1_1_1|q_1_1_1_1_1_1_1|q_1_1_1_1_1_1_1_1|"
                 "q_1_1_1_1_1_1_1_1_1|q_10|q_11|"},
        {withTaken,
         "q_1|q_10|q|q_1_1|q_1_1_1|q_1_1_1_1|q_1_1_1_1_1|q_1_1_1_1_1_1|q_1_1_1_1_1_1_1|q_1_1_1_1_1_1_1_1|"
         "q_1_1_1_1_1_1_1_1_1|q_11|q_12|q_13|"},
    };
    for (const auto& [names, expected] : cases) {
        TransposeSbjFiles(Paths{Input("S.sbj", header(names))});
        const std::string output = Outputs().at("S_trans.xls");
        EXPECT_EQ(output.substr(0, output.find('\n')), "Session|Subject|" + expected);
    }
}

// The input has about 16 kB, so the limit is 1.6 MB against 16 MB for endless chains. The last of
// 4,000 names is q_3999, because the first one carries no number.
TEST_P(SbjToolsTest, TransposeOfManyEqualNamesTakesWhatItsInputTakes) {
    constexpr int kRepeats = 4000;
    std::string input = "Subject|1\n";
    for (int i = 0; i < kRepeats; ++i) {
        input += "q|x\n";
    }
    Input("S.sbj", input);
    const AllocationMeter meter;
    TransposeSbjFiles(Paths{"S.sbj"});
    // A chain of "_1" for every repeat would take 2 * 4000 * 4000 / 2 bytes for the header alone. And the
    // names lie together in a few blocks that grow, not in a block of their own each.
    EXPECT_LT(meter.Bytes(), 100 * input.size());
    EXPECT_LT(meter.Blocks(), kRepeats / 10);
    const std::string output = Outputs().at("S_trans.xls");
    EXPECT_THAT(output, testing::HasSubstr("|q_1_1_1_1_1_1_1_1_1|q_10|q_11|"));
    EXPECT_THAT(output, testing::HasSubstr(fmt::format("|q_{}|\n", kRepeats - 1)));
}

}  // namespace
}  // namespace murvel::test
