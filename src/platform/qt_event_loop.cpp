#include "platform/qt_event_loop.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include <QDateTime>
#include <QThread>
#include <QTimerEvent>

namespace murvel {

Milliseconds SystemClock::Now() const {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

CalendarTime SystemClock::LocalTime() const {
    const QDateTime now = QDateTime::currentDateTime();
    if (!now.isValid()) {
        return {};
    }
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
}

std::int64_t SystemClock::SecondsSince1970() const {
    return QDateTime::currentSecsSinceEpoch();
}

void QtEventLoop::Post(Call call) {
    QMetaObject::invokeMethod(static_cast<QObject*>(this), std::move(call), Qt::QueuedConnection);
}

bool QtEventLoop::IsGuiThread() const {
    return QThread::currentThread() == thread();
}

EventLoop::TimerId QtEventLoop::StartTimer(Milliseconds delay, Call call) {
    PendingTimer& timer = m_timers[++m_lastTimerId];
    timer.remaining = std::max<Milliseconds>(delay, 0);
    timer.call = std::move(call);
    Arm(timer);
    return m_lastTimerId;
}

void QtEventLoop::CancelTimer(TimerId id) {
    if (const auto cancelled = m_timers.extract(id)) {
        killTimer(cancelled.mapped().qtTimerId);
    }
}

void QtEventLoop::Arm(PendingTimer& timer) {
    const Milliseconds stretch = std::min<Milliseconds>(timer.remaining, std::numeric_limits<int>::max());
    timer.remaining -= stretch;
    timer.qtTimerId = startTimer(static_cast<int>(stretch), Qt::PreciseTimer);
}

void QtEventLoop::timerEvent(QTimerEvent* event) {
    const auto found = std::ranges::find(m_timers, event->timerId(),
                                         [](const auto& entry) { return entry.second.qtTimerId; });
    if (found == m_timers.end()) {
        return;
    }
    killTimer(event->timerId());
    if (found->second.remaining > 0) {
        Arm(found->second);
    } else {
        m_timers.extract(found).mapped().call();
    }
}

}  // namespace murvel
