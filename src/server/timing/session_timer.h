// The session's one timer, armed for the earlier of the next delayed program and the next second of a
// subject's clock. When it fires it posts an event, so its work takes its turn with the clients' messages.
#pragma once

#include <functional>
#include <map>

#include "calc/context/later_scheduler.h"
#include "foundation/app/timer.h"
#include "server/timing/subject_clocks.h"

namespace murvel {

class Session;

// It is the scheduler of the session's database.
class SessionTimer : public LaterScheduler {
public:
    SessionTimer(QIVApp& app, Session& session);

    SubjectClocks& Clocks() { return m_clocks; }

    Milliseconds Now() const override;

    // Programs that are due at the same time run in the order of scheduling, one for each timer event. One
    // that falls due while no treatment is under way is dropped.
    void ScheduleLater(LaterProgram program) override;

    // Drops every delayed program and stops every clock.
    void StopTimers();

    // Runs the action in the place of an event, once the event loop has had a turn. One waits at a time.
    void PerformAfterTurn(std::function<void()> action);

    void OnTreatTimer();

private:
    void RunDueProgram();
    void ArmTimer();
    void WakeAt(Milliseconds time);

    QIVApp& m_app;
    Session& m_session;
    SubjectClocks m_clocks;
    std::multimap<Milliseconds, LaterProgram> m_laterQueue;
    Timer m_timer;
    Milliseconds m_armedFor = 0;
    Timer m_turn;
};

}  // namespace murvel
