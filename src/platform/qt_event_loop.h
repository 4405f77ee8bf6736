// The real clock, and Qt's event loop.
#pragma once

#include <map>

#include <QObject>

#include "foundation/app/outside_world.h"

namespace murvel {

class SystemClock : public Clock {
public:
    Milliseconds Now() const override;
    CalendarTime LocalTime() const override;
    std::int64_t SecondsSince1970() const override;
};

// The thread that creates it is the GUI thread. What is pending when it is destroyed is dropped.
class QtEventLoop : public EventLoop, private QObject {
public:
    void Post(Call call) override;
    bool IsGuiThread() const override;
    TimerId StartTimer(Milliseconds delay, Call call) override;
    void CancelTimer(TimerId id) override;

private:
    struct PendingTimer {
        int qtTimerId = 0;
        // What is left of the delay when the Qt timer, which takes only 32 bits, has run out.
        Milliseconds remaining = 0;
        Call call;
    };

    void Arm(PendingTimer& timer);
    void timerEvent(QTimerEvent* event) override;

    std::map<TimerId, PendingTimer> m_timers;
    TimerId m_lastTimerId = 0;
};

}  // namespace murvel
