/*
 * Drives the delayed programs and the subjects' clocks from one timer. WakeAt keeps the timer
 * armed for the earliest moment asked for, and its firing merely posts an event. The work is in
 * OnTreatTimer: at most one due program, then one clock tick, then arming for whatever comes next.
 * A repeating program returns to the queue through ScheduleLater, and m_turn is a separate timer
 * for single actions.
 */
#include "server/timing/session_timer.h"

#include <cmath>
#include <memory>
#include <utility>

#include "calc/language/due_time.h"
#include "foundation/app/app.h"
#include "foundation/scope_guard.h"
#include "messaging/events/server_events.h"
#include "server/session.h"

namespace murvel {
namespace {

// The seconds until a repeating program runs again: one interval, and one more for each that it has missed.
double RepeatDelay(double interval, Milliseconds lateness) {
    const double intervalMilliseconds = interval * kMillisecondsPerSecond;
    // An interval under a millisecond would make the quotient huge, or divide by zero, so the
    // program is due again at once.
    if (intervalMilliseconds < 1) {
        return 0;
    }
    // With an interval of 2 seconds, 5000 ms late gives floor(2.5) + 1 = 3 intervals, so 6
    // seconds.
    return (std::floor(static_cast<double>(lateness) / intervalMilliseconds) + 1) * interval;
}

}  // namespace

SessionTimer::SessionTimer(QIVApp& app, Session& session)
    : m_app(app),
      m_session(session),
      m_clocks(session, app.World().clock, [this](Milliseconds time) { WakeAt(time); }),
      m_timer(app),
      m_turn(app) {}

Milliseconds SessionTimer::Now() const {
    return m_app.Now();
}

void SessionTimer::ScheduleLater(LaterProgram program) {
    const Milliseconds due = program.dueTime;
    // A multimap puts an equal key behind those already there, which keeps the order of
    // scheduling.
    m_laterQueue.emplace(due, std::move(program));
    WakeAt(due);
}

// An event that was posted before finds an empty queue and no clock, and so does nothing. An
// action waiting in m_turn is kept.
void SessionTimer::StopTimers() {
    m_laterQueue.clear();
    m_clocks.StopAllSubjectClocks();
    m_timer.Stop();
}

void SessionTimer::PerformAfterTurn(std::function<void()> action) {
    m_turn.Start(0, [this, action = std::move(action)] { m_session.Events().Perform(action); });
}

void SessionTimer::OnTreatTimer() {
    // Arms after the work, when the repeated program and the clocks' next seconds are known.
    const ScopeGuard goOn([this] { ArmTimer(); });
    RunDueProgram();
    m_clocks.ClockTick();
}

void SessionTimer::RunDueProgram() {
    const Milliseconds now = m_app.Now();
    if (m_laterQueue.empty() || m_laterQueue.begin()->first > now) {
        return;
    }
    // Taken out before it runs, because the program may itself change the queue.
    LaterProgram program = std::move(m_laterQueue.extract(m_laterQueue.begin()).mapped());
    const std::shared_ptr<CGame> game = m_session.Runs().GetGameUnderWay();
    if (!game) {
        return;
    }
    // A negative interval means that the program does not repeat.
    if (const double interval = game->RunLaterEvent(program); interval >= 0) {
        // The new delay counts from the end of the run, but lateness was measured before it, so a
        // slow program is not charged for its own running time.
        program.dueTime = DueTimeAfter(m_app.Now(), RepeatDelay(interval, now - program.dueTime));
        ScheduleLater(std::move(program));
    }
}

void SessionTimer::ArmTimer() {
    if (const std::optional<Milliseconds> tick = m_clocks.NextTick()) {
        WakeAt(*tick);
    }
    if (!m_laterQueue.empty()) {
        WakeAt(m_laterQueue.begin()->first);
    }
}

// Even what is due already waits for the event loop, so that a program that repeats at once lets the
// clients' messages through.
void SessionTimer::WakeAt(Milliseconds time) {
    // Armed for 500, a call with 800 changes nothing, while one with 300 starts the timer anew.
    if (m_timer.IsActive() && m_armedFor <= time) {
        return;
    }
    m_armedFor = time;
    m_timer.Start(time - m_app.Now(),
                  [this] { m_session.Events().PostEvent(std::make_unique<CGEMMTreatTimer>()); });
}

}  // namespace murvel
