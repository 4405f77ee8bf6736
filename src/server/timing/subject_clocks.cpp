/*
 * Counts down whole seconds for the subjects, in slots indexed by subject. Start fills or empties
 * a slot and asks through m_wakeAt to be called when its first second is over. ClockTick then
 * moves each due slot on by a second, and CountSecond sends the number and posts the change of
 * state once the time is up. NextTick tells the caller when to come back, so nothing here waits by
 * itself.
 */
#include "server/timing/subject_clocks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/text/standard_names.h"
#include "messaging/events/server_events.h"
#include "messaging/events/session_events.h"
#include "server/session.h"

namespace murvel {
namespace {

// Below this a client asks its subject to decide.
constexpr int kOverdueSeconds = -2;

}  // namespace

SubjectClocks::SubjectClocks(Session& session, const Clock& clock, std::function<void(Milliseconds)> wakeAt)
    : m_session(session), m_clock(clock), m_wakeAt(std::move(wakeAt)) {}

void SubjectClocks::StartClock(const CPlayer& player, const Countdown& countdown) {
    Start(player, countdown, m_clock.Now());
}

void SubjectClocks::StartClocksForAll(const Countdown& countdown) {
    // Read once, so that all the clocks share the same beat.
    const Milliseconds now = m_clock.Now();
    for (const CPlayer& player : m_session.Clients().Players()) {
        Start(player, countdown, now);
    }
}

void SubjectClocks::Start(const CPlayer& player, const Countdown& countdown, Milliseconds now) {
    // The slots are made on the first start. Clocks that run already keep their values when the
    // room grows.
    m_clocks.resize(m_session.Clients().Players().size());
    std::optional<CPlayersTimeInfo>& clock = m_clocks[player.GetIndex()];
    if (countdown.seconds < 0) {
        clock.reset();
    } else {
        clock = {countdown, now + kMillisecondsPerSecond};
        m_wakeAt(clock->nextTick);
    }
    m_session.Windows().NoteClientsChanged();
}

void SubjectClocks::StopAllSubjectClocks() {
    std::ranges::fill(m_clocks, std::nullopt);
    m_session.Windows().NoteClientsChanged();
}

// The slot holds the next number to send: once 10 has gone out it holds 9, and the text is "10".
// The sum is made in 64 bits because the largest int plus 1 would overflow.
std::string SubjectClocks::GetClockText(const CPlayer& player) const {
    const auto index = static_cast<std::size_t>(player.GetIndex());
    if (index >= m_clocks.size() || !m_clocks[index]) {
        return strMissingCell;
    }
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked above
    return std::to_string(std::int64_t{m_clocks[index]->countdown.seconds} + 1);
}

std::optional<Milliseconds> SubjectClocks::NextTick() const {
    std::optional<Milliseconds> next;
    for (const auto& clock : m_clocks) {
        if (clock && (!next || clock->nextTick < *next)) {
            next = clock->nextTick;
        }
    }
    return next;
}

void SubjectClocks::ClockTick() {
    const Milliseconds now = m_clock.Now();
    for (std::size_t index = 0; index < m_clocks.size(); ++index) {
        std::optional<CPlayersTimeInfo>& clock = m_clocks[index];
        if (!clock || clock->nextTick > now) {
            continue;
        }
        // Adding to the old time keeps the beat when a tick is late: due at 5000 and handled at
        // 5030, the next is still 6000. A clock several seconds behind catches up by one for each
        // call. The beat goes on during a pause too, so the paused seconds are not made up later.
        clock->nextTick += kMillisecondsPerSecond;
        if (!m_paused) {
            CountSecond(m_session.Clients().Players()[index], clock->countdown);
        }
    }
}

void SubjectClocks::CountSecond(CPlayer& player, Countdown& countdown) {
    const int seconds = countdown.seconds--;
    // The number sent is the one before the decrement. The overdue flag is first set with -3.
    m_session.Events().SendToPlayer(player, CGEMSTime(seconds, seconds < kOverdueSeconds));
    m_session.Windows().NoteClientsChanged();
    // While the auction is held the timeout state stays in place, so the first second counted
    // after the hold still triggers it.
    if (seconds >= 0 || (countdown.respectsAuctionNoStop && IsAuctionHeld())) {
        return;
    }
    // A timeout for a subject who is there already would move nobody, yet it would replace the pending news
    // of the subject's arrival, and the room would wait for ever.
    const int timeoutState = std::exchange(countdown.timeoutState, SubjectState::NOSTATE);
    // The exchange has left NOSTATE in the countdown, so the change is posted once although the
    // clock counts on below zero.
    if (player.GetState() < timeoutState) {
        m_session.Events().PostEvent(
            std::make_unique<CGEMMAutoChangeState>(player.GetIndex(), SubjectState::NOSTATE, timeoutState));
    }
}

bool SubjectClocks::IsAuctionHeld() const {
    // A missing table or an empty cell counts as no hold. The value is read from the first record.
    const CVarTable* globals = m_session.Database().FindTable(strGlobals);
    const std::optional<CValue> held = globals ? globals->GetCell(strAuctionNoStop, 0) : std::nullopt;
    return held && held->GetNumber() > 0;
}

}  // namespace murvel
