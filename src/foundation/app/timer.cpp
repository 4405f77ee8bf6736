/*
 * Wraps calls for the event loop so that they do nothing once their owner is gone: a timer cancels
 * its pending call, while a queue lets its calls come and find the owner expired.
 */
#include "foundation/app/timer.h"

#include <algorithm>
#include <utility>

#include "foundation/app/app.h"

namespace murvel {

void Timer::Start(Milliseconds delay, EventLoop::Call call) {
    Stop();
    m_id =
        m_app.World().eventLoop.StartTimer(std::max<Milliseconds>(delay, 0), [this, call = std::move(call)] {
            // Cleared before the call, which may start this timer again or destroy it; clearing
            // afterwards would lose the new id or touch a dead timer.
            m_id = 0;
            const AppScope scope(m_app);
            call();
        });
}

void Timer::Stop() {
    if (IsActive()) {
        m_app.World().eventLoop.CancelTimer(std::exchange(m_id, 0));
    }
}

CallQueue::CallQueue(QIVApp& app) : m_app(std::make_shared<QIVApp* const>(&app)) {}

void CallQueue::Post(EventLoop::Call call) const {
    QIVApp& app = **m_app;
    app.World().eventLoop.Post([&app, owner = std::weak_ptr(m_app), call = std::move(call)] {
        // Checked when the call runs, on the thread that destroys the queue, so the owner cannot
        // vanish between check and call.
        if (!owner.expired()) {
            const AppScope scope(app);
            call();
        }
    });
}

ProcessStarter::ExitCall CallQueue::Guard(ProcessStarter::ExitCall call) const {
    QIVApp& app = **m_app;
    return [&app, owner = std::weak_ptr(m_app), call = std::move(call)](int exitCode) {
        if (!owner.expired()) {
            const AppScope scope(app);
            call(exitCode);
        }
    };
}

}  // namespace murvel
