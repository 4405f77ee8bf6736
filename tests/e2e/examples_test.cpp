// The built programs play the examples through their windows. The payoffs follow from examples/README.md.
#include "tests/e2e/plays/examples.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

// Each test plays one example in a folder of its own and then compares the tables file with the
// payoffs. Play must come before Written, which reads from the lab that Play creates.
class EndToEndTest : public testing::Test {
protected:
    void Play(const Example& example) {
        m_lab.emplace(example.Plan(m_data.Path()));
        example.play(*m_lab);
        // The tables are read only after the end, when the last period and the session have been
        // written.
        m_lab->AwaitTreatmentEnd();
    }

    // For each block of the table in the tables file, the column's cells joined by blanks.
    std::vector<std::string> Written(std::string_view table, std::string_view column) const {
        std::vector<std::string> blocks;
        for (const TableBlock& block : m_lab->Blocks(table)) {
            blocks.push_back(fmt::to_string(fmt::join(block.Column(column), " ")));
        }
        return blocks;
    }

private:
    // Declared before the lab, so that the folder is still there while the lab is destroyed.
    TempFolder m_data;
    std::optional<Lab> m_lab;
};

TEST_F(EndToEndTest, PublicGoodsWithRefusedEntriesAndACrashedMirrel) {
    Play(kPublicGoods);
    EXPECT_THAT(Written("subjects", "Contribution"), ElementsAre("0 5 10 20", "10 10 10 10", "20 0 0 0"));
    // The figures fit 20 less the contribution plus 0.4 of the sum. The first period's sum is 35,
    // so subject 2 gets 20 - 5 + 14 = 29.
    EXPECT_THAT(Written("subjects", "Profit"), ElementsAre("34 29 24 14", "26 26 26 26", "8 28 28 28"));
    // 68, 83, 78 and 68 points at 0.05.
    EXPECT_THAT(Written("session", "FinalProfit"), ElementsAre("3.4 4.15 3.9 3.4"));
    // Each payment is the profit above plus 5.
    EXPECT_THAT(Written("session", "MoneyToPay"), ElementsAre("8.4 9.15 8.9 8.4"));
}

TEST_F(EndToEndTest, Ultimatum) {
    Play(kUltimatum);
    EXPECT_THAT(Written("subjects", "Profit"), ElementsAre("6 4 0 0", "0 5 5 10"));
    // The totals are 6, 9, 5 and 10 points. At 0.5 each and with 5 added, subject 2 gets 4.5 + 5 =
    // 9.5.
    EXPECT_THAT(Written("session", "MoneyToPay"), ElementsAre("8 9.5 7.5 10"));
}

TEST_F(EndToEndTest, DoubleAuction) {
    Play(kDoubleAuction);
    // (90 - 50) + (75 - 60), 80 - 65, 50 - 30, (65 - 40) + (60 - 55); then 80 - 45 and 45 - 30.
    EXPECT_THAT(Written("subjects", "Profit"), ElementsAre("55 15 20 30", "0 35 15 0"));
    EXPECT_THAT(Written("contracts", "Price"), ElementsAre("70 50 65 60 72 52", "45"));
    // In the order of the prices: 50, 65 and 60 were traded and have 2, while 72 and 52 were still
    // open at the close and have 1. The 70 has 3, as trader 4 followed it with 65.
    EXPECT_THAT(Written("contracts", "Status"), ElementsAre("3 2 2 2 1 1", "2"));
    EXPECT_THAT(Written("chat", "Words").at(0), testing::HasSubstr("70 is too much for me"));
    EXPECT_THAT(Written("session", "MoneyToPay"), ElementsAre("7.75 7.5 6.75 6.5"));
}

TEST_F(EndToEndTest, SlideTask) {
    Play(kSlideTask);
    EXPECT_THAT(Written("subjects", "GuessX"), ElementsAre("4", "-6", "3"));
    EXPECT_THAT(Written("subjects", "GuessY"), ElementsAre("3", "2", "-3"));
    EXPECT_THAT(Written("subjects", "Profit"), ElementsAre("15", "15", "5"));
    // The question is answered after the last period, so only the last block is checked. The file
    // keeps text in quotation marks.
    EXPECT_EQ(Written("subjects", "Trick").back(), "\"none\"");
    EXPECT_THAT(Written("session", "MoneyToPay"), ElementsAre("9"));
}

}  // namespace
}  // namespace murvel::test
