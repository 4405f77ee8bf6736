// The course of a treatment from period to period: its start, the tables of each period and their way into
// the files, its repetition and its end.
#pragma once

#include "server/run/accounts.h"
#include "server/run/server_program_host.h"
#include "server/run/stages/stage_scheduler.h"
#include "server/run/table_sender.h"

namespace murvel {

class PeriodFlow {
public:
    // `stopAfterPeriod` is the experimenter's switch.
    PeriodFlow(const RunContext& run, Accounts& accounts, TableSender& tables, StageScheduler& scheduler,
               bool& stopAfterPeriod)
        : m_run(run),
          m_accounts(accounts),
          m_tables(tables),
          m_scheduler(scheduler),
          m_stopAfterPeriod(stopAfterPeriod) {}

    void StartGame();
    void OnStateReached(const CPlayer& player, const CGEMMStateReached& event);
    void OnNextPeriod(const CGEMMNextPeriod& event);
    void RestoreClient(const CPlayer& player);

    // Unlike the period's number, this never comes again in a repetition or a later start.
    int PeriodSerial() const { return m_periodSerial; }

private:
    void PrepareTableWindows();
    void NameStageStates();
    CGEMSSelectGame SelectionFor(const CPlayer& player) const;

    void StartNextPeriod();
    void FlushPeriodTables();
    void BeginPeriod(int period);
    void EndPeriod();

    bool WantsRepetition() const;
    void RepeatTreatment();
    void EndTreatment();

    const RunContext& m_run;
    Accounts& m_accounts;
    TableSender& m_tables;
    StageScheduler& m_scheduler;
    bool& m_stopAfterPeriod;
    ServerProgramHost m_host;
    int m_periodSerial = 0;
};

}  // namespace murvel
