// Takes subjects into a stage once the scheduler has admitted them: programs, tables, the message and the
// clock. A subject whose "Participate" the programs have turned off passes through without a word.
#pragma once

#include "server/run/programs/stage_programs.h"
#include "server/run/table_sender.h"

namespace murvel {

class StageEntry {
public:
    StageEntry(const RunContext& run, Accounts& accounts, TableSender& tables)
        : m_run(run), m_programs(run, accounts), m_tables(tables) {}

    void BeginPeriod() { m_programs.BeginPeriod(); }

    // Whoever enters has been waiting before that stage, and is beyond that state afterwards.
    void EnterStageForPlayer(int stage, CPlayer& player);
    void EnterStageForAll(int stage);

    // Tells the client, and changes the subject's state.
    void GoTo(CPlayer& player, int state);

private:
    bool Participates(const CPlayer& player) const;
    bool AdmitsAtOnce(int stage) const;
    int FindTargetState(int stage, const CPlayer& player);
    Countdown CountdownOf(int stage) const;

    const RunContext& m_run;
    StagePrograms m_programs;
    TableSender& m_tables;
};

}  // namespace murvel
