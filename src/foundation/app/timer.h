// Calls that the event loop makes later, and that cannot outlive their owner. Each runs in an AppScope of its
// application. Both classes are created and destroyed on the GUI thread, which a call itself may do.
#pragma once

#include <memory>

#include "foundation/app/outside_world.h"

namespace murvel {

class QIVApp;

// A single-shot timer. To repeat, start it again from its call.
class Timer {
public:
    explicit Timer(QIVApp& app) : m_app(app) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { Stop(); }

    // Replaces what was pending. A delay of 0 or less fires at once, but through the loop.
    void Start(Milliseconds delay, EventLoop::Call call);
    void Stop();
    bool IsActive() const { return m_id != 0; }

private:
    QIVApp& m_app;
    EventLoop::TimerId m_id = 0;
};

// Posts calls to the GUI thread from any thread. Those still pending when it is destroyed are dropped.
class CallQueue {
public:
    explicit CallQueue(QIVApp& app);
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    void Post(EventLoop::Call call) const;

    // The same guard for an exit call that a ProcessStarter posts to the loop itself.
    ProcessStarter::ExitCall Guard(ProcessStarter::ExitCall call) const;

private:
    // Pending calls hold it weakly.
    std::shared_ptr<QIVApp* const> m_app;
};

}  // namespace murvel
