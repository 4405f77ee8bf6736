// The keys that break a stuck program, pressed on an X server of its own. With the end-to-end tests, because
// it needs Xvfb and xdotool.
#include <thread>

#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include "foundation/app/system.h"
#include "foundation/scope_guard.h"
#include "platform/real_world.h"

namespace murvel::test {
namespace {

constexpr int kPatience = 60'000;

// Never returns to the event loop, just as a treatment's endless loop.
bool SpinUntilBroken(LoopBreak& loopBreak) {
    const QDeadlineTimer deadline(kPatience);
    while (!loopBreak.IsPending() && !deadline.hasExpired()) {
        std::this_thread::yield();
    }
    return loopBreak.IsPending();
}

TEST(LoopBreakKeys, ReachAStuckProgramUnderX11) {
    QProcess server;
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
    const QByteArray formerDisplay = qgetenv("DISPLAY");
    const ScopeGuard cleanUp([&] {
        qputenv("DISPLAY", formerDisplay);
        server.terminate();
        server.waitForFinished();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine(); }, kPatience));
    qputenv("DISPLAY", ":" + server.readLine().trimmed());

    RealWorld world(Program::Sorvane);
    LoopBreak& loopBreak = world.Outside().loopBreak;
    for (const QStringList& keys :
         {QStringList{"key", "ctrl+alt+Pause"}, {"key", "Num_Lock", "ctrl+alt+Pause"}}) {
        ASSERT_EQ(QProcess::execute("xdotool", keys), 0);
        EXPECT_TRUE(SpinUntilBroken(loopBreak));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !loopBreak.IsPending(); }, kPatience));
    }
}

}  // namespace
}  // namespace murvel::test
