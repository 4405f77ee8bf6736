// Brings the run-time tables, and their changes, to the clients and to the experimenter's windows. A client
// gets only the variables that its screens read. Stages that follow one another without waiting for all read
// one common set, which is sent whole at the first of them; from then on only changes travel.
#pragma once

#include "messaging/events/treatment_events.h"
#include "server/run/run_context.h"

namespace murvel {

class TableSender {
public:
    explicit TableSender(const RunContext& run) : m_run(run) {}

    // Whole tables, to everybody

    // What any screen reads, at the end of a period.
    void SendDatabase();
    void SendDatabaseForStage(int stage);

    // The same for one client that has come back. A null stage stands for all of them.
    void ResendDatabase(const CPlayer& player, const QIVStage* stage);

    // Changes

    // Before a response or a delayed program changes anything: forgets the changes that have been sent.
    void BeginChanges();
    // The changes so far are not sent now, and wait for the next ones.
    void PostponeChanges();
    // Sends what the most advanced subject's stage reads of them, and shows them in the windows.
    void SendChangesForStage();
    // The same for a subject who is about to enter that stage alone, with what that reads too.
    void SendChangesForEntry(const QIVStage& stage);

private:
    CMultiVarTable CopyDeclared(const CMultiVarTable& declaration) const;
    const QIVStage* MostAdvancedStage() const;
    void SendChanges(const QIVStage& stage);

    const RunContext& m_run;
    bool m_postponed = false;
};

}  // namespace murvel
