// The subjects' points and money. Points are "Profit" and "TotalProfit" in "subjects"; at the end of a
// treatment they become money in "session". A subject whose balance falls below zero holds the room at the
// end of the period until its answer, or the experimenter, has settled the matter.
#pragma once

#include "server/run/run_context.h"

namespace murvel {

class Accounts {
public:
    explicit Accounts(const RunContext& run) : m_run(run) {}

    void UpdateTotalProfit();
    // Changes the treatment's points into money.
    void AddTreatmentProfits();

    // Applies the bankruptcy rules to everybody; true when anybody was bankrupt. Even one whom the rules
    // settle at once announces that by reaching its state anew.
    bool CheckBankruptcies();
    void OnAnswerBancrupt(CPlayer& player, const CGESMAnswerBancrupt& answer);
    void DecideBankruptcy(CPlayer& player, const BankruptcyDecision& decision);

private:
    double Money(int subject, std::string_view variable) const;
    void SetMoney(int subject, const CVarName& variable, double amount);
    void ComputePayments();

    bool IsInDebt(int subject, bool countShowUpFee) const;
    bool CheckBankruptcy(CPlayer& player);
    void InvestShowUpFee(CPlayer& player);
    void ChangeState(CPlayer& player, int state);
    int SettledState() const;

    const RunContext& m_run;
};

}  // namespace murvel
