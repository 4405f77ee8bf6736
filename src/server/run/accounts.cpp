/*
 * Keeps each subject's balance from period to period and decides what happens when it falls below
 * zero. Points are totalled at the end of a period, and the balance is checked before the next one
 * starts; a bankrupt subject is moved to a state of its own, which an answer or a decision later
 * replaces with the settled state. Points turn into money when the treatment ends. Amounts live in
 * the run's database, so the methods share no other state.
 */
#include "server/run/accounts.h"

#include <string>

#include "foundation/text/standard_names.h"
#include "messaging/events/session_events.h"

namespace murvel {
namespace {

// A balance that misses zero by less is the noise of arithmetic, such as that of 0.7 / 0.07 - 10.
constexpr double kNegligibleDebt = 1e-9;

}  // namespace

// Builds the total from the previous period's table and not from the current total, so running it
// again for the same period, as happens after a bankruptcy is settled, does not add the profit
// twice.
void Accounts::UpdateTotalProfit() {
    const CPGXGenParam& background = m_run.Background();
    // A repetition makes the number negative, so that all its periods are paid and none is the first.
    const int firstPaidPeriod = background.numPracticePeriods;
    // With 2 practice periods, periods 0 and 1 store a total of 0, and period 2 stores the
    // endowment plus its own profit.
    const double endowment = m_run.Period() == firstPaidPeriod ? background.startEndowment : 0;
    const std::string previousSubjects = OldTableName(strSubjects);
    const CVarName totalProfit(strTotalProfit);

    for (int subject = 0; subject < m_run.SubjectCount(); ++subject) {
        const double total = m_run.Number(previousSubjects, strTotalProfit, subject) + endowment +
                             m_run.Number(strSubjects, strProfit, subject);
        m_run.OpenSubject(subject);
        m_run.database.SetValue(totalProfit, CValueReal(m_run.Period() < firstPaidPeriod ? 0 : total));
    }
}

// Adds to the final profit of earlier treatments, so it must run once per treatment, while
// "subjects" still holds the last totals. At a rate of 0.1, 50 points add 5.
void Accounts::AddTreatmentProfits() {
    for (int subject = 0; subject < m_run.SubjectCount(); ++subject) {
        const double points = m_run.Number(strSubjects, strTotalProfit, subject);
        SetMoney(subject, strFinalProfit,
                 m_run.Background().exchangeRate * points + Money(subject, strFinalProfit));
    }
    ComputePayments();
}

double Accounts::Money(int subject, std::string_view variable) const {
    return m_run.Number(strSession, variable, subject);
}

void Accounts::SetMoney(int subject, const CVarName& variable, double amount) {
    m_run.database.SetScope(strSession, subject);
    m_run.database.SetValue(variable, CValueReal(amount));
}

// Must follow every change to the fee, the final profit or the added money. A fee of 5, a profit
// of 12 and 3 added give 17 earned and 20 to pay.
void Accounts::ComputePayments() {
    for (int subject = 0; subject < m_run.SubjectCount(); ++subject) {
        const double earned = Money(subject, strShowUpFee) + Money(subject, strFinalProfit);
        SetMoney(subject, strMoneyEarned, earned);
        SetMoney(subject, strMoneyToPay, earned + Money(subject, strMoneyAdded));
    }
    m_run.session.Tables().CopyTableText(strSession);
}

bool Accounts::CheckBankruptcies() {
    bool any = false;
    for (CPlayer& player : m_run.Players()) {
        // The call stands left of the `||` so that a bankrupt player does not keep the later ones
        // from being checked.
        any = CheckBankruptcy(player) || any;
    }
    return any;
}

// One formula with and without the fee, or rounding could leave a subject bankrupt whom the fee was to save.
bool Accounts::IsInDebt(int subject, bool countShowUpFee) const {
    const double rate = m_run.Background().exchangeRate;
    const double money = Money(subject, strMoneyAdded) + Money(subject, strFinalProfit) +
                         (countShowUpFee ? Money(subject, strShowUpFee) : 0);
    // Before the first period there are no points of this treatment to count, and the money alone
    // decides.
    const double points = m_run.Period() >= 0 ? m_run.Number(strSubjects, strTotalProfit, subject) : 0;
    // Money is converted to points: at a rate of 0.1, a fee of 5 offsets a debt of 50 points. A
    // rate of zero or less leaves the money out, which also avoids dividing by zero.
    return points + (rate > 0 ? money / rate : 0) < -kNegligibleDebt;
}

bool Accounts::CheckBankruptcy(CPlayer& player) {
    const int subject = player.GetIndex();
    // The fee counts once it has been invested. A subject still in debt then also fails the next
    // test, so the fee is not offered a second time.
    if (!IsInDebt(subject, Money(subject, strShowUpFeeInvested) != 0)) {
        return false;
    }
    const QIVBancruptRules& rules = m_run.Background().bancruptRules;
    if (IsInDebt(subject, true)) {
        // Without a question text the answer is taken as given: yes if there is a text for yes,
        // otherwise no.
        const int answered =
            rules.moneyAwayYesText.empty() ? SubjectState::BancruptMoreNo : SubjectState::BancruptMoreYes;
        ChangeState(player, rules.moneyAwayText.empty() ? answered : SubjectState::BancruptMoreAsk);
    } else if (!rules.showUpFeeAwayText.empty()) {
        ChangeState(player, SubjectState::BancruptShowupAsk);
    } else if (!rules.showUpFeeAwayYesText.empty()) {
        InvestShowUpFee(player);
    } else {
        ChangeState(player, SubjectState::BancruptShowupNo);
    }
    return true;
}

void Accounts::OnAnswerBancrupt(CPlayer& player, const CGESMAnswerBancrupt& answer) {
    const int asked =
        answer.showupfeeQuestion ? SubjectState::BancruptShowupAsk : SubjectState::BancruptMoreAsk;
    // Drops an answer to a question that is not open, such as a second one, since the first has
    // already changed the state.
    if (player.GetState() != asked) {
        return;
    }
    m_run.Send(player, answer);
    if (!answer.showupfeeQuestion) {
        ChangeState(player, answer.answerYes ? SubjectState::BancruptMoreYes : SubjectState::BancruptMoreNo);
    } else if (answer.answerYes) {
        InvestShowUpFee(player);
    } else {
        ChangeState(player, SubjectState::BancruptShowupNo);
    }
}

void Accounts::DecideBankruptcy(CPlayer& player, const BankruptcyDecision& decision) {
    const int subject = player.GetIndex();
    const bool replaced = decision.choice == BankruptcyDecision::Choice::OtherSubjectContinues;
    if (replaced) {
        m_run.session.Tables().ResetSubjectProfits(subject);
    } else {
        // Adds to earlier amounts. IsInDebt counts this money, so an amount that covers the debt
        // lets the subject pass the next check.
        SetMoney(subject, strMoneyAdded, Money(subject, strMoneyAdded) + decision.amount);
    }
    ComputePayments();
    m_run.Send(player, CGEMSUnBancrupt(replaced));
    m_run.SetState(player, SettledState());
}

void Accounts::InvestShowUpFee(CPlayer& player) {
    SetMoney(player.GetIndex(), strShowUpFeeInvested, 1);
    m_run.session.Tables().CopyTableText(strSession);
    ChangeState(player, SettledState());
}

void Accounts::ChangeState(CPlayer& player, int state) {
    m_run.Send(player, CGEXXChangeState(state));
    m_run.SetState(player, state);
}

// Where the others wait.
int Accounts::SettledState() const {
    // Arriving here lets the run resume: in the last state the period ends again, and in Ready,
    // before the first period, the treatment starts again.
    return m_run.Period() >= 0 ? m_run.GetLastState() : SubjectState::Ready;
}

}  // namespace murvel
