// Starting treatments and questionnaires, and what reaches them.
#include "messaging/events/questionnaire_events.h"
#include "tests/server/session_fixture.h"

namespace murvel::test {
namespace {

using RunStart = SessionFixture;

TEST_F(RunStart, WaitsForTheLastClientThenTellsAllTheirNumbers) {
    Connect(2);
    world.dialogs.answers = {true};
    // Yes does not start the treatment with two clients. It only lets it wait for the third, so
    // the game gets no call yet and the session does not count as started.
    StartGame(3);
    EXPECT_THAT(
        world.dialogs.questions,
        ElementsAre(ScriptedDialogs::Question{
            "There are not yet enough clients connected.\n\nDo you nevertheless want to start the treatment?",
            "YES, start", "NO, cancel"}));
    EXPECT_THAT(game->TakeCalls(), IsEmpty());
    EXPECT_FALSE(session->Runs().IsSessionStarted());

    // A tab in the name would add a column to the .sbj file, so it is written there as a blank.
    Connect("late\tone");
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Start"));
    for (int index = 0; index < 3; ++index) {
        EXPECT_THAT(subjects[index].inbox.Names(), ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo"));
        EXPECT_EQ(subjects[index].view.subject, index);
    }
    EXPECT_EQ(subjects[0].inbox.Last<CGEMSSessionInfo>()->sessionName, kSessionName);
    EXPECT_EQ(folder.Read("140307_0905.sbj"),
              (folder / "140307_0905.sbj").string() + "\r\nSubject\t1\t2\t3\r\nclient\tc1\tc2\tlate one\r\n");
}

TEST_F(RunStart, SurplusClientsAreAskedAboutAndStayWithoutSlot) {
    Connect(3);
    // No answer is set, and the start is given up without fixing the number of subjects or using
    // up a treatment number.
    StartGame(2);
    EXPECT_THAT(world.dialogs.questions.at(0).text,
                HasSubstr("There are more clients connected than needed"));
    EXPECT_EQ(session->Clients().GetNumberOfSubjects(), 0);
    EXPECT_EQ(session->Runs().GetTreatmentNumber(), 0);

    world.dialogs.answers = {true};
    StartGame(2);
    // The surplus client gets the session's info but no CGEMSIDInfo, and has no place in States().
    EXPECT_THAT(States(), ElementsAre(12, 12));
    EXPECT_THAT(subjects[2].inbox.Names(), ElementsAre("CGEMSSessionInfo"));
}

TEST_F(RunStart, TreatmentOptionAsksNothing) {
    SessionSettings settings = session->Settings();
    settings.sessionName = "second";
    settings.treatment = "t.smx";
    // The old session must be gone before Open runs, as both use the same network. Assigning alone
    // would destroy it only after the new one had been opened.
    session.reset();
    session = Session::Open(app, serverNetwork, settings);
    StartGame(2);
    Connect(2);
    EXPECT_THAT(world.dialogs.questions, IsEmpty());
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Start"));
}

TEST_F(RunStart, SilentConnectionHoldsTheStartUpOnlyWhileItIsThere) {
    Connect(1);
    ScriptedSubject stranger(clientNetwork, "");
    // This connection has not said who it is, and the first treatment waits for it. Bytes that are
    // no event end the connection, and with it the wait.
    stranger.ConnectSilently();
    Settle();
    world.dialogs.answers = {true};
    StartGame(1);
    EXPECT_THAT(game->TakeCalls(), IsEmpty());
    stranger.SendBytes("garbage");
    Settle();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Start"));

    EndGame();
    // Once the number of subjects is fixed, such a connection no longer delays a treatment.
    stranger.ConnectSilently();
    Settle();
    StartGame(1);
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Start"));
}

TEST_F(RunStart, RefusalsChangeNothingButLeaveTheNumberedCopy) {
    // Copies take the next free number: the first treatment gets @1.smx and the refused ones
    // @3.smx and @4.smx, as @2.smx is taken. Questionnaires count on their own, from @1.smy.
    folder.Write("@2.smx", "");
    StartQuestionnaire();
    BeginSession(2);
    // StartGame sets game anew even for a start that is refused, so the running one is kept here.
    const auto running = game;
    StartGame(2);
    StartQuestionnaire();
    EXPECT_TRUE(session->Runs().IsRunning(*running));
    EndGame();
    StartGame(3);
    EXPECT_THAT(
        TakeMessages(),
        ElementsAre(
            "Cannot start questionnaire.\nYou must first run a treatment to fix the number of subjects.",
            "Cannot start treatment.\nThere is a treatment runnig or the number of subjects is not correct.",
            "Cannot start questionnaire.\nThere is a treatment running.",
            "Cannot start treatment.\nAll treatments must have the same number of subjects."));
    EXPECT_EQ(session->Runs().GetTreatmentNumber(), 1);
    EXPECT_THAT(folder.Names(), testing::IsSupersetOf({"@1.smx", "@3.smx", "@4.smx", "@1.smy", "@2.smy"}));
}

TEST_F(RunStart, FailedCopyIsReportedAndAClosedDocumentStartsNothing) {
    Connect(1);
    const auto failToSave = [](const auto&) { throw FileError(std::errc::no_space_on_device); };
    // Only this call holds the game, so nothing is left to start once it returns, although the one
    // client needed is there.
    session->Events().Perform(
        [&] { session->Runs().StartTreatmentDoc(std::make_shared<NotingGame>(*session, 1), failToSave); });
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("@1.smx")));
    EXPECT_FALSE(session->Runs().GetCurrentGame());
}

TEST_F(RunStart, TreatmentStartedWhileAClientIsAwayBeginsOnItsReturn) {
    BeginSession(2);
    EndGame();
    subjects[1].Disconnect();
    Settle();
    StartGame(2);
    // A message from the subject who is present must not set off the waiting start.
    subjects[0].Submit();
    Settle();
    EXPECT_THAT(game->TakeCalls(), IsEmpty());

    subjects[1].Connect();
    Settle();
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Start"));
    EXPECT_EQ(session->Runs().GetTreatmentNumber(), 2);
}

TEST_F(RunStart, QuestionnaireTakesThePlaceOfAWaitingTreatment) {
    BeginSession(2);
    EndGame();
    subjects[1].Disconnect();
    Settle();
    StartGame(2);
    const auto questionnaire = StartQuestionnaire();
    // The returning client is restored before its answers are passed on, and the treatment that
    // was waiting for it gets no call.
    subjects[1].Connect();
    subjects[1].Send(CGESMQuesterDone());
    subjects[1].Send(CGESMAdressDone());
    Settle();
    EXPECT_THAT(questionnaire->TakeCalls(), ElementsAre("Start", "Restore 1", "Answers 1", "Address 1"));
    EXPECT_THAT(game->TakeCalls(), IsEmpty());
    EXPECT_EQ(subjects[1].view.subject, 1);
}

TEST_F(RunStart, ResponsesAndCommandsReachTheGame) {
    BeginSession(2);
    subjects[1].Send(CGESMAnswerBancrupt());
    subjects[1].Send(CGESM_PGX_Contract());
    subjects[1].Send(CGESM_PGX_PlotInput());
    subjects[1].Send(CGESM_PGX_Chat());
    subjects[1].Send(CGESM_Logging());
    // This response belongs to a questionnaire and leaves no call in the treatment's list below.
    subjects[1].Send(CGESMQuesterDone());
    Settle();
    session->Events().PostNextPeriod(1);
    session->Runs().LeaveStage(Player(0));
    // The decision reaches only a subject whose state waits for one. Player(0) is not in such a
    // state, so there is a Decide 1 but no Decide 0.
    session->State().SetPlayerState(Player(1), SubjectState::BancruptMoreNo);
    session->Runs().DecideBankruptcy(Player(0), {});
    session->Runs().DecideBankruptcy(Player(1), {});
    EXPECT_THAT(game->TakeCalls(), ElementsAre("Answer 1", "Contract 1", "PlotInput 1", "Chat 1", "Logging 1",
                                               "NextPeriod", "Leave 0", "Decide 1"));

    session->Runs().ToggleStopAfterPeriod();
    EXPECT_TRUE(game->stopAfterPeriod);
    game->treatment.GetRole(1).text = "Buyer";
    EXPECT_EQ(session->Runs().DescribeSubject(Player(1)), "c2/Buyer");
}

TEST_F(RunStart, OnlyASubjectsLatestStateIsReported) {
    BeginSession(2);
    // Reports wait for the end of the event. Player(0) passes through 13 on the way to 14, and
    // only 14 is reported, after Player(1), whose last change came earlier.
    session->Events().Perform([this] {
        session->State().SetPlayerState(Player(0), 13);
        session->State().SetPlayerState(Player(1), 14);
        EXPECT_FALSE(session->State().AllIn(14));
        session->State().SetPlayerState(Player(0), 14);
    });
    EXPECT_TRUE(session->State().AllIn(14));
    EXPECT_THAT(game->reached, ElementsAre(std::pair(1, 14), std::pair(0, 14)));
}

}  // namespace
}  // namespace murvel::test
