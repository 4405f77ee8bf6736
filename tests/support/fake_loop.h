// A clock that stands still and an event loop that runs only when the test says so. The thread that creates
// it is the GUI thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "foundation/app/outside_world.h"

namespace murvel::test {

class FakeLoop : public Clock, public EventLoop {
public:
    static constexpr Milliseconds kStart = 1'000'000;
    static constexpr CalendarTime kStartTime = {.year = 2014, .month = 3, .day = 7, .hour = 9, .minute = 5};

    // Timers that keep restarting without delay are put off after so many rounds, so that the test keeps
    // control.
    static constexpr int kMaxRoundsPerInstant = 1000;

    // Runs posted calls and due timers until none is left.
    void RunPending();
    // Lets time pass. Each timer fires at its own time, with the posted calls run in between.
    void Advance(Milliseconds duration);
    // Runs what is pending, waiting in real time for other threads to post, until the condition holds. The
    // clock stands still meanwhile. False when patience runs out.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds patience = std::chrono::seconds(60));

    // The calendar moves on from there with the clock. An invalid time stays invalid.
    void SetLocalTime(const CalendarTime& time);
    int TimerCount() const { return static_cast<int>(m_timers.size()); }
    // What other threads have posted and the loop has not run yet. Any thread may ask.
    std::size_t PostedCount();
    // While this says that another thread is still to post, running what is pending waits for that in real
    // time, as a real loop would wait for it. Empty waits for nothing.
    void WaitAlsoWhile(std::function<bool()> underWay) { m_underWay = std::move(underWay); }

    Milliseconds Now() const override { return m_now; }
    CalendarTime LocalTime() const override;
    std::int64_t SecondsSince1970() const override;

    void Post(Call call) override;
    bool IsGuiThread() const override { return std::this_thread::get_id() == m_guiThread; }
    TimerId StartTimer(Milliseconds delay, Call call) override;
    void CancelTimer(TimerId id) override;

private:
    using DueTimeAndId = std::pair<Milliseconds, TimerId>;

    void RunPostedCalls();
    Milliseconds CalendarMilliseconds() const;

    const std::thread::id m_guiThread = std::this_thread::get_id();
    std::atomic<Milliseconds> m_now = kStart;
    CalendarTime m_calendarBase = kStartTime;
    Milliseconds m_calendarBaseAt = kStart;
    std::map<DueTimeAndId, Call> m_timers;
    TimerId m_lastTimerId = 0;

    std::function<bool()> m_underWay;

    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Call> m_calls;
};

}  // namespace murvel::test
