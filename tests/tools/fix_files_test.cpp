/*
 * Feeds FixFiles small inputs and checks the copies, the messages and the report. In each line the
 * tool joins the first two fields with a hyphen, so "S|1|t" becomes "S-1|t". The answer of the
 * file chooser has to be set before the call, because the tool asks for the report's place while
 * it runs.
 */
#include "tools/fix_files.h"

#include "tests/tools/support/tool_test.h"

namespace murvel::test {
namespace {

using FixFilesTest = LineEndTest;

INSTANTIATE_TEST_SUITE_P(, FixFilesTest, kBothLineEnds, LineEndName);

// The name ending in .xls gets an underscore before the ending, the other two a hyphen at the end.
// The dot in the folder name "in." does not count as the start of an ending. Lines without a tab
// stay as they are.
TEST_P(FixFilesTest, JoinsSessionAndTreatmentInACopyBesideTheInput) {
    FixFiles(Paths{Input("in/data.xls", "***** note\nS|1|t|A|\nno tab\nS|1\n"), Input("data.text", "a|b"),
                   Input("in./ab", "")});

    EXPECT_EQ(Outputs(), (Files{{"in/data_.xls", "***** note\nS-1|t|A|\nno tab\nS-1\n"},
                                {"data.text-", "a-b\n"},
                                {"in./ab-", ""}}));
    EXPECT_EQ(TakeMessages(), Texts{"All files OK"});
    EXPECT_TRUE(world.fileChooser.requests.empty());
}

// The keys S-1 and S-2 in one file put it into the report, but its copy still holds all three
// lines. A file that cannot be opened adds a line to the same report.
TEST_P(FixFilesTest, ReportsFilesWithSeveralKeysButDropsNoLine) {
    world.fileChooser.WillChoose("report.txt");

    FixFiles(Paths{Input("two.xls", "S|1|t\nS|2|t\nS|1|t\n"), "missing.xls"});

    const std::string report = "two.xls\ncould not open input file missing.xls\n";
    EXPECT_EQ(TakeMessages(), Texts{"There were files with lines to delete: " + report});
    EXPECT_EQ(Outputs(), (Files{{"two_.xls", "S-1|t\nS-2|t\nS-1|t\n"}, {"report.txt", report}}));
    EXPECT_EQ(world.fileChooser.requests.at(0).proposal, "errors.txt");
}

TEST_P(FixFilesTest, NeverSavesTheReportOverAnInput) {
    world.fileChooser.WillChoose("two.xls");

    FixFiles(Paths{Input("two.xls", "S|1\nS|2\n")});

    // The first message is the report itself, so only the last one tells about the refused file.
    EXPECT_EQ(TakeMessages().back(), "Could not create file two.xls");
}

}  // namespace
}  // namespace murvel::test
