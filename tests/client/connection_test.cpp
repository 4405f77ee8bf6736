/*
 * Checks how a client finds its name, servers and port, and how it connects, fails and restarts.
 * The configuration tests write small files into the client's two folders and ask the Find
 * functions directly. The connection tests start a whole client against a scripted server on a
 * network in memory, then look at the server's inbox and at the client's views, dialogs and
 * messages. A knock on the client's restart port makes it drop its session and connect again.
 */
#include "client/link/configuration.h"
#include "messaging/events/session_events.h"
#include "tests/client/lab/client_test.h"

namespace murvel::test {
namespace {

class ConfigurationTest : public ClientTest {
protected:
    void SetUp() override { ASSERT_TRUE(client.ReadOptions("")); }

    const AppScope scope{client.app};
    // Refers to the application's own options, so a later ReadOptions shows through it.
    const ClientOptions& options = client.app.Options();
};

// Sources are added from the weakest to the strongest, each while the weaker ones are still there.
// The blank first line of the file in home counts as no name, and its second line is not used.
TEST_F(ConfigurationTest, EachSourceOfTheNameBeatsThoseBefore) {
    client.world.network.hostName = "";
    client.world.network.addresses = {};
    client.home.Write("name.pmq", " \r\nsecond line");
    EXPECT_EQ(FindClientName(options), "noname");
    client.world.network.addresses = {"10.0.0.7"};
    EXPECT_EQ(FindClientName(options), "10.0.0.7");
    // A name is cut to 99 characters.
    client.fixedFolder.Write("name.pmq", std::string(120, 'n'));
    EXPECT_EQ(FindClientName(options), std::string(99, 'n'));
    client.world.network.hostName = "pc7";
    EXPECT_EQ(FindClientName(options), "pc7");
    // Blanks at the end of the line go, those at its start stay.
    client.home.Write("name.pmq", " Seat 7 \t\r\nsecond line");
    EXPECT_EQ(FindClientName(options), " Seat 7");
    client.ReadOptions("/name given");
    EXPECT_EQ(FindClientName(options), "given");
}

TEST_F(ConfigurationTest, EachSourceOfTheServersBeatsThoseBefore) {
    client.world.network.addresses = {};
    EXPECT_THAT(FindServers(options), ElementsAre("127.0.0.1"));
    client.world.network.addresses = {"10.0.0.7", "10.0.1.7"};
    EXPECT_THAT(FindServers(options), ElementsAre("10.0.0.7", "10.0.1.7"));
    client.fixedFolder.Write("server.pmq", "fixed\n");
    EXPECT_THAT(FindServers(options), ElementsAre("fixed"));
    // The list is split at each comma and nothing is trimmed: empty entries and leading blanks
    // survive.
    client.home.Write("server.pmq", "a,, b");
    EXPECT_THAT(FindServers(options), ElementsAre("a", "", " b"));
    client.ReadOptions("/server given");
    EXPECT_THAT(FindServers(options), ElementsAre("given"));
}

// The port is 7000 plus the channel. 70000 would give a port that does not exist, so the file in
// the fixed folder is asked next and its 2 gives 7002. Text without a number in a file is not
// passed over that way: "none" gives 7000.
TEST_F(ConfigurationTest, AChannelThatGivesNoPortCountsAsAbsent) {
    EXPECT_EQ(FindServerPort(options), 7000);
    client.fixedFolder.Write("port.pmq", "2");
    client.home.Write("port.pmq", "70000");
    EXPECT_EQ(FindServerPort(options), 7002);
    client.home.Write("port.pmq", "none");
    EXPECT_EQ(FindServerPort(options), 7000);
    client.home.Write("port.pmq", "3\r\n");
    // As an option, both x and -7000, which would make port 0, are passed over, and the file's 3
    // decides.
    for (const auto& [option, port] :
         {std::pair("/channel x", 7003), {"/channel -7000", 7003}, {"/channel 5", 7005}}) {
        client.ReadOptions(option);
        EXPECT_EQ(FindServerPort(options), port) << option;
    }
}

using ConnectionTest = ClientTest;

TEST_F(ConnectionTest, TriesTheServersInTurnAndGivesTheFirstFreeRestartPort) {
    // The neighbour shares the client's address and holds restart port 7999, so the client has to
    // move down to 7998.
    TestClient neighbour(world.loop, lan);
    ASSERT_TRUE(neighbour.Start());
    ASSERT_TRUE(client.Start("/name c1 /server 10.9.9.9,localhost"));
    Settle();

    const auto* info = server.inbox.Last<CGESMClientInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::tie(info->name, info->addresses, info->restartPort), std::tuple("c1", "127.0.0.1", 7998));
    EXPECT_THAT(client.world.dialogs.questions, IsEmpty());
    EXPECT_THAT(client.frame.views, ElementsAre(ViewKind::Wait));
    EXPECT_EQ(client.frame.title, "Mirrel c1");
}

TEST_F(ConnectionTest, AsksToTryAgainUntilTheAnswerIsNo) {
    client.world.dialogs.answers = {true, false};
    EXPECT_FALSE(client.Start("/channel 1"));
    // One attempt before each question: the first answer leads to a second attempt, the second
    // ends it with a single message.
    EXPECT_EQ(lan.dialled.size(), 2u);
    EXPECT_THAT(
        client.world.dialogs.questions,
        testing::Each(ScriptedDialogs::Question{"Failed to connect to Sorvane\nTry again?", "Yes", "No"}));
    EXPECT_THAT(client.TakeMessages(), ElementsAre("Failed to create a socket"));
    EXPECT_THAT(client.frame.views, IsEmpty());
}

TEST_F(ConnectionTest, FindsAServerThatStartedWhileTheQuestionWasOpen) {
    client.home.Write("server.pmq", "10.9.9.9");
    client.world.dialogs.answers = {true};
    // The file changes while the dialog is open, so the next attempt succeeds only if the servers
    // are read anew.
    client.world.dialogs.whileOpen = [&] { client.home.Write("server.pmq", "127.0.0.1"); };
    EXPECT_TRUE(client.Start());
}

TEST_F(ConnectionTest, FailsWithoutARestartPortOrAnAddress) {
    client.world.network.addresses = {};
    EXPECT_FALSE(client.Start());
    EXPECT_THAT(client.TakeMessages(), ElementsAre("Could not get IP address.", "Failed to create a socket"));

    client.document.reset();
    // Holding the results keeps the ports taken. With 7001 to 7999 gone, the client stops before
    // it looks for an address, which is why the message about the address does not come again.
    std::vector<ListenResult> taken;
    for (int port = 7001; port <= 7999; ++port) {
        taken.push_back(server.network.Listen(port, {}));
    }
    EXPECT_FALSE(client.Start());
    EXPECT_THAT(client.TakeMessages(),
                ElementsAre("No free channel or other problem with setting up communication.",
                            "Failed to create a socket"));
}

TEST_F(ConnectionTest, ADamagedMessageCostsOnlyTheConnection) {
    ASSERT_TRUE(client.Start());
    server.Send(CGEXXChangeState(SubjectState::BeforeStage1));
    server.SendBytes("\x07garbage");
    // The damaged bytes close the connection but leave the document and its state. An event sent
    // now is lost without an error, and a knock on the restart port brings the connection back.
    EXPECT_EQ(Document().GetState(), SubjectState::BeforeStage1);
    Document().SendEvent(std::make_unique<CGESMTimeLog>("into the void"));

    server.network.Knock({kLoopbackAddress}, 7999);
    server.Send(CGEXXChangeState(SubjectState::Ready));
    EXPECT_EQ(Document().GetState(), SubjectState::Ready);
}

TEST_F(ConnectionTest, ARestartForgetsTheSessionAndShowsTheEmptyViewEvenWhenItFails) {
    ASSERT_TRUE(client.Start());
    server.Send(CGEMSSelectGame("PGX", 3, true, 1));
    server.Send(CGEXXChangeState(SubjectState::Wait));
    server.inbox.events.clear();

    server.network.Knock({kLoopbackAddress}, 7999);
    Settle();
    ASSERT_THAT(server.inbox.Names(), ElementsAre("CGESMClientInfo"));
    EXPECT_EQ(server.inbox.Last<CGESMClientInfo>()->restartPort, 7999);
    EXPECT_EQ(Document().GetSubjectIndex(), -2);
    EXPECT_EQ(Document().GetGame(), nullptr);

    // With nobody listening, the restart fails. Unlike Start it asks no question, and it leaves
    // the client without a name and with the empty view.
    server.StopListening();
    server.network.Knock({kLoopbackAddress}, 7999);
    Settle();
    EXPECT_EQ(Document().GetClientName(), "");
    EXPECT_THAT(client.world.dialogs.questions, IsEmpty());
    EXPECT_THAT(client.frame.views,
                ElementsAre(ViewKind::Wait, ViewKind::Empty, ViewKind::Empty, ViewKind::Empty));
}

TEST_F(ConnectionTest, OnlyServersAndTheOwnComputerMayAskForARestart) {
    ScriptedServer first(*this, lan, "10.0.0.1");
    TestClient seat(world.loop, lan, "10.0.0.7");
    seat.home.Write("server.pmq", "10.0.0.1");
    ASSERT_TRUE(seat.Start());
    // Knocks from a computer at the given address. A restart shows a view, so a longer list of
    // views means that the knock was heeded.
    const auto restartsFor = [&](const char* address) {
        const std::size_t before = seat.frame.views.size();
        MemoryNetwork(lan, app, address).Knock({"10.0.0.7"}, 7999);
        Settle();
        return seat.frame.views.size() > before;
    };
    EXPECT_FALSE(restartsFor("10.0.0.2"));
    EXPECT_TRUE(restartsFor("10.0.0.7"));

    // The file now gives a name that resolves to 10.0.0.2. The server that the client was using is
    // still heeded after this change, and the new one as well.
    lan.names["spare"] = "10.0.0.2";
    seat.home.Write("server.pmq", "spare");
    EXPECT_TRUE(restartsFor("10.0.0.1"));
    EXPECT_TRUE(restartsFor("10.0.0.2"));
    EXPECT_FALSE(restartsFor("10.0.0.3"));
}

}  // namespace
}  // namespace murvel::test
