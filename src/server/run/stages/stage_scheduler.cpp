/*
 * Moves subjects from the waiting state before a stage into the stage, and out of it again.
 * RetryWaitingPlayers repeats AdmitNext until a pass finds nothing to do; a pass sorts the waiting
 * subjects by state and walks m_searchOrder, which BeginPeriod must have built. A stage that waits
 * for the whole room is first marked in m_openStage; if it begins a zone, its subjects then come
 * in one by one in later passes. Start conditions and priorities are read from the run's database
 * after OpenSubject has pointed it at the subject in question, so asking them moves the database's
 * scope.
 */
#include "server/run/stages/stage_scheduler.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <set>

#include "foundation/app/random.h"

namespace murvel {
namespace {

// NaN has no place in an order, so it goes last.
double Ordered(double number) {
    // A raw NaN as a key would break the strict ordering that std::set and std::map rely on. As
    // infinity, all NaN groups also count as one and the same group.
    return std::isnan(number) ? std::numeric_limits<double>::infinity() : number;
}

}  // namespace

void StageScheduler::BeginPeriod() {
    m_entry.BeginPeriod();
    m_openStage.reset();

    // A subject between two stages of a zone is active in neither. It must move on before the zone's first
    // stage is looked at, or the next of its group would take the zone for free.
    m_searchOrder.resize(m_run.StageCount());
    std::iota(m_searchOrder.begin(), m_searchOrder.end(), 0);
    for (int stage = 0; stage < m_run.StageCount(); ++stage) {
        if (BeginsZone(stage)) {
            const auto first = m_searchOrder.begin() + stage;
            // Puts the zone's first stage behind the stages that continue it. With a zone of
            // stages 1 to 3 among stages 0 to 4, the order becomes 0, 2, 3, 1, 4. Zones do not
            // overlap, so position and stage number still agree where the next zone begins.
            std::rotate(first, first + 1, m_searchOrder.begin() + EndOfZone(stage));
        }
    }
}

void StageScheduler::RetryWaitingPlayers() {
    // One success can make another possible, for instance by freeing a group's place in a zone, so
    // the search goes on until a whole pass changes nothing.
    while (AdmitNext()) {
    }
}

void StageScheduler::CheckLeaveStage() {
    const CVarName leaveStage(strLeaveStage);
    for (CPlayer& player : m_run.Players()) {
        m_run.OpenSubject(player);
        if (m_run.IsTrue(leaveStage)) {
            // Cleared before the subject moves, so that one request is obeyed once and does not
            // also end the next stage. It is cleared too for a subject who is in no stage.
            m_run.database.SetValue(leaveStage, m_run.Background().MakeBoolean(false));
            LeaveStage(player);
        }
    }
    if (m_run.Number(strGlobals, strAuctionStop, 0) > 0) {
        for (CPlayer& player : m_run.Players()) {
            if (const QIVStage* stage = m_run.ActiveStageOf(player); stage && stage->TimeoutAlways()) {
                LeaveStage(player);
            }
        }
    }
    // Comes after both loops, so that the search sees the room as it is once everybody who had to
    // leave has left.
    RetryWaitingPlayers();
}

void StageScheduler::LeaveStage(CPlayer& player) {
    // Without this check, a second call would push a subject who already waits one state further.
    if (m_run.ActiveStageOf(player)) {
        m_entry.GoTo(player, player.GetState() + 1);
    }
}

const QIVStage* StageScheduler::OpenStageAhead(const CPlayer& player) const {
    const bool waitsThere = m_openStage && player.GetState() == WaitingStateBefore(*m_openStage);
    return waitsThere ? &m_run.Stage(*m_openStage) : nullptr;
}

bool StageScheduler::WaitsForAll(int stage) const {
    return stage == 0 || m_run.Stage(stage).startWaitForAll;
}

bool StageScheduler::BeginsZone(int stage) const {
    const QIVStage& rules = m_run.Stage(stage);
    // The first stage has no predecessor to continue, so there the continuation mark does not
    // count and a single-entry stage begins a zone anyway.
    return rules.singleEntry && (stage == 0 || !rules.singleEntryContinuation);
}

// The first stage beyond the zone that begins with this one.
int StageScheduler::EndOfZone(int stage) const {
    // Steps before it tests, because the beginning stage belongs to the zone without carrying the
    // continuation mark itself. If stage 1 begins a zone and only stage 2 continues it, the result
    // is 3; a zone that reaches the last stage ends at StageCount().
    do {
        ++stage;
    } while (stage < m_run.StageCount() && m_run.Stage(stage).singleEntryContinuation);
    return stage;
}

bool StageScheduler::AdmitNext() {
    std::map<int, Players> waitingIn;
    for (CPlayer& player : m_run.Players()) {
        if (!IsActiveStageState(player.GetState())) {
            // The lists keep the order of Players(), which decides who comes first when several
            // subjects are eligible.
            waitingIn[player.GetState()].push_back(&player);
        }
    }
    // Stops at the first stage where something happened, since waitingIn is out of date from then
    // on.
    return std::ranges::any_of(m_searchOrder, [&](int stage) {
        const auto waiting = waitingIn.find(WaitingStateBefore(stage));
        return waiting != waitingIn.end() && AdmitTo(stage, waiting->second);
    });
}

// Whether anything has happened.
bool StageScheduler::AdmitTo(int stage, const Players& waiting) {
    // Applies until the stage has opened. For a zone the next pass finds m_openStage equal to the
    // stage and falls through to the single admissions below.
    if (WaitsForAll(stage) && m_openStage != stage) {
        const bool allThere = std::ssize(waiting) == m_run.SubjectCount();
        if (allThere) {
            Open(stage);
        }
        return allThere;
    }
    CPlayer* entrant = BeginsZone(stage) ? FindEntrantToZone(stage, waiting) : FindEntrant(stage, waiting);
    if (entrant) {
        m_entry.EnterStageForPlayer(stage, *entrant);
    }
    return entrant != nullptr;
}

void StageScheduler::Open(int stage) {
    m_openStage = stage;
    // A zone gets its tables here but no subjects yet: AdmitTo picks these singly, by group.
    if (BeginsZone(stage)) {
        m_tables.SendDatabaseForStage(stage);
    } else {
        m_entry.EnterStageForAll(stage);
    }
}

CPlayer* StageScheduler::FindEntrant(int stage, const Players& waiting) const {
    const auto found = std::ranges::find_if(
        waiting, [&](const CPlayer* player) { return MeetsStartCondition(stage, *player); });
    return found != waiting.end() ? *found : nullptr;
}

// From the lowest group that has a free place and an eligible member.
CPlayer* StageScheduler::FindEntrantToZone(int stage, const Players& waiting) const {
    const int zoneEnd = EndOfZone(stage);
    std::set<double> groupsInZone;
    for (const CPlayer& player : m_run.Players()) {
        const int current = StageIndexOf(player.GetState());
        // The whole zone counts, not just its first stage: in a zone of stages 1 and 2, a subject
        // of group 5 who is active in stage 2 keeps the rest of group 5 out of stage 1.
        if (IsActiveStageState(player.GetState()) && current >= stage && current < zoneEnd) {
            groupsInZone.insert(GroupOf(player));
        }
    }

    std::map<double, Players> candidates;
    for (CPlayer* player : waiting) {
        if (const double group = GroupOf(*player); !groupsInZone.contains(group)) {
            candidates[group].push_back(player);
        }
    }
    // The map runs through the groups in ascending order, and conditions are evaluated only until
    // a group yields somebody.
    for (auto& [group, members] : candidates) {
        std::erase_if(members, [&](const CPlayer* player) { return !MeetsStartCondition(stage, *player); });
        if (!members.empty()) {
            return PickPlayerForStage(members);
        }
    }
    return nullptr;
}

// The first with the smallest "Priority" if the treatment has that variable, else any.
CPlayer* StageScheduler::PickPlayerForStage(const Players& eligible) const {
    const CVarName priority(strPriority);
    m_run.OpenSubject(*eligible.front());
    if (!m_run.database.PeekCell(priority)) {
        // The argument is the highest valid index, so the list must not be empty.
        return eligible[RandomInteger(static_cast<int>(eligible.size()) - 1)];
    }
    // Priorities 3, NaN, 1, 1 give the third subject: NaN ranks last, and the earlier of two
    // equals wins.
    return *std::ranges::min_element(eligible, {}, [&](const CPlayer* player) {
        m_run.OpenSubject(*player);
        return Ordered(m_run.database.GetNumber(priority));
    });
}

bool StageScheduler::MeetsStartCondition(int stage, const CPlayer& player) const {
    const ConditionText& text = m_run.Stage(stage).startCondition;
    // A stage without a condition, or whose text has no tree, is open to everyone.
    const CCalcBoolExpression* condition = text.IsEmpty() ? nullptr : text.Tree();
    if (!condition) {
        return true;
    }
    m_run.OpenSubject(player);
    return condition->Evaluate(m_run.database);
}

// The variable and not the parameter table, since programs may regroup the subjects.
double StageScheduler::GroupOf(const CPlayer& player) const {
    return Ordered(m_run.Number(strSubjects, strGroup, player.GetIndex()));
}

}  // namespace murvel
