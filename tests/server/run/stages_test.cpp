// Who enters which stage when, with which tables and clock, and how subjects leave without a button.
#include <algorithm>
#include <cmath>
#include <set>

#include "server/clients/clients_table.h"
#include "tests/server/run/run_test.h"

namespace murvel::test {
namespace {

using Stages = RunTest;

constexpr int kBeforeStages = SubjectState::BeforeStage1;

// Building on kAtOnce leaves the condition alone to hold a subject back, not the arrival of the
// others. The condition lands between quotes, so it must contain none.
std::string StartIf(std::string_view condition) {
    return fmt::format("{} startConditionStr = \"{}\";", kAtOnce, condition);
}

TEST_F(Stages, WaitForAllOrStartAtOnceOrOnACondition) {
    Play(3, Program("globals", "Open = 0;"),
         Stage("A") +
             Stage("B", kAtOnce, Box(Button("OK") + Button("Open", Program("globals", "Open = 1;")))) +
             Stage("C", StartIf("Open == 1")) + Stage("D"));
    // Two presses take subject 0 through A and B, and C then holds them at After(1) because Open
    // is still 0. Subject 1 gets into B although subject 2 is still in A.
    Press(0);
    Press(0);
    Press(1);
    EXPECT_THAT(States(), ElementsAre(After(1), In(1), In(0)));
    // Raising Open also lets in subject 0, who was waiting before it changed, so the rule has to
    // be looked at again for those who wait.
    Press(1, "Open");
    EXPECT_THAT(States(), ElementsAre(In(2), In(2), In(0)));
    for (const int subject : {0, 1, 2, 2}) {
        Press(subject);
    }
    EXPECT_THAT(States(), ElementsAre(After(2), After(2), In(2)));

    ClearInboxes();
    Press(2);
    EXPECT_THAT(TakeTranscript(subjects[0]), ElementsAre("Replace", "GoStage 18"));
    EXPECT_EQ(session->State().StateNames().GetStateName(In(3)), "*** D ***");
    EXPECT_EQ(session->State().StateNames().GetStateName(After(0)), "- A -");
}

TEST_F(Stages, ThoseWhoTakeNoPartGoOnToTheNextRuleWithoutAWord) {
    // Subjects count from 1 in a program, so from(1) lets only subjects[0] take part and from(2)
    // the first two.
    const auto from = [](int subject) {
        return Program("subjects", fmt::format("Participate = if(Subject <= {}, 1, 0);", subject));
    };
    Load(3, "", Stage("A", from(1)) + Stage("B", kAtOnce + from(2)) + Stage("C"));
    StartTreatment();
    // The third subject passes over A and B and waits for C at After(1). No GoStage tells them so:
    // their last message is still a table.
    EXPECT_THAT(States(), ElementsAre(In(0), In(1), After(1)));
    EXPECT_EQ(TakeTranscript(subjects[1]).back(), "GoStage 14");
    EXPECT_EQ(TakeTranscript(subjects[2]).back(), "Replace");
}

TEST_F(Stages, ATimeoutEndsAStageTwoSecondsLateAndOnlyWhereItMay) {
    const std::string input = Box(Input("x") + Button("OK"));
    Play(1, "",
         Stage("No input", "timeout = 3.9;") + Stage("Always", "timeout = 0; timeouttype = always;", input) +
             Stage("Skipped", std::string(kAtOnce) + "timeout = 0;") + Stage("Input", "timeout = 1;", input) +
             Stage("Never", "timeout = 1; timeouttype = never;") + Stage("No clock", kAtOnce));
    // The fraction of 3.9 is dropped: 3 seconds and 2 of grace end the stage at the fifth second,
    // not the fourth.
    AdvanceSeconds(4);
    EXPECT_THAT(States(), ElementsAre(In(0)));
    AdvanceSeconds(1);
    EXPECT_THAT(TakeTranscript(subjects[0]), ElementsAre("ChangeState 13", "Replace", "GoStage 14"));
    // Always ends after 0 + 2 seconds in spite of its input. Skipped takes the subject straight to
    // its done state, GoStage 17 without a 16 before it.
    AdvanceSeconds(2);
    EXPECT_THAT(TakeTranscript(subjects[0]),
                ElementsAre("ChangeState 15", "GoStage 17", "Replace", "GoStage 18"));
    for (const int stage : {3, 4}) {
        AdvanceSeconds(60);
        EXPECT_THAT(States(), ElementsAre(In(stage)));
        Press(0);
    }
    EXPECT_EQ(session->Clocks().GetClockText(Player(0)), "-");
}

TEST_F(Stages, AuctionNoStopHoldsOnlyThoseWhoEnteredAnAuctionTogether) {
    const std::string auction = "timeouttype = always; timeout = 1;";
    const std::string hold = Program("globals", "AuctionNoStop = 1;");
    Play(2, "",
         Stage("Held", auction + hold + Program("globals", "later (9.5) do { AuctionNoStop = 0; }")) +
             Stage("Alone", kAtOnce + auction + hold) + Stage("No auction", "timeout = 1;" + hold) +
             Stage("End"));
    // The timeout of 1 would end Held at second 3, but it stays until AuctionNoStop falls at 9.5.
    AdvanceSeconds(9);
    EXPECT_THAT(States(), Each(In(0)));
    // The variable holds neither Alone, which is entered without waiting for the others, nor No
    // auction, which lacks the timeout type: both end after 1 + 2 seconds.
    for (const auto& [seconds, stage] : {std::pair{1, 1}, {3, 2}, {3, 3}}) {
        AdvanceSeconds(seconds);
        EXPECT_THAT(States(), Each(In(stage)));
    }
}

TEST_F(Stages, SingleEntryGoesByTheGroupVariableAndThePriority) {
    // The parameter table has one group.
    Play(5, Program("subjects", "Group = if(Subject <= 2, 1, 7); Priority = if(Subject == 1, 1, 0);"),
         Stage("Turns", kSingleEntry));
    // Groups 1 and 7 have a turn each. The lower Priority goes first, so subjects[1] with 0 comes
    // before subjects[0] with 1. In group 7 the priorities are equal, and the lowest subject
    // number goes first.
    EXPECT_THAT(States(), ElementsAre(kBeforeStages, In(0), In(0), kBeforeStages, kBeforeStages));
    Press(2);
    EXPECT_THAT(States(), ElementsAre(kBeforeStages, In(0), After(0), In(0), kBeforeStages));
    Press(1);
    EXPECT_THAT(States(), ElementsAre(In(0), After(0), After(0), In(0), kBeforeStages));
}

TEST_F(Stages, TheDrawAlwaysFindsOneOfTheEligibleAndNotAlwaysTheSame) {
    constexpr int kPeriods = 12;
    // Entering raises Entered, so the condition admits only subjects 5 and 6 until both have been
    // in, and the other four afterwards.
    Play(6, fmt::format("numactualperiods = {};", kPeriods) + Program("globals", "Entered = 0;"),
         Stage("Turns", kSingleEntry + StartIf("Subject >= 5 | Entered >= 2") +
                            Program("subjects", "\\Entered = Entered + 1;")));
    std::set<int> firsts;
    // Six entries make up a period, so turn % 6 == 0 is a period's first draw, the one that only
    // indices 4 and 5 can win.
    for (int turn = 0; turn < kPeriods * 6; ++turn) {
        const std::vector<int> states = States();
        ASSERT_EQ(std::ranges::count(states, In(0)), 1);
        const int entrant = static_cast<int>(std::ranges::find(states, In(0)) - states.begin());
        if (turn % 6 == 0) {
            firsts.insert(entrant);
        }
        Press(entrant);
    }
    EXPECT_THAT(firsts, ElementsAre(4, 5));
}

TEST_F(Stages, AZoneIsFreeOnlyWhenItsLastStageIsLeft) {
    // The first subject skips the zone's first stage, and is for a moment in none.
    Play(3, Program("subjects", "Priority = Subject;"),
         Stage("Before") + Stage("Head", kSingleEntry + Program("subjects", "Participate = Subject - 1;")) +
             Stage("Tail", kContinuesZone) + Stage("After"));
    // Participate is 0 for subjects[0], who has the lowest Priority and so takes the zone first,
    // landing in Tail. The zone must count as taken in between, or subjects[1] would get into
    // Head.
    PressAll();
    EXPECT_THAT(States(), ElementsAre(In(2), After(0), After(0)));
    Press(0);
    // Moving from Head to Tail does not free the zone, so subjects[2] stays outside until
    // subjects[1] has left Tail.
    Press(1);
    EXPECT_THAT(States(), ElementsAre(After(2), In(2), After(0)));
    world.dialogs.answers = {true};
    session->Runs().LeaveStage(Player(1));
    EXPECT_THAT(States(), ElementsAre(After(2), After(2), In(1)));
}

TEST_F(Stages, ALoneEntrantSeesWhatItsProgramsComputedEvenAfterComingBack) {
    Play(2, Program("subjects", "Priority = Subject; Secret = 0; Old = 3;") + Program("globals", "Rule = 9;"),
         Stage("Before", "", Box(Display("Old") + Button("OK"))) +
             Stage("Turns", kSingleEntry + Program("subjects", "Secret = 10 * Subject;"),
                   Box(Display("Secret + Rule") + Button("OK"))));
    // Before shows only Old, so the client has not been sent Secret.
    EXPECT_TRUE(std::isnan(subjects[0].Own("Secret")));
    PressAll();
    EXPECT_EQ(subjects[0].Own("Secret"), 10);

    // The client comes back while it waits for its turn, and must still have both Secret and Rule
    // once it enters.
    Reconnect(1);
    Press(0);
    EXPECT_EQ(subjects[1].view.state, In(1));
    EXPECT_EQ(subjects[1].Own("Secret"), 20);
    EXPECT_EQ(subjects[1].Number("globals", "Rule", 0), 9);
}

TEST_F(Stages, ARoomThatTimesOutAtOnceSendsEachOnlyItsOwnChange) {
    Play(4, "",
         Stage("A", "timeout = 1;") +
             Stage("B", kAtOnce + Program("subjects", "x = Subject;"), Box(Display("x") + Button("OK"))));
    // 1 + 2 seconds end A for all four together. Subject 1 gets their own x before GoStage 14, and
    // no message for the values of the other three.
    AdvanceSeconds(3);
    // The first entry creates the variable in every record.
    EXPECT_THAT(TakeTranscript(subjects[1]),
                ElementsAre("Modify subjects", "ChangeState 13", "Modify subjects", "GoStage 14"));
}

TEST_F(Stages, TheExperimenterIsAskedBeforeInputIsLost) {
    Play(2, "numactualperiods = 2;", Stage("Input", "", Box(Input("x") + Button("OK"))));
    const auto leave = [&](bool answer) {
        world.dialogs.answers = {answer};
        session->Runs().LeaveStage(Player(0));
        Settle();
    };
    leave(false);
    EXPECT_THAT(States(), Each(In(0)));
    EXPECT_THAT(world.dialogs.questions, ElementsAre(ScriptedDialogs::Question{
                                             "WARNING: In this stage, the subject has to make input. "
                                             "You do not get this input if you leave the stage.",
                                             "OK, leave", "Cancel, not leave"}));

    // Meanwhile the room reaches the same stage of the next period.
    world.dialogs.whileOpen = [&] { PressAll(); };
    // When the yes arrives, the subject is already in the second period, number 1. The state looks
    // the same as before, so the period has to count too, or the yes would cost them the new
    // input.
    leave(true);
    world.dialogs.whileOpen = {};
    EXPECT_EQ(subjects[0].view.period, 1);
    EXPECT_THAT(States(), Each(In(0)));

    ClearInboxes();
    // The second call finds the subject already waiting: it asks nothing and sends nothing, hence
    // one GoStage and three questions in all.
    leave(true);
    leave(true);
    EXPECT_THAT(TakeTranscript(subjects[0]), ElementsAre("GoStage 13"));
    EXPECT_THAT(States(), ElementsAre(After(0), In(0)));
    EXPECT_EQ(world.dialogs.questions.size(), 3U);
}

TEST_F(Stages, LeavingForTheWholeRoomSkipsNoStageThatItOpens) {
    Play(3, "", Stage("Instructions") + Stage("Result"));
    Press(1);
    Press(2);
    GridSelection everybody;
    everybody.Set({kGridMargin, CConnectionsDoc::StateColumn});
    // Making subjects[0] leave opens Result for the room. The other two were waiting when the
    // command was given, and must not be made to leave the stage that they have just entered.
    CConnectionsDoc(*session).LeaveStage(everybody);
    EXPECT_THAT(States(), Each(In(1)));
}

}  // namespace
}  // namespace murvel::test
