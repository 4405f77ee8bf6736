// Who gets which slot, what a client is believed, and the order of the clients.
#include <new>

#include "foundation/app/dialogs.h"
#include "foundation/text/text.h"
#include "tests/server/session_fixture.h"

namespace murvel::test {
namespace {

// Its answer opens a dialog while it is handled.
class WarningGame : public NotingGame {
public:
    using NotingGame::NotingGame;
    // The base class handles the answer first, so the call is already noted when the dialog opens.
    // Whatever arrives while the dialog is open can therefore only come after StageDone in the
    // list that TakeCalls gives.
    void OnStageDone(CPlayer& player, const CGESM_PGX_StageDone& event) override {
        NotingGame::OnStageDone(player, event);
        ShowMessage("Look at this.");
    }
};

// Connection and Order read the same list of connections, so an index passed to Connection is a
// position in the text that Order gives. Taking over, discarding, sorting and moving all change
// that list, so an index has to be looked up anew after each of them.
class ClientMatching : public SessionFixture {
protected:
    // The clients connect one after the other, so the names given are also the order that the
    // connections have before any sorting or moving.
    void ConnectAll(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Connect(name);
        }
    }

    CGEServerSocket& Connection(int index) { return *session->Clients().GetConnections().at(index); }

    std::string Order() {
        std::vector<std::string> names;
        for (const CGEServerSocket* connection : session->Clients().GetConnections()) {
            names.push_back(connection->GetClientName());
        }
        return Join(names, " ");
    }
};

TEST_F(ClientMatching, SameNameTakesTheSlotOverAndClosesTheOlderConnection) {
    BeginSession(2);
    ScriptedSubject& successor = Connect("c2");
    EXPECT_FALSE(subjects[1].IsConnected());
    EXPECT_THAT(successor.inbox.Names(), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo"));
    EXPECT_EQ(successor.view.subject, 1);

    // Names are matched with their case. "C1" is not "c1", so this client takes no slot over and
    // its submission reaches no player: the calls below are those of player 1 alone.
    Connect("C1").Submit();
    successor.Submit();
    Settle();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Restore 1", "StageDone 1"));
}

// An answer that reached the server on the older connection, before the client named itself on a new one, is
// the older connection's: it is handled in the slot first, and what the restore tells the client includes it.
TEST_F(ClientMatching, AnswerOnTheOlderConnectionIsHandledBeforeTheTakeOver) {
    // Each case brings the answer to a different point on its way before the same client connects
    // again. The game's calls must be the same in both cases, and only the order of the records
    // differs.
    struct Case {
        const char* delay;
        std::function<void(ClientMatching&)> answerAndReconnect;
        std::vector<std::string> records;
    };
    const std::vector<Case> cases = {
        {"the older connection has not passed the answer on yet",
         [](ClientMatching& test) {
             // With deliveries held back, the answer is still on its way when the new connection
             // says hello. It is then handled completely before the hello is recorded, so the
             // Unlock comes ahead of CGESMClientInfo.
             test.serverNetwork.HoldBackDeliveries();
             test.subjects[1].Submit();
             test.Connect("c2");
         },
         {"-1 CGESM_PGX_StageDone -1", "1 CGEMS_PGX_Unlock 1", "-1 CGESMClientInfo -1"}},
        {"the answer waits in the handler's queue",
         [](ClientMatching& test) {
             // Inside Perform the handler is busy, so the answer is received and recorded but only
             // queued. The hello is recorded next, and the Unlock follows once Perform returns and
             // the queue moves on, which makes it the last record here.
             test.session->Events().Perform([&test] {
                 test.subjects[1].Submit();
                 test.Settle();
                 test.Connect("c2");
             });
         },
         {"-1 CGESM_PGX_StageDone -1", "-1 CGESMClientInfo -1", "1 CGEMS_PGX_Unlock 1"}},
    };
    int number = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.delay);
        subjects.clear();
        Reopen(std::to_string(++number));
        BeginSession(2);
        // The start of the session leaves records of its own. Counting them here lets the check
        // below see only what the answer and the new connection add.
        const std::size_t before = Records().size();

        test.answerAndReconnect(*this);
        Settle();
        EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 1", "Restore 1"));
        EXPECT_THAT(Records(before), ElementsAre(test.records[0], test.records[1], test.records[2]));
        EXPECT_FALSE(subjects[1].IsConnected());
        // The reconnected client is a new entry at the end of subjects, while subjects[1] is still
        // the older one, whose connection has been closed.
        EXPECT_THAT(subjects.back().inbox.Names(), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo"));
    }
}

// The older connection's answer may open a dialog while it is handled. What the client sends on the new
// connection meanwhile, with the dialog still open, is neither lost nor handled before the take-over.
TEST_F(ClientMatching, NewConnectionWaitsWhileTheOlderOneFinishes) {
    Connect(2);
    game = std::make_shared<WarningGame>(*session, 2);
    Start(game);
    // Throws away the calls that the start has left, so that the expectation below begins with the
    // answer.
    game->TakeCalls();
    const std::size_t before = Records().size();

    serverNetwork.HoldBackDeliveries();
    subjects[1].Submit();
    ScriptedSubject& successor = subjects.emplace_back(clientNetwork, "c2");
    successor.Connect();
    world.dialogs.whileOpen = [&] {
        world.dialogs.whileOpen = nullptr;
        // Sent from within the open dialog, when StageDone has been noted but not finished. The
        // chat must still come after Restore 1, since only the restore makes this connection the
        // one of slot 1.
        successor.Send(CGESM_PGX_Chat(0, SubjectState::Stage1, 0, CVarTable()));
        Settle();
    };
    Settle();
    EXPECT_THAT(TakeMessages(), ElementsAre("Look at this."));
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 1", "Restore 1", "Chat 1"));
    EXPECT_THAT(Records(before), ElementsAre("-1 CGESM_PGX_StageDone -1", "1 CGEMS_PGX_Unlock 1",
                                             "-1 CGESMClientInfo -1", "-1 CGESM_PGX_Chat -1"));
}

// While the oldest connection's last answer holds a dialog open, the client connects twice more under its
// name. Each connection is finished in the slot before the next one takes it over, and the newest, the
// client's live one, ends up with it, whether the one in between stays or goes meanwhile.
TEST_F(ClientMatching, TakeoversOfANameGoOneAtATimeWhileADialogIsOpen) {
    for (const bool secondGoes : {false, true}) {
        SCOPED_TRACE(secondGoes ? "the second connection goes" : "the second connection stays");
        subjects.clear();
        Reopen(secondGoes ? "2" : "1");
        Connect(2);
        game = std::make_shared<WarningGame>(*session, 2);
        Start(game);
        game->TakeCalls();

        serverNetwork.HoldBackDeliveries();
        subjects[1].Submit();
        // Both successors exist from here on, but only the second connects now. The third says its
        // hello inside the dialog, after the second has sent its chat.
        ScriptedSubject& second = subjects.emplace_back(clientNetwork, "c2");
        ScriptedSubject& third = subjects.emplace_back(clientNetwork, "c2");
        second.Connect();
        world.dialogs.whileOpen = [&] {
            world.dialogs.whileOpen = nullptr;
            second.Send(CGESM_PGX_Chat(0, SubjectState::Stage1, 0, CVarTable()));
            Settle();
            if (secondGoes) {
                // The second connection goes after its chat has arrived but before it could have
                // had the slot. The calls expected below are the same in both rounds, so its
                // restore and its chat are handled even when it has gone.
                second.Disconnect();
            }
            third.Connect();
            third.Send(CGESM_Logging(0, 1, CLongArray()));
            Settle();
        };
        Settle();
        EXPECT_THAT(TakeMessages(), ElementsAre("Look at this."));
        // One group for each connection in turn: StageDone from the oldest, Restore and Chat for
        // the second, Restore and Logging for the third. A takeover that skipped the second or ran
        // early would drop a pair or mix the groups.
        EXPECT_THAT(game->TakeCalls(),
                    ElementsAre("StageDone 1", "Restore 1", "Chat 1", "Restore 1", "Logging 1"));
        EXPECT_FALSE(subjects[1].IsConnected());
        EXPECT_FALSE(second.IsConnected());
        EXPECT_TRUE(third.IsConnected());
        EXPECT_THAT(third.inbox.Names(), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo"));
        EXPECT_EQ(Order(), "c1 c2");
        // The list holds one connection for each name, so the last entry is the third client's,
        // and the slot must point to that same object and not to one that was replaced.
        EXPECT_EQ(Player(1).GetConnection(), session->Clients().GetConnections().back());
    }
}

// A takeover that fails drops the connections that it concerns, rather than leave them waiting, and the
// client's next connection takes the slot over as usual.
TEST_F(ClientMatching, FailedTakeoverLeavesNoConnectionOfTheNameWaiting) {
    BeginSession(2);
    serverNetwork.FailFinishing();
    ScriptedSubject& failed = subjects.emplace_back(clientNetwork, "c2");
    EXPECT_THROW(
        {
            failed.Connect();
            Settle();
        },
        std::bad_alloc);
    // The exception has cut the previous run of the loop short. This one handles what was left, so
    // that the check sees the final state of the connection.
    Settle();
    EXPECT_FALSE(failed.IsConnected());

    ScriptedSubject& successor = Connect("c2");
    EXPECT_THAT(successor.inbox.Names(), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo"));
    EXPECT_EQ(successor.view.subject, 1);
}

// Once, through the event loop, with the number of connections.
TEST_F(ClientMatching, WantOfDescriptorsIsShownOnce) {
    BeginSession(2);
    serverNetwork.RunOutOfDescriptors();
    serverNetwork.RunOutOfDescriptors();
    // Nothing is shown from within the call that ran out; the message waits for the loop to run.
    // The single element expected afterwards shows that two shortages made one message.
    EXPECT_THAT(TakeMessages(), IsEmpty());
    Settle();
    EXPECT_THAT(TakeMessages(), ElementsAre(testing::HasSubstr("With 2 clients connected")));
}

TEST_F(ClientMatching, EmptyNameIsClosedAndSecondNameIgnored) {
    BeginSession(2);
    EXPECT_FALSE(Connect("").IsConnected());

    // This connection has already named itself c1, and the first name stays. The second hello
    // takes no slot from c2, gets no reply and does not reach the game.
    subjects[0].Send(CGESMClientInfo("c2", "", 0));
    Settle();
    EXPECT_EQ(Order(), "c1 c2");
    EXPECT_THAT(subjects[0].inbox.Names(), IsEmpty());
    EXPECT_THAT(game->TakeCalls(), IsEmpty());
}

TEST_F(ClientMatching, ServersOwnEventsAreNotObeyed) {
    BeginSession(2);
    // Each of these is an event that the server itself uses to steer the session. The states stay
    // at 12 rather than going to 13, and the sender is not disconnected for it.
    subjects[0].Send(CGEXXChangeState(13));
    subjects[0].Send(CGEMMAutoChangeState(1, 0, 13));
    subjects[0].Send(CGEMMNextPeriod(0));
    subjects[0].Send(CGEMMStartGameOrQuester());
    Settle();
    EXPECT_THAT(States(), ElementsAre(12, 12));
    EXPECT_THAT(game->TakeCalls(), IsEmpty());
    EXPECT_TRUE(subjects[0].IsConnected());
}

TEST_F(ClientMatching, ForgedHeaderNeitherSpeaksForOthersNorDeletesPendingEvents) {
    BeginSession(2);
    CGESM_PGX_StageDone forged;
    forged.source = 1;
    forged.owner = kEveryOwner;
    // Perform keeps the handler busy, so player 1's change to state 13 is still pending when the
    // forged event arrives. It must survive the owner given in that event, and the answer must
    // count for player 0, whose connection sent it, not for the source it names.
    session->Events().Perform([&] {
        session->State().SetPlayerState(Player(1), 13);
        subjects[0].Send(forged);
        Settle();
    });
    EXPECT_THAT(game->reached, ElementsAre(std::pair(1, 13)));
    EXPECT_THAT(game->TakeCalls(), ElementsAre("StageDone 0"));
}

// The names and counts that a hello looks up follow the connections as they come, are replaced and go.
TEST_F(ClientMatching, HellosFindTheConnectionsAndSlotsThatHoldTheNameNow) {
    BeginSession(2);
    ScriptedSubject& silent = subjects.emplace_back(clientNetwork, "silent");
    silent.ConnectSilently();
    Settle();
    CClientMatcher& clients = session->Clients();
    // Two named clients fill both slots, yet the answer is no as long as a third connection has
    // not said its name. It becomes yes when that one leaves.
    EXPECT_FALSE(clients.HasEnoughNamedClients());
    silent.Disconnect();
    Settle();
    EXPECT_TRUE(clients.HasEnoughNamedClients());

    session->Commands().DiscardClients({Player(1).GetConnection()});
    // There is no Settle before these checks: a discarded client is gone from the lookups, and its
    // slot is free, as soon as the command returns.
    EXPECT_EQ(clients.FindConnection("c2"), nullptr);
    EXPECT_EQ(clients.GetNumberOfFreeSlots(), 1);
    Connect("c2");
    EXPECT_EQ(clients.FindConnection("c2"), Player(1).GetConnection());
    EXPECT_EQ(clients.GetNumberOfFreeSlots(), 0);

    subjects[0].Connect();
    Settle();
    EXPECT_EQ(clients.FindConnection("c1"), Player(0).GetConnection());
    EXPECT_EQ(clients.GetConnectionCount(), 2);
    EXPECT_EQ(clients.GetNumberOfFreeSlots(), 0);
}

TEST_F(ClientMatching, SpareClientCanBeGivenAFreeSlot) {
    BeginSession(2);
    ScriptedSubject& spare = Connect("spare");
    // Slot 1 is still held by c2, so the command changes nothing.
    session->Commands().AssignClient(Connection(2), Player(1));
    EXPECT_EQ(Player(1).GetName(), "c2");

    session->Commands().DiscardClients({Player(1).GetConnection()});
    // Client c1 already has slot 0 and is not moved to another one. Discarding c2 has shifted the
    // list, so the spare client, at index 2 before, is Connection(1) on the next line.
    session->Commands().AssignClient(Connection(0), Player(1));
    session->Commands().AssignClient(Connection(1), Player(1));
    Settle();
    EXPECT_FALSE(subjects[1].IsConnected());
    EXPECT_EQ(spare.view.subject, 1);
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Restore 1"));
    EXPECT_EQ(folder.Read("@lastclt.txt"), "c1\t127.0.0.1\t7999\r\nspare\t127.0.0.1\t7999\r\n");

    // Its old slot now belongs to the spare client, so c2 comes back without one.
    subjects[1].Connect();
    Settle();
    EXPECT_EQ(session->Clients().GetUnassignedConnections().at(0)->GetClientName(), "c2");
}

// Writing the file syncs the disk twice, so a client that keeps saying hello must not have it written each
// time. One that comes back from another port has its line changed.
TEST_F(ClientMatching, ClientThatComesBackAsItWasLeavesTheClientOrderFileAlone) {
    BeginSession(2);
    subjects[1].Connect();
    Settle();
    const std::filesystem::path order = folder / "@lastclt.txt";
    std::filesystem::create_hard_link(order, folder / "the same file");
    for (int hello = 0; hello < 3; ++hello) {
        subjects[1].Connect();
        Settle();
    }
    // Replacing the file with a new one would leave the second link on the old file and bring this
    // count down to 1. A count of 2 shows that the name still stands for the same file.
    EXPECT_EQ(std::filesystem::hard_link_count(order), 2U);
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Restore 1", "Restore 1", "Restore 1", "Restore 1"));

    // Connects without a hello, so that the test can send its own with port 7000 in place of 7999.
    subjects[1].ConnectSilently();
    subjects[1].Send(CGESMClientInfo("c2", kLoopbackAddress, 7000));
    Settle();
    EXPECT_EQ(folder.Read("@lastclt.txt"), "c1\t127.0.0.1\t7999\r\nc2\t127.0.0.1\t7000\r\n");
}

TEST_F(ClientMatching, SortingAndMovingDecideTheSubjectNumbers) {
    ConnectAll({"s10", "s9", "t", "S2", "s1", "7"});
    session->Commands().SortClients();
    // Digits within a name compare as a number, so s9 comes before s10, and a capital comes before
    // small letters, so S2 precedes s1.
    EXPECT_EQ(Order(), "7 S2 s1 s9 s10 t");
    // A moved client takes the position of the other one. First 7 goes from 0 to 2, giving S2 s1 7
    // s9 s10 t; then t goes from 5 to 1, pushing s1 and those after it back by one.
    session->Commands().MoveClient(Connection(0), Connection(2));
    session->Commands().MoveClient(Connection(5), Connection(1));
    EXPECT_EQ(Order(), "S2 t s1 7 s9 s10");

    StartGame(6);
    // Subject numbers are positions in the final order, counted from 0: s10, the first to connect,
    // is at 5, and t, the third, at 1.
    EXPECT_EQ(subjects[0].view.subject, 5);
    EXPECT_EQ(subjects[2].view.subject, 1);
}

TEST_F(ClientMatching, ShuffleIsUniformAndLeavesAssignedClientsInPlace) {
    BeginSession(1);
    ConnectAll({"z", "y", "c1", "x"});
    std::map<std::string, int> seen;
    for (int round = 0; round < 3000; ++round) {
        // Sorting first gives every shuffle the same starting order, so a shuffle that favours
        // some orders shows in the counts. Client c1 holds a slot and keeps position 2 while the
        // others are sorted around it.
        session->Commands().SortClients();
        ASSERT_EQ(Order(), "x y c1 z");
        session->Commands().ShuffleClients();
        ASSERT_EQ(Connection(2).GetClientName(), "c1");
        ++seen[Order()];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // Three clients can move, which makes 6 orders, and 3000 rounds give 500 for each. The
        // standard deviation is about 20, so a margin of 80 is nearly four of them.
        EXPECT_NEAR(count, 500, 80) << order;
    }
}

TEST_F(ClientMatching, SavedOrderIsRestoredOnlyForTheSameClients) {
    ConnectAll({"a", "b", "c"});
    session->Commands().RestoreClientOrder();
    EXPECT_THAT(TakeMessages(), ElementsAre("Could not open file @lastclt.txt."));

    const std::string otherNames =
        "The connected clients have not the same names as the clients in the previous session.";
    // Against a, b and c connected: four names are too many; an empty line ends the list, so the
    // second file has only two; x is unknown; and b given twice leaves a without a place, although
    // the number is right. A refused file leaves the order alone.
    const std::pair<std::string, std::string> refused[] = {
        {"c\nb\na\nd\n", "The last time more clients were connected."},
        {"c\nb\n\na\n", "The last time less clients were connected."},
        {"c\nb\nx\n", otherNames},
        {"c\nb\nb\n", otherNames},
    };
    for (const auto& [file, message] : refused) {
        folder.Write("@lastclt.txt", file);
        session->Commands().RestoreClientOrder();
        EXPECT_THAT(TakeMessages(), ElementsAre(message));
        EXPECT_EQ(Order(), "a b c");
    }

    session->Commands().MoveClient(Connection(2), Connection(0));
    session->Commands().SaveClientOrder();
    session->Commands().SortClients();
    session->Commands().RestoreClientOrder();
    EXPECT_EQ(Order(), "c a b");

    // Once a treatment has been started, whether it still waits for a client or not.
    const char* started = "When a treatment has been started, the clients can no longer be moved.";
    // Only three clients are connected for four players, so this start still waits for one. The
    // answer is laid ready for the dialog that the start opens.
    world.dialogs.answers = {true};
    StartGame(4);
    session->Commands().RestoreClientOrder();
    EXPECT_THAT(TakeMessages(), ElementsAre(started));
    Connect("d");
    session->Commands().RestoreClientOrder();
    EXPECT_THAT(TakeMessages(), ElementsAre(started));
    EXPECT_EQ(Order(), "c a b d");
}

TEST_F(ClientMatching, RestartReachesLostClientsAtTheFirstAddressThatAnswers) {
    ScriptedSubject& lost = subjects.emplace_back(clientNetwork, "lost");
    lost.ConnectSilently();
    lost.Send(CGESMClientInfo("lost", "10.0.0.1,10.0.0.2,10.0.0.3", 7998));
    Connect(1);
    StartGame(2);
    lost.Disconnect();
    Connect("c2");

    MemoryNetwork computer(lan, app, "10.0.0.2");
    int knocks = 0;
    // The listener has to be kept in a variable, so that the computer still answers when the
    // clients are restarted.
    const auto listener = computer.Listen(7998, [&knocks](auto) { ++knocks; }).listener;
    folder.Write("@lastclt.txt", folder.Read("@lastclt.txt") + "noport\t10.0.0.9\nnoaddress\t\t7999\n");
    // Forgets the connections dialled so far, so that the list below holds those of the restart
    // alone.
    lan.dialled.clear();
    session->Commands().RestartAllClients();
    Settle();
    EXPECT_EQ(knocks, 1);
    EXPECT_THAT(lan.dialled, ElementsAre(std::pair("10.0.0.1", 7998), std::pair("10.0.0.2", 7998),
                                         std::pair("127.0.0.1", 7999)));
}

}  // namespace
}  // namespace murvel::test
