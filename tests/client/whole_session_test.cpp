// Real clients against the real server, without windows.
#include <algorithm>
#include <array>

#include <gmock/gmock.h>

#include "foundation/io/file.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/client/lab/test_client.h"
#include "tests/client/lab/test_lab.h"
#include "tests/support/build_paths.h"
#include "tools/expand_timefile.h"

namespace murvel::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kContributions[] = {"0", "5", "10", "20"};

class WholeSessionTest : public testing::Test, public TestLab {
protected:
    // Plays the public-goods game up to the first decision.
    void SetUp() override {
        for (int subject = 0; subject < std::ssize(clients); ++subject) {
            StartClient(subject);
        }
        Play(ReadWholeFile(SourceFolder() / "examples/public_goods.txt"));
        for (int subject = 0; subject < std::ssize(clients); ++subject) {
            Answer(subject, "8");
        }
    }

    void TearDown() override {
        EXPECT_THAT(TakeMessages(), IsEmpty());
        for (const auto& client : clients) {
            EXPECT_THAT(client->TakeMessages(), IsEmpty());
        }
    }

    // Also in the place of one that has crashed.
    void StartClient(int subject) {
        // The old client is destroyed before the new one is made, as an assignment alone would
        // have both alive for a moment. Settling in between lets the server see the old one leave
        // before the same name comes back.
        clients[subject].reset();
        Settle();
        clients[subject] = std::make_unique<TestClient>(world.loop, lan);
        ASSERT_TRUE(clients[subject]->Start("/logtime /name c" + std::to_string(subject)));
        Settle();
    }

    void Answer(int subject, const char* entry = nullptr) {
        if (entry != nullptr) {
            clients[subject]->Type(0, entry);
        }
        // Presses the first push button in the order of the controls, whatever its caption, so the
        // same call serves the entry screens and those that are just left. The screen must have
        // such a button.
        const auto& controls = clients[subject]->document->GetScreen()->Controls();
        clients[subject]->Press(
            std::string(std::ranges::find(controls, ControlKind::PushButton, &Control::kind)->text));
        Settle();
    }

    void PlayPeriod(int firstSubject = 0) {
        // Subjects before firstSubject have already contributed in this period and are passed
        // over. The second loop still takes everybody, because the screen after the decision has
        // to be left by all four.
        for (int subject = firstSubject; subject < std::ssize(clients); ++subject) {
            Answer(subject, kContributions[subject]);
        }
        for (int subject = 0; subject < std::ssize(clients); ++subject) {
            Answer(subject);
        }
    }

    void ExpectThePayoffs() {
        const std::vector<TableBlock> periods = Blocks("subjects");
        ASSERT_EQ(periods.size(), 3u);
        // Contributions are the same in each period, so a total is three times the profit of one:
        // 34, 29, 24 and 14. A period that is lost or counted twice would change these sums.
        EXPECT_THAT(periods.back().Column("TotalProfit"), ElementsAre("102", "87", "72", "42"));
    }

    std::array<std::unique_ptr<TestClient>, 4> clients;
};

TEST_F(WholeSessionTest, AClientThatCrashedOrWasRestartedGoesOnInItsStage) {
    PlayPeriod();
    // Subject 0 has decided in the second period and subject 1 has not when both are restarted.
    // Their titles must differ accordingly, and PlayPeriod(1) finishes the period without asking
    // subject 0 again. Its contribution therefore has to survive the restart.
    Answer(0, kContributions[0]);
    StartClient(0);
    StartClient(1);
    EXPECT_EQ(clients[0]->frame.title, "Mirrel c0 -");
    EXPECT_EQ(clients[1]->frame.title, "Mirrel c1 ***");
    PlayPeriod(1);

    session->Commands().RestartAllClients();
    Settle();
    EXPECT_THAT(clients[2]->frame.views, Contains(ViewKind::Empty));
    PlayPeriod();
    ExpectThePayoffs();
}

TEST_F(WholeSessionTest, AReplayBringsTheHistoryBackToo) {
    PlayPeriod();
    const std::string history = DescribeTable(*clients[2]->document->GetTables(), strHistory);
    // Replay mode is switched on before the client comes back, since the tables are restored while
    // it starts. Two more periods then complete the three that ExpectThePayoffs wants.
    session->Restorer().SetReplayMode(true);
    StartClient(2);
    EXPECT_EQ(DescribeTable(*clients[2]->document->GetTables(), strHistory), history);
    PlayPeriod();
    PlayPeriod();
    ExpectThePayoffs();
}

// What the clients logged reaches Sorvane's time file, where Expand Timefile finds each row's period in the
// tables file.
TEST_F(WholeSessionTest, TheTimeFileOfRealClientsExpandsWithEachPeriodsData) {
    PlayPeriod();
    PlayPeriod();
    PlayPeriod();
    ExpectThePayoffs();
    const SessionSettings& settings = session->Settings();
    // Subjects count from 1 and client names from 0, so subject 3 is the client c2. Treatment and
    // subject return in the name of the file that is read below.
    ExpandTimefile({.timeFile = settings.TimePath(),
                    .dataFile = settings.TablesPath(),
                    .rows = {.treatment = "1", .subject = "3", .startTreatment = {}, .startTrigger = {}},
                    .triggerStep = {}});

    const std::vector<std::string> lines =
        ReadLines(settings.TimePath().parent_path() / (std::string(kSessionName) + "_1_3_xtime.xls"));
    ASSERT_FALSE(lines.empty());
    const auto columns = Split(lines[0], '\t');
    // A name that is not in the header gives the number of columns, so the at() calls below throw
    // and do not read a wrong cell.
    const auto column = [&](std::string_view name) {
        return static_cast<std::size_t>(std::ranges::find(columns, name) - columns.begin());
    };
    std::vector<std::string> profits;
    std::vector<std::string> events;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        const auto cells = Split(lines[line], '\t');
        ASSERT_EQ(cells.at(column("ClientName")), "c2");
        events.emplace_back(cells.at(column("Event")));
        if (cells.at(column("Event")) == "State" && cells.at(column("Parameters")) == "DoneContribution") {
            profits.push_back(
                fmt::format("{}:{}", cells.at(column("Period")), cells.at(column("TotalProfit"))));
        }
    }
    EXPECT_THAT(events, Contains("DataUpdated"));
    // The third client contributes 10 and earns 24 a period, so its running total is 24, 48 and
    // 72. A row joined with the data of another period would show another total.
    EXPECT_THAT(profits, ElementsAre("1:24", "2:48", "3:72"));
}

}  // namespace
}  // namespace murvel::test
