// The real program in a process of its own, without a display, over real sockets.
#include <gmock/gmock.h>

#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include "messaging/messaging_classes.h"
#include "messaging/transport/tcp_network.h"
#include "platform/qt_conversions.h"
#include "tests/apps/sorvane/support/test_workplace.h"
#include "tests/support/app_test.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kPatienceMs = 60'000;

class ProgramTest : public AppTest {
protected:
    ProgramTest() {
        RegisterMessagingClasses();
        EXPECT_TRUE(portHolder.listen());
        port = portHolder.serverPort();
    }

    ~ProgramTest() override {
        sorvane.kill();
        sorvane.waitForFinished(kPatienceMs);
    }

    void Launch(const QStringList& options) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", PathToQString(folder / "profile"));
        sorvane.setProcessEnvironment(environment);
        sorvane.setWorkingDirectory(PathToQString(folder.Path()));
        sorvane.start(PathToQString(BuildFolder() / "bin" / "sorvane"),
                      QStringList{"/CHANNEL", QString::number(port - kBasePort)} + options);
    }

    std::vector<TableBlock> SubjectsBlocks() const {
        for (const std::string& name : folder.Names()) {
            if (name.ends_with(".xls")) {
                return ReadTableBlocks(folder / name, "subjects");
            }
        }
        return {};
    }

    TempFolder folder;
    QTcpServer portHolder;
    int port = 0;
    QProcess sorvane;
};

TEST_F(ProgramTest, RunsTheTreatmentOfItsCommandLineToTheEnd) {
    SaveTreatmentText(folder / "bids.smx", kBiddingTreatment);
    portHolder.close();
    Launch({"/treatment", "bids.smx"});

    const std::unique_ptr<Network> network = MakeTcpNetwork(app);
    std::deque<ScriptedSubject> subjects;
    for (const char* name : {"first", "second"}) {
        ScriptedSubject& subject = subjects.emplace_back(*network, name, port);
        subject.onEvent = [&subject](const CGameEvent& event) {
            if (dynamic_cast<const CGEMS_PGX_GoStage*>(&event) && subject.view.state == ActiveStateOf(0)) {
                subject.Submit({{"Bid", 1 + subject.view.subject + 4 * subject.view.period}});
            }
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return subject.IsConnected() || subject.Connect(); }, kPatienceMs));
    }
    ASSERT_TRUE(world.loop.RunUntil(
        [&] { return subjects[0].view.period == 1 && subjects[0].view.state == SubjectState::Ready; }));

    const std::vector<TableBlock> periods = SubjectsBlocks();
    ASSERT_EQ(periods.size(), 2U);
    EXPECT_THAT(periods[1].Column("Profit"), ElementsAre("10", "12"));
    EXPECT_THAT(periods[1].Column("TotalProfit"), ElementsAre("12", "16"));
    EXPECT_TRUE(folder.Has("@1.smx"));
}

TEST_F(ProgramTest, AFailedStartUpSaysWhyExitsWithOneAndLeavesNoSession) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"/colour", "red"}, "Error in commandline. Unknown option \"COLOUR\""},
        {{"/TREATMENT", "absent.smx"}, "Error: Could not open file: absent.smx"},
        {{"/ASKSESSIONNAME"}, "Session name"},
        // The test still holds the port.
        {{}, "Error when initializing network."},
    };
    for (const auto& [options, message] : cases) {
        Launch(options);
        ASSERT_TRUE(sorvane.waitForFinished(kPatienceMs)) << message;
        EXPECT_EQ(sorvane.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sorvane.exitCode(), 1);
        EXPECT_THAT(sorvane.readAllStandardError().toStdString(), HasSubstr(message));
        EXPECT_THAT(folder.Names(), testing::Each(testing::Not(testing::EndsWith(".gsf"))));
    }
}

}  // namespace
}  // namespace murvel::test
