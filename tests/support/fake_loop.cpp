/*
 * Plays both the clock and the event loop. Posted calls wait in a queue behind a mutex, so other
 * threads may add to it, while the timers lie unguarded in a map sorted by due time and then by
 * id. RunPending works off the current instant, Advance moves the clock from one due time to the
 * next and calls RunPending at each stop, and RunUntil repeats RunPending in real time until a
 * condition holds.
 */
#include "tests/support/fake_loop.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace murvel::test {

namespace chrono = std::chrono;

void FakeLoop::RunPending() {
    RunPostedCalls();
    for (int round = 0; round < kMaxRoundsPerInstant; ++round) {
        // Timers started during a round get a higher id and so sort behind this key if due now,
        // which leaves them to the next round. With the clock at 1000000 and 3 as the last id, a
        // new timer without delay becomes (1000000, 4) and waits.
        const DueTimeAndId lastOfRound(m_now, m_lastTimerId);
        const auto hasDueTimer = [&] { return !m_timers.empty() && m_timers.begin()->first <= lastOfRound; };
        if (!hasDueTimer()) {
            return;
        }
        while (hasDueTimer()) {
            // The timer leaves the map before its call runs, so the call can start and cancel
            // timers without touching the entry being run.
            m_timers.extract(m_timers.begin()).mapped()();
            RunPostedCalls();
        }
    }
}

void FakeLoop::Advance(Milliseconds duration) {
    const Milliseconds end = m_now + duration;
    RunPending();
    while (m_now < end) {
        // Timers that RunPending put off are still due at m_now. Searching from m_now + 1 passes
        // them by, or the clock would not move; they run at the next stop.
        const auto next = m_timers.lower_bound({m_now + 1, 0});
        m_now = next != m_timers.end() ? std::min(next->first.first, end) : end;
        RunPending();
    }
}

bool FakeLoop::RunUntil(const std::function<bool()>& condition, chrono::milliseconds patience) {
    // The condition may also come true without a posted call.
    constexpr chrono::milliseconds kPollInterval(1);
    const auto deadline = chrono::steady_clock::now() + patience;
    for (RunPending(); !condition(); RunPending()) {
        if (chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::unique_lock lock(m_mutex);
        m_posted.wait_for(lock, kPollInterval, [this] { return !m_calls.empty(); });
    }
    return true;
}

void FakeLoop::RunPostedCalls() {
    constexpr chrono::seconds kPatience(60);
    for (;;) {
        std::unique_lock lock(m_mutex);
        if (m_calls.empty()) {
            lock.unlock();
            // Asked without the lock, since the callback may itself use PostedCount, which takes
            // the same mutex.
            if (!m_underWay || !m_underWay()) {
                return;
            }
            lock.lock();
            if (!m_posted.wait_for(lock, kPatience, [this] { return !m_calls.empty(); })) {
                return;
            }
        }
        // The call is taken out and the mutex released before it runs, so that it can post further
        // calls.
        const Call call = std::move(m_calls.front());
        m_calls.pop_front();
        lock.unlock();
        call();
    }
}

void FakeLoop::SetLocalTime(const CalendarTime& time) {
    m_calendarBase = time;
    m_calendarBaseAt = m_now;
}

Milliseconds FakeLoop::CalendarMilliseconds() const {
    const CalendarTime& base = m_calendarBase;
    const chrono::sys_days day = chrono::year(base.year) / base.month / base.day;
    const auto time = day + chrono::hours(base.hour) + chrono::minutes(base.minute) +
                      chrono::seconds(base.second) + chrono::milliseconds(base.millisecond);
    return time.time_since_epoch().count() + m_now - m_calendarBaseAt;
}

CalendarTime FakeLoop::LocalTime() const {
    if (!m_calendarBase.IsValid()) {
        return {};
    }
    const chrono::sys_time<chrono::milliseconds> time{chrono::milliseconds(CalendarMilliseconds())};
    // Rounding down keeps the time of day from going negative for dates before 1970.
    const auto midnight = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss ofDay(time - midnight);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(ofDay.hours().count()),
            static_cast<int>(ofDay.minutes().count()),
            static_cast<int>(ofDay.seconds().count()),
            static_cast<int>(ofDay.subseconds().count())};
}

std::int64_t FakeLoop::SecondsSince1970() const {
    return CalendarMilliseconds() / kMillisecondsPerSecond;
}

std::size_t FakeLoop::PostedCount() {
    const std::scoped_lock lock(m_mutex);
    return m_calls.size();
}

void FakeLoop::Post(Call call) {
    const std::scoped_lock lock(m_mutex);
    m_calls.push_back(std::move(call));
    m_posted.notify_one();
}

EventLoop::TimerId FakeLoop::StartTimer(Milliseconds delay, Call call) {
    // The cap keeps the sum with m_now from overflowing. A negative delay counts as zero.
    const Milliseconds longestDelay = std::numeric_limits<Milliseconds>::max() - m_now;
    const Milliseconds due = m_now + std::clamp<Milliseconds>(delay, 0, longestDelay);
    m_timers.emplace(DueTimeAndId(due, ++m_lastTimerId), std::move(call));
    return m_lastTimerId;
}

void FakeLoop::CancelTimer(TimerId id) {
    std::erase_if(m_timers, [id](const auto& timer) { return timer.first.second == id; });
}

}  // namespace murvel::test
