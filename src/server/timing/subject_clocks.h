// One countdown for each subject. A clock of T seconds sends T, T - 1, ... to its client, one number a
// second, beginning a second after its start. With -1 the time is up; it counts on until it is stopped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/app/outside_world.h"
#include "model/subject_state.h"

namespace murvel {

class CPlayer;
class Session;

struct Countdown {
    // A negative number stops the clock.
    int seconds = -1;
    // Where the subject goes when the time is up, unless it has got that far already. NOSTATE moves nobody.
    int timeoutState = SubjectState::NOSTATE;
    // The time is not up while "AuctionNoStop" in "globals" is above 0.
    bool respectsAuctionNoStop = false;
};

class SubjectClocks {
public:
    // `wakeAt` is told when a started clock's first second will be over.
    SubjectClocks(Session& session, const Clock& clock, std::function<void(Milliseconds)> wakeAt);

    // The other subjects' seconds keep their own beat.
    void StartClock(const CPlayer& player, const Countdown& countdown);
    void StartClocksForAll(const Countdown& countdown);
    void StopAllSubjectClocks();

    // The experimenter's "Stop Clock" and "Restart Clock": seconds that pass in between are not counted.
    void StopClock() { m_paused = true; }
    void RestartClock() { m_paused = false; }
    bool IsPaused() const { return m_paused; }

    // For the clients' table: "-", or the number that the subject sees.
    std::string GetClockText(const CPlayer& player) const;

    // For the timer
    std::optional<Milliseconds> NextTick() const;
    // Counts one second on each clock that is due.
    void ClockTick();

private:
    struct CPlayersTimeInfo {
        Countdown countdown;
        Milliseconds nextTick = 0;
    };

    void Start(const CPlayer& player, const Countdown& countdown, Milliseconds now);
    void CountSecond(CPlayer& player, Countdown& countdown);
    bool IsAuctionHeld() const;

    Session& m_session;
    const Clock& m_clock;
    std::function<void(Milliseconds)> m_wakeAt;
    // By subject; nothing for a clock that does not run.
    std::vector<std::optional<CPlayersTimeInfo>> m_clocks;
    bool m_paused = false;
};

}  // namespace murvel
