/*
 * Checks the log of a client's events in its two forms: entries sent to the server as events, and
 * a tab-separated file on the client's own disk. Each test starts a client with the options for
 * one form, plays messages from the server, and compares the resulting text exactly. The fixture
 * fixes the local time beforehand so that every line is predictable.
 */
#include "foundation/io/file.h"
#include "messaging/events/session_events.h"
#include "tests/client/lab/client_test.h"

namespace murvel::test {
namespace {

constexpr char kHeader[] =
    "TreatmentNumber\tSubject\tClientName\tPeriod\tYear\tMonth\tDay\tHour\tMin\tSec\tEvent\tParameters\r\n";

class TimeLogTest : public ClientTest {
protected:
    // The last number is milliseconds, which the log appends to the seconds: 7 and 45 become
    // 07.045.
    TimeLogTest() { world.loop.SetLocalTime({2014, 3, 7, 12, 5, 7, 45}); }

    const std::string time = "\t2014\t03\t07\t12\t05\t07.045\t";
};

TEST_F(TimeLogTest, EntriesGoToTheServerWithTheirPeriod) {
    ASSERT_TRUE(client.Start("/logtime"));
    server.Send(CGEMSSelectGame("PGX", 3, true, 1));
    server.Send(CGEXXChangeState(SubjectState::BeforeStage1));
    // A repeated state is no change and must not produce a second entry.
    server.Send(CGEXXChangeState(SubjectState::BeforeStage1));
    server.Send(CGEMS_PGX_PeriodParameters());
    CGEMS_PGX_DBModify changes({.table = "globals", .recordNrs = {}, .values = {}});
    // The tab and the line end in this name must arrive escaped, as they would otherwise split the
    // entry into further columns or lines.
    changes.AddModification({.table = "a\tb\r\n", .recordNrs = {}, .values = {}});
    server.Send(changes);

    EXPECT_EQ(server.inbox.Names().front(), "CGESMClientInfo");
    std::vector<std::string> entries;
    for (const CGESMTimeLog* entry : server.inbox.All<CGESMTimeLog>()) {
        entries.push_back(entry->description);
    }
    // The first column is the period: x before a game is selected, 0 after that, and 1 once the
    // period parameters have arrived.
    EXPECT_THAT(entries, ElementsAre("x" + time + "started\t", "0" + time + "State\tBeforeStage1",
                                     "1" + time + "DataUpdated\tglobals a\\tb\\r\\n"));
    EXPECT_EQ(server.inbox.events.back()->source, 3);
    EXPECT_EQ(server.inbox.events.back()->time, FakeLoop::kStart);
}

TEST_F(TimeLogTest, ALocalFileStaysInItsFolderAndIsCopiedAtTheEnd) {
    std::filesystem::create_directory(client.home / "copies");
    ASSERT_TRUE(client.Start("/logtimelocal /name c1 /xlsdirsrv copies"));
    // The session's name becomes part of a file name. Its separators turn into underscores, giving
    // .._a_b, so the file cannot land outside the client's folder.
    server.Send(CGEMSSessionInfo("../a\\b"));
    server.Send(CGEXXChangeState(SubjectState::Ready));
    server.Send(CGEMSSessionInfo("../a\\b"));
    server.Send(CGEMSSelectGame("PGX", 0, true, 2));
    server.Send(CGEXXChangeState(SubjectState::Wait));

    // The header appears again before the lines of the second treatment. Subject index 0 is
    // written as 1, and as ? while no game is selected.
    const std::string expected = kHeader + ("0\t?\tc1\tx" + time + "State\tReady\r\n") + kHeader +
                                 ("2\t1\tc1\t0" + time + "State\tWait\r\n");
    EXPECT_EQ(client.home.Read(".._a_b_time.xls"), expected);
    // With a local file, no log entries go to the server.
    EXPECT_THAT(server.inbox.Names(), ElementsAre("CGESMClientInfo"));
    client.app.ExitInstance();
    // The copy's name also carries the subject's number, 1.
    EXPECT_EQ(client.home.Read("copies/.._a_b_1_time.xls"), expected);

    // With the target folder gone, the second exit cannot copy the file and has to say so in a
    // message.
    std::filesystem::remove_all(client.home / "copies");
    client.app.ExitInstance();
    EXPECT_THAT(client.TakeMessages(), ElementsAre(testing::StartsWith("Could not copy the time log")));
}

TEST_F(TimeLogTest, AsksForAnotherPathUntilAFileOpens) {
    // Stands for another client that holds the proposed file open.
    const FileWriter otherClient(client.home / "s_time.xls");
    // The first answer names no file and the second lies in a folder that does not exist, so the
    // client has to ask three times. The last request still proposes the original name.
    client.world.fileChooser.answers = {{}, {client.home / "missing/a.xls"}, {client.home / "b.xls"}};
    ASSERT_TRUE(client.Start("/logtimelocal"));
    server.Send(CGEMSSessionInfo("s"));
    EXPECT_EQ(client.world.fileChooser.requests.back().proposal, client.home / "s_time.xls");
    EXPECT_EQ(client.home.Read("b.xls"), kHeader);
}

}  // namespace
}  // namespace murvel::test
