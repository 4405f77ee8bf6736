// The real program from its command line to the end of a treatment, and start-ups that fail.
#include <array>

#include <gmock/gmock.h>

#include <QTcpServer>

#include "foundation/text/numbers.h"
#include "model/items/contract_button.h"
#include "tests/apps/sorvane/support/real_session.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Runs the program as a process of its own, with scripted subjects that answer it as clients.
class ProgramTest : public testing::Test, public RealSession {
protected:
    // Each subject enters the number that stands at its index.
    void PlayStage(int period, int stage, const char* variable = nullptr, std::array<int, 4> numbers = {}) {
        // The subjects submit only once all of them have reached the active screen of the stage,
        // so that no entry is sent to an earlier one.
        WaitForAll(period, ActiveStateOf(stage));
        for (ScriptedSubject& subject : subjects) {
            ScriptedSubject::Entries entries;
            // Without a variable the stage has nothing to fill in, and only its button is pressed.
            if (variable != nullptr) {
                // The index is the subject's own number and not the place in the list, so the
                // order of connecting does not matter. A number above 3 makes at() throw.
                entries.emplace_back(variable, numbers.at(subject.view.subject));
            }
            subject.Submit(entries, FirstIdOf<QIVContractButton>(stage));
        }
    }
};

TEST_F(ProgramTest, RunsThePublicGoodsExampleToItsPayoffs) {
    LaunchTreatment(BuildFolder() / "examples/public_goods.smx");
    Connect(4);
    // Stage 0 is played in period 0 only, so it stands before the loop.
    PlayStage(0, 0, "Answer", {8, 8, 8, 8});
    int period = 0;
    for (const auto& contributions : {std::array{0, 5, 10, 20}, {20, 20, 20, 20}, {0, 0, 0, 0}}) {
        PlayStage(period, 1, "Contribution", contributions);
        PlayStage(period++, 2);
    }
    WaitForAll(2, SubjectState::Ready);

    // Profit = 20 - own contribution + 1.6 x all contributions / 4; a point pays 0.05, and showing up 5.
    const std::vector<TableBlock> periods = Blocks("subjects");
    ASSERT_EQ(periods.size(), 3U);
    // The contributions add up to 35, so each subject gets 1.6 x 35 / 4 = 14 back: 20 - 0 + 14 =
    // 34, and 20 - 20 + 14 = 14.
    EXPECT_THAT(periods[0].Column("Profit"), ElementsAre("34", "29", "24", "14"));
    EXPECT_THAT(periods[1].Column("Profit"), ElementsAre("32", "32", "32", "32"));
    // The first subject has 34 + 32 + 20 = 86 points, which pay 86 x 0.05 + 5 = 9.3.
    EXPECT_THAT(periods[2].Column("TotalProfit"), ElementsAre("86", "81", "76", "66"));
    std::vector<double> payments;
    for (const std::string& cell : Blocks("session").at(0).Column("MoneyToPay")) {
        payments.push_back(ParseNumber(cell).value());
    }
    EXPECT_THAT(payments, testing::Pointwise(testing::DoubleNear(1e-9), {9.3, 9.05, 8.8, 8.3}));
    EXPECT_TRUE(folder.Has("@1.smx"));
}

TEST_F(ProgramTest, AFailedStartUpSaysWhyExitsWithOneAndLeavesNoSession) {
    QTcpServer rival;
    // Holds the program's port during all cases, which makes the last one fail although its
    // command line is empty.
    ASSERT_TRUE(rival.listen(QHostAddress::LocalHost, static_cast<quint16>(Port())));
    const std::pair<QStringList, const char*> cases[] = {
        {{"/colour", "red"}, "Error in commandline. Unknown option \"COLOUR\""},
        {{"/TREATMENT", "absent.smx"}, "Error: Could not open file: absent.smx"},
        {{"/ASKSESSIONNAME"}, "Session name"},
        {{}, "Error when initializing network."},
    };
    for (const auto& [options, message] : cases) {
        Launch(options);
        ASSERT_TRUE(sorvane.waitForFinished(kPatienceMs)) << message;
        // A crash would also end the process, so a normal exit is checked apart from the code.
        EXPECT_EQ(sorvane.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sorvane.exitCode(), 1);
        EXPECT_THAT(sorvane.readAllStandardError().toStdString(), HasSubstr(message));
        EXPECT_THAT(folder.Names(), testing::Each(testing::Not(testing::EndsWith(".gsf"))));
    }
}

}  // namespace
}  // namespace murvel::test
