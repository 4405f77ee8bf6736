/*
 * Plays short treatments in which a subject falls into debt, and checks which question it is
 * asked, which answers count and what the session table holds afterwards. Several tests begin with
 * Lose, which charges the first subject a loss while the other waits, and go on with the subject's
 * answer through Send or the experimenter's through Decide. The next period starts only once the
 * debt is settled, so the states and the period index show how it went.
 */
#include "messaging/events/session_events.h"
#include "tests/server/run/run_test.h"

namespace murvel::test {
namespace {

using namespace SubjectState;
using Choice = BankruptcyDecision::Choice;

class Bankruptcy : public RunTest {
protected:
    // The first argument of CGESMAnswerBancrupt names the question being answered, the second is
    // the answer itself.
    static constexpr bool kFeeQuestion = true;
    static constexpr bool kMoneyQuestion = false;

    // The first of two subjects loses that much in the first of two periods. The fee is worth 50 points.
    void Lose(int points, std::string_view background = {}) {
        // The test's own settings come last, so a second exchangerate or showupfee overrides the
        // one given here. The second period charges nothing, so it raises no new debt.
        Play(2, fmt::format("numactualperiods = 2; exchangerate = 0.1; showupfee = 5; {}", background),
             Stage("Lose", Program("subjects",
                                   fmt::format("Profit = if(Subject == 1 & Period == 1, -{}, 0);", points))));
        PressAll();
        ClearInboxes();
    }

    // Acts on the first subject, the one that Lose puts in debt. The amount is in money, not in
    // points.
    void Decide(Choice choice, double amount = 0) {
        session->Runs().DecideBankruptcy(Player(0), {choice, amount});
        Settle();
    }

    int Period() { return session->State().GetCurrentPeriod(); }
};

TEST_F(Bankruptcy, TheRulesChooseTheQuestionOrAnswerIt) {
    struct Case {
        int loss;
        std::string rules;
        int state;
        int feeInvested = 0;
    };
    // At 0.1 a point the fee of 5 still covers a loss of 50, but not one of 51. The last four
    // cases replace the texts of the question and of one answer, and expect the other answer to be
    // taken without asking.
    const Case cases[] = {
        {0, "", In(0)},
        {50, "", BancruptShowupAsk},
        {51, "", BancruptMoreAsk},
        {1, "exchangerate = 0;", BancruptMoreAsk},
        {50, R"(showupfeeawaytext = ""; showupfeeawaynotext = "";)", In(0), 1},
        {50, R"(showupfeeawaytext = ""; showupfeeawayyestext = "";)", BancruptShowupNo},
        {51, R"(moneyawaytext = ""; moneyawaynotext = "";)", BancruptMoreYes},
        {51, R"(moneyawaytext = ""; moneyawayyestext = "";)", BancruptMoreNo},
    };
    int number = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rules);
        subjects.clear();
        Reopen(std::to_string(++number));
        Lose(test.loss, test.rules);
        EXPECT_EQ(subjects[0].view.state, test.state);
        // Both periods have the state In(0), so the index, counted from 0, proves that the second
        // one began.
        EXPECT_EQ(Period(), test.state == In(0) ? 1 : 0);
        EXPECT_EQ(Number("session", "ShowUpFeeInvested"), test.feeInvested);
    }
}

TEST_F(Bankruptcy, OnlyTheQuestionThatWasAskedCanBeAnswered) {
    Lose(30);
    // Neither answer may count: the second subject was asked nothing, and the first was asked
    // about its fee.
    Send(1, CGESMAnswerBancrupt(kFeeQuestion, false));
    Send(0, CGESMAnswerBancrupt(kMoneyQuestion, true));
    EXPECT_THAT(States(), ElementsAre(BancruptShowupAsk, After(0)));
    EXPECT_THAT(TakeTranscript(subjects[0]), IsEmpty());

    Reconnect(0);
    EXPECT_EQ(subjects[0].view.state, BancruptShowupAsk);
    ClearInboxes();
    Send(0, CGESMAnswerBancrupt(kFeeQuestion, true));
    EXPECT_THAT(TakeTranscript(subjects[0]), ElementsAre("AnswerBancrupt", "ChangeState 13", "Replace",
                                                         "PeriodParameters", "Replace", "GoStage 12"));
    // The repeated answer comes after the question is settled. The fee pays once, 5 - 30 * 0.1 =
    // 2, and the two periods leave one block each.
    Send(0, CGESMAnswerBancrupt(kFeeQuestion, true));
    PressAll();
    EXPECT_THAT(Column("session", "MoneyToPay"), ElementsAre(2, 5));
    EXPECT_EQ(Blocks("subjects").size(), 2U);
}

TEST_F(Bankruptcy, TheExperimenterLendsUntilItIsEnough) {
    // The two sums miss the debt by the noise of arithmetic.
    Lose(20, "exchangerate = 0.07; showupfee = 0;");
    // The debt is 20 * 0.07 = 1.4. A first loan of 0.7 leaves half of it, so the question returns;
    // the second covers the rest, even after a refusal.
    Send(0, CGESMAnswerBancrupt(kMoneyQuestion, true));
    EXPECT_THAT(States(), ElementsAre(BancruptMoreYes, After(0)));
    Decide(Choice::SubjectContinues, 0.7);
    EXPECT_FALSE(subjects[0].inbox.Last<CGEMSUnBancrupt>()->changeSubject);
    EXPECT_EQ(subjects[0].view.state, BancruptMoreAsk);

    Send(0, CGESMAnswerBancrupt(kMoneyQuestion, false));
    EXPECT_EQ(subjects[0].view.state, BancruptMoreNo);
    Decide(Choice::SubjectContinues, 0.7);
    EXPECT_THAT(States(), Each(In(0)));
    EXPECT_EQ(Number("session", "MoneyToPay"), 1.4);
    EXPECT_EQ(Number("session", "MoneyEarned"), 0);
}

TEST_F(Bankruptcy, AnotherSubjectStartsFromNothing) {
    Lose(30);
    Send(0, CGESMAnswerBancrupt(kFeeQuestion, false));
    EXPECT_THAT(States(), ElementsAre(BancruptShowupNo, After(0)));
    Decide(Choice::OtherSubjectContinues);
    EXPECT_TRUE(subjects[0].inbox.Last<CGEMSUnBancrupt>()->changeSubject);
    PressAll();
    // The loss went with the subject that was replaced; had it stayed, the first value would be 2.
    EXPECT_THAT(Column("session", "MoneyToPay"), ElementsAre(5, 5));
}

TEST_F(Bankruptcy, ALoneEntrantPlaysTheLastStageBeforeItIsAsked) {
    Play(1, "", Stage("A") + Stage("B", kAtOnce + ("timeout = 1;" + Program("subjects", "Profit = -1;"))));
    Press(0);
    EXPECT_THAT(TakeTranscript(subjects[0]), testing::Not(testing::Contains("ChangeState 7")));
    // B has a timeout to run, so the question, the last message expected here, may come only after
    // the clock has moved.
    AdvanceSeconds(60);
    EXPECT_THAT(TakeTranscript(subjects[0]), ElementsAre("ChangeState 15", "Replace", "ChangeState 7"));
}

TEST_F(Bankruptcy, ADebtFromAnEarlierTreatmentIsSettledBeforeTheFirstPeriod) {
    Play(2, "showupfee = 5;", Stage("A"));
    PressAll();
    CVarTable& money = *session->Database().FindTable("session");
    // Written between the treatments, so that the second finds the debts at its start.
    money.SetValue("FinalProfit", 0, CValueReal(-9));
    money.SetValue("FinalProfit", 1, CValueReal(-3));
    Play(2, "", Stage("A"));
    EXPECT_THAT(States(), ElementsAre(BancruptMoreAsk, BancruptShowupAsk));

    Send(1, CGESMAnswerBancrupt(kFeeQuestion, true));
    Send(0, CGESMAnswerBancrupt(kMoneyQuestion, true));
    EXPECT_THAT(States(), ElementsAre(BancruptMoreYes, Ready));
    // This subject has settled and waits for the other. Coming back now, it must get the
    // treatment's parameters again before the period starts for both.
    Reconnect(1);
    Decide(Choice::OtherSubjectContinues);
    EXPECT_THAT(States(), Each(In(0)));
    EXPECT_THAT(TakeTranscript(subjects[1]), ElementsAre("SessionInfo", "IDInfo", "SelectGame", "Parameters",
                                                         "PeriodParameters", "Replace", "GoStage 12"));
}

}  // namespace
}  // namespace murvel::test
