// Runs a stage's programs as subjects enter it. When they enter one by one, what concerns the whole room runs
// only with the first of them, or with the last.
#pragma once

#include <vector>

#include "server/run/accounts.h"
#include "server/run/programs/program_runner.h"

namespace murvel {

class StagePrograms {
public:
    StagePrograms(const RunContext& run, Accounts& accounts)
        : m_run(run), m_accounts(accounts), m_runner(run) {}

    // Nobody has entered any stage yet.
    void BeginPeriod();

    // Both set "Participate" to true first, and leave "TotalProfit" up to date.
    void RunForPlayer(int stage, const CPlayer& player);
    void RunForAll(int stage);

private:
    void SetParticipating(const CPlayer& player);
    bool IsTurnOf(const QIVProgram& program, int entrants) const;
    void RunProgramForPlayer(const QIVProgram& program, const ProgramRunner::Addressee& entrant,
                             int entrants);
    void RunProgramForAll(const QIVProgram& program);
    void RunOtherForAll(const QIVAnyProgram& node, int stage);
    int OwnerOf(const QIVProgram& program, int record) const;

    const RunContext& m_run;
    Accounts& m_accounts;
    ProgramRunner m_runner;
    // By stage: how many subjects have entered it in this period.
    std::vector<int> m_entryCounts;
};

}  // namespace murvel
