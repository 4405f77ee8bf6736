#include "tools/split_files.h"

#include "tests/tools/support/tool_test.h"

namespace murvel::test {
namespace {

using SplitFilesTest = LineEndTest;

INSTANTIATE_TEST_SUITE_P(, SplitFilesTest, kBothLineEnds, LineEndName);

std::string Numbers(int first, int last, char separator) {
    std::string text = std::to_string(first);
    for (int number = first + 1; number <= last; ++number) {
        text += separator + std::to_string(number);
    }
    return text;
}

TEST_P(SplitFilesTest, CutsAfter250FieldsAndKeepsThePartsInStep) {
    SplitFiles(
        Paths{Input("in/wide.xls", Numbers(1, 501, '|') + "\n" + Numbers(1, 250, '|') + "|\nshort|\n")});

    EXPECT_EQ(Outputs(),
              (Files{{"in/wide_1_1.xls", Numbers(1, 250, '|') + "\n" + Numbers(1, 250, '|') + "\nshort|\n"},
                     {"in/wide_1_2.xls", Numbers(251, 500, '|') + "\n\n\n"},
                     {"in/wide_1_3.xls", "501\n\n\n"}}));
}

TEST_P(SplitFilesTest, StartsNewPartsAsSoonAs16000LinesAreFull) {
    SplitFiles(Paths{Input("long.a.txt", Numbers(1, 32000, '\n'))});

    EXPECT_TRUE(Outputs() == (Files{{"long.a_1_1.txt", Numbers(1, 16000, '\n') + "\n"},
                                    {"long.a_2_1.txt", Numbers(16001, 32000, '\n') + "\n"},
                                    {"long.a_3_1.txt", ""}}));
}

TEST_P(SplitFilesTest, CopesWithMissingEmptyAndExtensionlessFiles) {
    SplitFiles(Paths{"missing", Input("empty.xls", ""), Input("in.d/plain", "a\n")});

    EXPECT_EQ(TakeMessages(), Texts{"Error: Could not open file."});
    EXPECT_EQ(Outputs(), (Files{{"in.d/plain_1_1", "a\n"}}));
}

}  // namespace
}  // namespace murvel::test
