// The keys that break a treatment's loops: Ctrl+Alt+F5, and because Linux desktops keep that for themselves,
// there also Ctrl+Alt+Pause (under X11) and the signal SIGUSR1.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "foundation/app/outside_world.h"

namespace murvel {

// Listens on a thread of its own, so it works while the GUI thread is stuck. One at a time in a process.
class HotKeyListener {
public:
    // `onPress` runs on that thread.
    explicit HotKeyListener(std::function<void()> onPress);
    ~HotKeyListener();

private:
    class Native;
    std::unique_ptr<Native> m_native;
};

// Stays pending from a key press until the event loop runs again.
class HotKeyLoopBreak : public LoopBreak {
public:
    explicit HotKeyLoopBreak(EventLoop& loop) : m_loop(loop) {}

    // Takes the keys from all other programs. Until then nothing is ever pending.
    void Listen();
    bool IsPending() override { return m_unhandledPresses->load(std::memory_order_relaxed) > 0; }

private:
    EventLoop& m_loop;
    // Shared with the posted calls, which may outlive this object.
    std::shared_ptr<std::atomic<int>> m_unhandledPresses = std::make_shared<std::atomic<int>>(0);
    std::unique_ptr<HotKeyListener> m_listener;
};

}  // namespace murvel
