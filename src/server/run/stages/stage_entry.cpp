#include "server/run/stages/stage_entry.h"

#include <vector>

#include "foundation/text/numbers.h"

namespace murvel {

void StageEntry::EnterStageForPlayer(int stage, CPlayer& player) {
    m_programs.RunForPlayer(stage, player);
    const Countdown countdown = CountdownOf(stage);
    const bool participates = Participates(player);
    m_tables.SendChangesForEntry(m_run.Stage(stage));

    if (!participates) {
        m_run.SetState(player, DoneStateOf(stage));
    } else if (countdown.seconds == 0) {
        GoTo(player, DoneStateOf(stage));
    } else {
        m_run.session.Clocks().StartClock(player, countdown);
        GoTo(player, ActiveStateOf(stage));
    }
}

void StageEntry::EnterStageForAll(int stage) {
    m_programs.RunForAll(stage);
    Countdown commonCountdown = CountdownOf(stage);
    commonCountdown.respectsAuctionNoStop = true;
    std::vector<int> targets;
    for (const CPlayer& player : m_run.Players()) {
        targets.push_back(FindTargetState(stage, player));
    }
    m_tables.SendDatabaseForStage(stage);

    // Those who only wait see this clock.
    m_run.session.Clocks().StartClocksForAll(commonCountdown);
    for (CPlayer& player : m_run.Players()) {
        const int target = targets[player.GetIndex()];
        if (!IsActiveStageState(target)) {
            m_run.SetState(player, target);
            continue;
        }
        GoTo(player, target);
        Countdown countdown = CountdownOf(StageIndexOf(target));
        countdown.respectsAuctionNoStop =
            target == ActiveStateOf(stage) && m_run.Stage(stage).TimeoutAlways();
        m_run.session.Clocks().StartClock(player, countdown);
    }
}

void StageEntry::GoTo(CPlayer& player, int state) {
    m_run.Send(player, CGEMS_PGX_GoStage(m_run.Period(), state));
    m_run.SetState(player, state);
}

bool StageEntry::Participates(const CPlayer& player) const {
    m_run.OpenSubject(player);
    return m_run.IsTrue(strParticipate);
}

bool StageEntry::AdmitsAtOnce(int stage) const {
    if (stage == m_run.StageCount()) {
        return false;
    }
    const QIVStage& rules = m_run.Stage(stage);
    return !rules.startWaitForAll && !rules.singleEntry && rules.startCondition.IsEmpty();
}

// At a joint entry, one who takes no part goes straight on for as long as no stage has a rule for entering.
int StageEntry::FindTargetState(int stage, const CPlayer& player) {
    while (!Participates(player)) {
        if (!AdmitsAtOnce(++stage)) {
            return WaitingStateBefore(stage);
        }
        m_programs.RunForPlayer(stage, player);
    }
    return ActiveStateOf(stage);
}

// Each call evaluates the timeout anew, since it may draw random numbers.
Countdown StageEntry::CountdownOf(int stage) const {
    const QIVStage& rules = m_run.Stage(stage);
    const CCalcExpression* timeout = rules.timeout.Tree();
    if (!timeout) {
        return {};
    }
    m_run.OpenGlobals();
    return {.seconds = ToInteger(timeout->EvaluateReal(m_run.database)),
            .timeoutState = rules.UsesTimeout() ? DoneStateOf(stage) : SubjectState::NOSTATE};
}

}  // namespace murvel
