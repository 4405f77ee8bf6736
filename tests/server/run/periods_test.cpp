// The course of a treatment: its start, its periods with their files, repetition, end, and clients who
// return.
#include <cmath>

#include "foundation/io/paths.h"
#include "messaging/events/session_events.h"
#include "model/treatment_file.h"
#include "tests/server/run/run_test.h"

namespace murvel::test {
namespace {

// Fixture for treatments whose one usual stage, Earn, gives profits that are easy to add up by
// hand.
class Periods : public RunTest {
protected:
    // Each subject earns ten times its number in every period.
    static std::string Earn(std::string_view more = {}) {
        // Hidden is set on the server but not displayed in this stage, which lets tests check that
        // clients are sent just the variables their screens show.
        return Stage("Earn", Program("subjects", "Profit = 10 * Subject; Hidden = 1;") + std::string(more),
                     Box(Display("Profit") + Button("OK")));
    }

    // Of the first record of each block.
    Lines Written(std::string_view table, std::string_view variable) {
        // Throws for a block without records, so a table that was written empty fails the test.
        Lines cells;
        for (const TableBlock& block : Blocks(table)) {
            cells.push_back(block.Column(variable).at(0));
        }
        return cells;
    }

    // Names in the order of the file, one for each block, so a table written in two periods
    // appears twice.
    static Lines TablesIn(const std::vector<TableBlock>& blocks) {
        Lines names;
        for (const TableBlock& block : blocks) {
            names.push_back(block.table);
        }
        return names;
    }
};

TEST_F(Periods, MessagesFromStartToEnd) {
    Load(2, "numactualperiods = 2;", Earn());
    StartTreatment();
    EXPECT_THAT(TakeTranscript(subjects[1]), ElementsAre("SessionInfo", "IDInfo", "SelectGame", "Parameters",
                                                         "PeriodParameters", "Replace", "GoStage 12"));
    // The second client's scope is record 1 of the subjects table, its own, next to the single
    // globals record.
    EXPECT_EQ(subjects[1].view.tables.GetScopes(), (ScopeList{{"globals", 0}, {"subjects", 1}}));

    // The second subject finishes first and its inbox is emptied. What it receives afterwards is
    // therefore caused by the other's press, which ends the period.
    Press(1);
    ClearInboxes();
    Press(0);
    // The first Replace comes before the new period's parameters, so it carries the tables as the
    // old period left them. Hidden must not be among the variables.
    const auto* atPeriodEnd = subjects[1].inbox.All<CGEMS_PGX_DBReplace>().at(0);
    EXPECT_THAT(atPeriodEnd->tables.FindTable("subjects")->GetNames(), ElementsAre("Profit"));
    EXPECT_THAT(TakeTranscript(subjects[1]),
                ElementsAre("Replace", "PeriodParameters", "Replace", "GoStage 12"));

    Press(1);
    ClearInboxes();
    Press(0);
    // After the last period there are no new parameters; the client is told to change its state
    // instead.
    EXPECT_THAT(TakeTranscript(subjects[1]), ElementsAre("Replace", "ChangeState 1"));
    EXPECT_FALSE(IsRunning());
    // The tables of the treatment are gone, and the session's own remains for the next treatment.
    EXPECT_THAT(session->Tables().GetTableNames(), ElementsAre("session"));
}

// One practice period and two paid ones, then a second treatment in the same session with another
// exchange rate.
TEST_F(Periods, PracticeIsUnpaidAndASecondTreatmentAddsToTheMoney) {
    Play(2,
         "numpracticeperiods = 1; numactualperiods = 2; startendowment = 100; exchangerate = 0.5; showupfee "
         "= 7;",
         Earn());
    for (int period = 0; period < 3; ++period) {
        PressAll();
    }
    EXPECT_THAT(Written("subjects", "Period"), ElementsAre("0", "1", "2"));
    // For the first subject: practice leaves the total at 0, and the first paid period gives the
    // endowment plus its profit, 100 + 10.
    EXPECT_THAT(Written("subjects", "TotalProfit"), ElementsAre("0", "110", "120"));
    // The totals of 120 and 140 at a rate of 0.5 give 60 and 70, and the show-up fee of 7 comes on
    // top.
    EXPECT_THAT(Column("session", "MoneyToPay"), ElementsAre(67, 77));

    Play(2, "exchangerate = 2; showupfee = 1000;", Earn());
    PressAll();
    // The second treatment adds profits of 10 and 20 at its own rate of 2. Its show-up fee of 1000
    // has no effect: the first subject's money goes from 67 to 87, by 20 alone.
    EXPECT_THAT(Column("session", "FinalProfit"), ElementsAre(60 + 20, 70 + 40));
    EXPECT_THAT(Written("session", "MoneyEarned"), ElementsAre("67", "87"));
}

TEST_F(Periods, TablesAreWrittenByLifetimeAndSavedForAReloadAfterEachPeriod) {
    Play(1,
         "numactualperiods = 2; table brief{ lifetime = PERIOD; } table kept{ lifetime = TREATMENT; }"
         "table lasting{ lifetime = SESSION; }" +
             Program("globals", "brief.new { A = 1; } kept.new { A = 2; } lasting.new { A = 3; }"),
         Earn());
    Press(0);
    // After one period the tables that end with it are written. The kept and lasting tables wait
    // for the end of the treatment.
    EXPECT_THAT(TablesIn(Blocks()), ElementsAre("globals", "subjects", "brief"));
    const std::filesystem::path saved = session->Settings().DatabasePath();
    // The saved database begins with the path of the tables file it belongs to.
    EXPECT_EQ(ReadLines(saved).at(0), PathToUtf8(session->Settings().TablesPath()));
    // The save holds what must outlive the period, so globals, subjects and brief are missing from
    // it.
    EXPECT_THAT(TablesIn(ReadTableBlocks(saved)), ElementsAre("", "summary", "session", "kept", "lasting"));

    Press(0);
    EXPECT_THAT(TablesIn(Blocks()), ElementsAre("globals", "subjects", "brief", "globals", "subjects",
                                                "summary", "session", "brief", "kept", "lasting"));
    EXPECT_THAT(Blocks("brief").at(1).Column("A"), ElementsAre("1"));
    // The program adds a record in each period. The kept table has gathered two by the end, while
    // brief starts empty again and has one in each of its blocks.
    EXPECT_THAT(Blocks("kept").at(0).Column("A"), ElementsAre("2", "2"));
    // With the treatment over, summary and kept are no longer needed for a reload and drop out of
    // the save.
    EXPECT_THAT(TablesIn(ReadTableBlocks(saved)), ElementsAre("", "session", "lasting"));
}

// The session is reopened after one of five periods, and the clients return before the saved
// database is loaded. A new treatment of one period then adds to what was saved: 10 + 10 and 20 +
// 20.
TEST_F(Periods, ACrashAfterTheFirstPeriodLosesNoProfit) {
    Play(2, "numactualperiods = 5;", Earn());
    PressAll();
    Reopen("next");
    Reconnect(0);
    Reconnect(1);
    session->Commands().ReloadDatabase();
    Settle();

    Play(2, "", Earn());
    PressAll();
    EXPECT_THAT(Column("session", "FinalProfit"), ElementsAre(20, 40));
}

// The first round has periods 0 and 1, and the program asks for repetition until period 5, so four
// rounds of one period follow.
TEST_F(Periods, ARepetitionCountsOnAndLeavesTheDocumentAsItWas) {
    Play(1, "numpracticeperiods = 1; numactualperiods = 1; startendowment = 100;",
         Earn(Program("globals", "RepeatTreatment = if(Period < 5, 1, 0);")));
    Press(0);
    Press(0);
    EXPECT_FALSE(subjects[0].inbox.Last<CGEMSSelectGame>()->clearHistory);
    // A repetition has no practice, and its count has to go on. With 1 practice period the
    // numbering starts at 0, so with -1 it starts at 2.
    EXPECT_EQ(subjects[0].inbox.Last<CGEMSParameters>()->background->numPracticePeriods, -1);
    // Saved in the middle of a repetition, the treatment must still hold its own 1 practice period
    // and not the adjusted -1.
    SaveTreatment(folder / "saved.smx", *treatment);
    EXPECT_EQ(LoadTreatment(folder / "saved.smx").treatment->GetBackground().numPracticePeriods, 1);

    for (int period = 2; period <= 5; ++period) {
        Press(0);
    }
    EXPECT_FALSE(IsRunning());
    // The total runs on across the rounds, and the endowment of 100 is counted once.
    EXPECT_THAT(Written("subjects", "TotalProfit"), ElementsAre("0", "110", "120", "130", "140", "150"));
    // One block covers the whole run, so the summary table is neither emptied nor written between
    // rounds.
    EXPECT_THAT(Blocks("summary").at(0).Column("Period"), ElementsAre("0", "1", "2", "3", "4", "5"));
    EXPECT_EQ(treatment->GetBackground().numPracticePeriods, 1);
    EXPECT_EQ(treatment->GetBackground().numActualPeriods, 1);
}

TEST_F(Periods, StoppingAfterAPeriodAlsoStopsTheRepetitionAndOnlyOnce) {
    Play(1, "numactualperiods = 2;", Earn(Program("globals", "RepeatTreatment = 1;")));
    // The stop is asked for in the first of two periods, so it must cancel both the second period
    // and the repetition.
    session->Runs().ToggleStopAfterPeriod();
    Press(0);
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(Number("session", "FinalProfit"), 10);

    // The same treatment started again must get past its first period, which shows that the
    // earlier stop request was used up. The total of 20 is that of its two periods.
    Start(game);
    Press(0);
    EXPECT_TRUE(IsRunning());
    EXPECT_EQ(Number("subjects", "TotalProfit"), 20);
}

// Nobody takes part in the stage, so the rounds follow one another without any input, and the stop
// has to be requested from inside a message handler.
TEST_F(Periods, ARepetitionInWhichNobodyWaitsCanStillBeStopped) {
    // The condition on the sum keeps a failing test finite: without the stop, the rounds would end
    // at a total of 20 instead of going on for ever.
    Load(1, Program("subjects", "Profit = 1;"),
         Stage("Passed",
               Program("subjects", "Participate = 0;") +
                   Program("globals", "RepeatTreatment = if(subjects.sum(TotalProfit) < 20, 1, 0);")));
    Connect(1);
    int rounds = 0;
    subjects[0].onEvent = [&](const CGameEvent& event) {
        // Each round sends its period parameters once, so the third such message falls in the
        // third round, and three profits of 1 are paid.
        if (dynamic_cast<const CGEMS_PGX_PeriodParameters*>(&event) && ++rounds == 3) {
            session->Runs().ToggleStopAfterPeriod();
        }
    };
    StartTreatment();
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(Number("session", "FinalProfit"), 3);
}

TEST_F(Periods, APromptHoldsThePeriodBackUntilItIsClosed) {
    Play(1, "numactualperiods = 2;", Earn());
    // Rows count from 0, so this is the prompt of the second period. It is set while the first is
    // already running and must still be shown.
    treatment->GetPeriodRow(1).prompt = "Hand out the sheets.";
    // Messages are worked off while the dialog is open, so a period that started too early would
    // be seen here.
    world.dialogs.whileOpen = [&] {
        Settle();
        EXPECT_EQ(subjects[0].view.period, 0);
    };
    Press(0);
    EXPECT_THAT(TakeMessages(), ElementsAre("Hand out the sheets."));
    EXPECT_EQ(subjects[0].view.period, 1);
}

// With no stage to wait in, the three periods are over when Play returns: 3 * 1 and 3 * 2.
TEST_F(Periods, ATreatmentWithoutStagesRunsThrough) {
    Play(2, "numactualperiods = 3;" + Program("subjects", "Profit = Subject;"), "");
    EXPECT_FALSE(IsRunning());
    EXPECT_THAT(Column("session", "FinalProfit"), ElementsAre(3, 6));
}

// The two rounds of presses finish both stages of the first period, so the client returns in the
// first stage of the second. It gets the parameters of both periods begun so far.
TEST_F(Periods, AClientThatReturnsIsToldItsPeriodTablesAndStage) {
    Play(2, "numactualperiods = 2;", Earn() + Stage("Later", "", Box(Display("Hidden") + Button("OK"))));
    PressAll();
    PressAll();
    Reconnect(1);
    EXPECT_THAT(TakeTranscript(subjects[1]),
                ElementsAre("SessionInfo", "IDInfo", "SelectGame", "Parameters", "PeriodParameters",
                            "PeriodParameters", "Replace", "GoStage 12"));
    EXPECT_EQ(subjects[1].Own("Profit"), 20);
    // The server has a value for Hidden, but the stage that displays it has not been reached, so
    // the client must not know it.
    EXPECT_TRUE(std::isnan(subjects[1].Own("Hidden")));
    EXPECT_EQ(subjects[1].view.tables.GetScope(), (ScopePosition{"subjects", 1}));
}

}  // namespace
}  // namespace murvel::test
