// Decides who may enter which stage, and takes subjects out of one when a program or the experimenter says
// so.
//
// A stage that waits for all, and the first one, open when the whole room stands before them; all then enter
// together. Any other stage admits each subject as soon as its start condition holds. A single-entry stage
// begins a zone, which the stages that continue it extend: it admits one subject of each group, and the next
// when no other of that group is active in the zone.
//
// An entry runs programs, which may change any of this. So subjects are admitted one at a time, and after
// each the search begins afresh: nothing that was found before an entry is acted on after it.
#pragma once

#include <optional>
#include <vector>

#include "server/run/stages/stage_entry.h"

namespace murvel {

class StageScheduler {
public:
    StageScheduler(const RunContext& run, Accounts& accounts, TableSender& tables)
        : m_run(run), m_entry(run, accounts, tables), m_tables(tables) {}

    void BeginPeriod();

    // Lets everybody in who may enter a stage now.
    void RetryWaitingPlayers();

    // After a response or a delayed program: obeys "LeaveStage" and "AuctionStop", then retries.
    void CheckLeaveStage();

    // Does nothing to a subject who is not active in a stage.
    void LeaveStage(CPlayer& player);

    // The stage that the subject waits for, if that has opened and its tables have been sent. Else null.
    const QIVStage* OpenStageAhead(const CPlayer& player) const;

private:
    using Players = std::vector<CPlayer*>;

    bool WaitsForAll(int stage) const;
    bool BeginsZone(int stage) const;
    int EndOfZone(int stage) const;

    bool AdmitNext();
    bool AdmitTo(int stage, const Players& waiting);
    void Open(int stage);
    CPlayer* FindEntrant(int stage, const Players& waiting) const;
    CPlayer* FindEntrantToZone(int stage, const Players& waiting) const;
    CPlayer* PickPlayerForStage(const Players& eligible) const;
    bool MeetsStartCondition(int stage, const CPlayer& player) const;
    double GroupOf(const CPlayer& player) const;

    const RunContext& m_run;
    StageEntry m_entry;
    TableSender& m_tables;
    // The stages in the order in which they are searched.
    std::vector<int> m_searchOrder;
    // The last stage to have opened in this period.
    std::optional<int> m_openStage;
};

}  // namespace murvel
