// The keys that break a stuck program, pressed on an X server of its own. With the end-to-end tests, because
// it needs Xvfb and xdotool; the rig names the one that is missing.
#include <exception>
#include <future>
#include <memory>
#include <thread>

#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include "foundation/app/system.h"
#include "foundation/scope_guard.h"
#include "platform/real_world.h"
#include "tests/e2e/rig/virtual_display.h"

namespace murvel::test {
namespace {

constexpr int kPatience = 60'000;

// Never returns to the event loop, just as a treatment's endless loop, while another thread presses the keys.
// That thread's failure, such as a missing xdotool, ends the wait.
bool SpinUntilBroken(LoopBreak& loopBreak, std::future<void>& pressing) {
    const QDeadlineTimer deadline(kPatience);
    while (!loopBreak.IsPending() && !deadline.hasExpired()) {
        if (pressing.valid() && pressing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            pressing.get();
        }
        std::this_thread::yield();
    }
    return loopBreak.IsPending();
}

TEST(LoopBreakKeys, ReachAStuckProgramUnderX11) {
    VirtualDisplay display({64, 64});
    const ScopeGuard restoreDisplay([former = qgetenv("DISPLAY")] { qputenv("DISPLAY", former); });
    qputenv("DISPLAY", display.Name().toUtf8());

    RealWorld world(Program::Sorvane);
    LoopBreak& loopBreak = world.Outside().loopBreak;
    for (const QStringList& keys : {QStringList{"ctrl+alt+Pause"}, {"Num_Lock", "ctrl+alt+Pause"}}) {
        // A thread of Qt's, since the rig's processes need its event loop.
        std::promise<void> pressed;
        std::future<void> pressing = pressed.get_future();
        const std::unique_ptr<QThread> presser(QThread::create([&display, &keys, &pressed] {
            try {
                for (const QString& key : keys) {
                    display.PressKey(key);
                }
                pressed.set_value();
            } catch (...) {
                pressed.set_exception(std::current_exception());
            }
        }));
        presser->start();
        const ScopeGuard joinPresser([&presser] { presser->wait(); });
        EXPECT_TRUE(SpinUntilBroken(loopBreak, pressing));
        if (pressing.valid()) {
            pressing.get();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !loopBreak.IsPending(); }, kPatience));
    }
}

}  // namespace
}  // namespace murvel::test
