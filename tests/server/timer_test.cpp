// The subjects' clocks and the delayed programs.
#include <limits>

#include "tests/server/session_fixture.h"

namespace murvel::test {
namespace {

// Clocks and programs share the loop's fake time, so a test sets them up and then advances to an
// exact millisecond. Both subjects stand in state 12 when a test begins.
class Timers : public SessionFixture {
protected:
    Timers() { BeginSession(2); }

    SubjectClocks& Clocks() { return session->Clocks(); }
    void Advance(Milliseconds time) { world.loop.Advance(time); }

    // The numbers that a subject's clock has sent; an overdue one with "!".
    std::string Shown(int subject) {
        // The inbox keeps what came earlier, so the text covers the whole test and not just the
        // last advance.
        std::string shown;
        for (const CGEMSTime* time : subjects[subject].inbox.All<CGEMSTime>()) {
            shown += fmt::format("{}{}{}", shown.empty() ? "" : " ", time->seconds, time->overdue ? "!" : "");
        }
        return shown;
    }

    // The program is known by the table of its one scope.
    void Later(const std::string& name, Milliseconds delay) {
        LaterProgram program;
        // A negative delay gives a due time that has already passed.
        program.dueTime = app.Now() + delay;
        program.scopes = {{name, 0}};
        session->Database().GetScheduler()->ScheduleLater(std::move(program));
    }

    // Programs note "name@milliseconds" and ask for that interval.
    void NoteRuns(double interval) {
        // The interval is in seconds, although delays are in milliseconds, and a negative one ends
        // the repetition. It is captured by value because the handler outlives this call.
        game->onLater = [this, interval](const LaterProgram& program) {
            runs.push_back(fmt::format("{}@{}", program.scopes[0].table, app.Now() - FakeLoop::kStart));
            return interval;
        };
    }

    std::vector<std::string> runs;
};

TEST_F(Timers, TimeIsUpTwoSecondsAfterTheTimeout) {
    Clocks().StartClock(Player(0), {.seconds = 2, .timeoutState = 13});
    Clocks().StartClock(Player(1), {.seconds = 2});
    // The text starts one above the timeout, and the first number sent, a second later, is the
    // timeout itself. From 2 the clock sends 2, 1, 0 and -1, and the new state comes with the -1
    // at 4000 ms.
    EXPECT_EQ(Clocks().GetClockText(Player(0)), "3");
    Advance(3999);
    EXPECT_THAT(States(), ElementsAre(12, 12));
    Advance(1);
    EXPECT_THAT(States(), ElementsAre(13, 12));
    EXPECT_EQ(subjects[0].view.state, 13);

    // Put back into 12, the subject must stay there, since a clock that has run out does not fire
    // twice. The other clock has no timeout state, so it counts on and is overdue at -3.
    session->State().SetPlayerState(Player(0), 12);
    AdvanceSeconds(2);
    EXPECT_THAT(States(), ElementsAre(12, 12));
    EXPECT_EQ(Shown(1), "2 1 0 -1 -2 -3!");
}

TEST_F(Timers, EachClockKeepsItsOwnSecond) {
    Clocks().StartClock(Player(0), {.seconds = 70000});
    // The restarts at 600, 1200, 1800, 2400 and 3000 ms each come before a full second has passed,
    // so this clock sends nothing until 4000 ms. The other one ticks at 1000, 2000 and 3000 ms
    // regardless.
    for (int restart = 0; restart < 5; ++restart) {
        Advance(600);
        Clocks().StartClock(Player(1), {.seconds = 9});
    }
    Advance(999);
    EXPECT_EQ(Shown(0), "70000 69999 69998");
    EXPECT_EQ(Shown(1), "");
    Advance(1);
    EXPECT_EQ(Shown(1), "9");
}

TEST_F(Timers, PausedAndStoppedClocksDoNotCount) {
    Clocks().StartClocksForAll({.seconds = 9});
    AdvanceSeconds(1);
    Clocks().StopClock();
    AdvanceSeconds(30);
    Clocks().RestartClock();
    // Negative seconds stop this one clock, while the other goes on from 8.
    Clocks().StartClock(Player(1), {.seconds = -1});
    AdvanceSeconds(2);
    EXPECT_EQ(Shown(0), "9 8 7");
    EXPECT_EQ(Shown(1), "9");
    EXPECT_EQ(Clocks().GetClockText(Player(1)), "-");
}

TEST_F(Timers, AuctionNoStopHoldsOnlyTheClocksThatRespectIt) {
    SetTable("globals", "AuctionNoStop | 1");
    Clocks().StartClocksForAll({.seconds = 0, .timeoutState = 13, .respectsAuctionNoStop = true});
    Clocks().StartClock(Player(1), {.seconds = 0, .timeoutState = 13});
    AdvanceSeconds(10);
    EXPECT_THAT(States(), ElementsAre(12, 13));
    SetTable("globals", "AuctionNoStop | 0");
    // One second is enough after the hold, so the held clock does not begin its two seconds again.
    AdvanceSeconds(1);
    EXPECT_THAT(States(), ElementsAre(13, 13));
}

TEST_F(Timers, TimeoutDoesNotSwallowTheArrivalThatAProgramCausedInTheSameSecond) {
    Clocks().StartClock(Player(0), {.seconds = 0, .timeoutState = 13});
    // The program and the timeout both fall on 2000 ms and both want state 13. The game must hear
    // of exactly one arrival.
    Later("leave", 2000);
    game->onLater = [this](const LaterProgram&) {
        session->State().SetPlayerState(Player(0), 13);
        return -1;
    };
    AdvanceSeconds(2);
    EXPECT_THAT(game->reached, ElementsAre(std::pair(0, 13)));
}

TEST_F(Timers, ProgramsRunByDueTimeThenInOrderOfScheduling) {
    NoteRuns(-1);
    Later("c", 500);
    Later("a", 200);
    Later("d", 500);
    Later("b", -100);
    AdvanceSeconds(5);
    EXPECT_THAT(runs, ElementsAre("b@0", "a@200", "c@500", "d@500"));
    EXPECT_EQ(world.loop.TimerCount(), 0);
}

TEST_F(Timers, LateProgramWaitsOneMoreIntervalForEachThatItMissed) {
    NoteRuns(2);
    // By time 0 the runs at -3000 and -1000 have been missed. The next one therefore waits 1 + 2
    // intervals, until 6000 ms, and after that the interval is 2000 ms again.
    Later("p", -5000);
    AdvanceSeconds(9);
    EXPECT_THAT(runs, ElementsAre("p@0", "p@6000", "p@8000"));
}

TEST_F(Timers, EndlessOrUndefinedIntervalNeverComesAgain) {
    for (const double interval : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        runs.clear();
        NoteRuns(interval);
        Later("p", 0);
        AdvanceSeconds(100);
        EXPECT_EQ(runs.size(), 1u);
    }
}

TEST_F(Timers, IntervalOfZeroLetsResponsesThrough) {
    int count = 0;
    game->onLater = [&](const LaterProgram&) {
        // The answer is sent from within the third run. A count above 3 shows that the program
        // came again before the answer was handled, and one below 10 that it did not keep the
        // answer waiting.
        if (++count == 3) {
            subjects[0].Submit();
        }
        return subjects[0].inbox.events.empty() ? 0 : -1;
    };
    Later("p", 0);
    Settle();
    EXPECT_THAT(count, testing::AllOf(testing::Gt(3), testing::Lt(10)));
}

TEST_F(Timers, NothingOutlivesItsTreatmentOrRunsWithoutOne) {
    NoteRuns(1);
    Later("p", 1000);
    Clocks().StartClocksForAll({.seconds = 0, .timeoutState = 13});
    EndGame();
    StartQuestionnaire();
    Later("q", 1000);
    AdvanceSeconds(5);
    EXPECT_THAT(runs, IsEmpty());
    EXPECT_EQ(Shown(0), "");
    EXPECT_THAT(States(), ElementsAre(2, 2));
}

}  // namespace
}  // namespace murvel::test
