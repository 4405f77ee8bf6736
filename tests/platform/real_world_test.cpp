/*
 * Exercises the real event loop, timers, processes and signals behind the interfaces that the
 * application uses. Results come back through the GUI thread's event loop, so a test starts
 * something and then runs the loop with qWaitFor until the result is there. Callbacks note their
 * results in local variables, which the test checks afterwards. Where a thread matters, the
 * callback also records whether it ran on the GUI thread.
 */
#include "platform/real_world.h"

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>

#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"
#include "foundation/app/system.h"
#include "foundation/scope_guard.h"
#include "platform/termination.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

// In milliseconds. It is a limit and not a delay, as a wait ends once its condition holds.
constexpr int kPatience = 60'000;

// The order of the members matters: the application is built on the world, and the scope makes
// that application the current one. They are destroyed in reverse.
class RealOutside : public testing::Test {
protected:
    RealWorld world{Program::Mirrel};
    QIVApp app{world.Outside()};
    AppScope appScope{app};
};

// Never returns to the event loop, just as a treatment's endless loop.
bool SpinUntilBroken(LoopBreak& loopBreak) {
    const QDeadlineTimer deadline(kPatience);
    while (!loopBreak.IsPending() && !deadline.hasExpired()) {
        std::this_thread::yield();
    }
    return loopBreak.IsPending();
}

TEST_F(RealOutside, TimersFireOnceAndNeverEarly) {
    Timer cancelled(app);
    Timer inAMonth(app);
    Timer soon(app);
    cancelled.Start(0, [] { ADD_FAILURE(); });
    cancelled.Stop();
    // 2^32 + 1 ms is about 50 days. Cut to 32 bits it would be 1 ms, and the timer would fire
    // during this test.
    inAMonth.Start((Milliseconds{1} << 32) + 1, [] { ADD_FAILURE(); });

    std::vector<Milliseconds> delays;
    const Milliseconds start = app.Now();
    soon.Start(20, [&] {
        delays.push_back(app.Now() - start);
        // Starts the timer again from its own callback, so it is still active when the callback
        // returns and the wait goes on. The second entry is at least 20 + 10 = 30 ms after the
        // start.
        soon.Start(10, [&] { delays.push_back(app.Now() - start); });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !soon.IsActive(); }, kPatience));
    EXPECT_THAT(delays, testing::ElementsAre(testing::Ge(20), testing::Ge(30)));
}

TEST_F(RealOutside, CallsOfOtherThreadsRunInOrderOnTheGuiThread) {
    const CallQueue calls(app);
    std::string order;
    // The thread is joined at once, so all three calls are posted before the first check. The
    // string is still empty then because the loop has not run, and it needs no lock as the calls
    // run on the GUI thread.
    std::jthread([&] {
        EXPECT_FALSE(app.World().eventLoop.IsGuiThread());
        for (const char name : {'a', 'b', 'c'}) {
            calls.Post([&, name] { order += app.World().eventLoop.IsGuiThread() ? name : '!'; });
        }
    }).join();
    EXPECT_EQ(order, "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, kPatience));
    EXPECT_EQ(order, "abc");
}

TEST_F(RealOutside, WithoutAScreenNoDialogWaitsForAnybody) {
    testing::internal::CaptureStderr();
    ShowMessage("Gr\xFCn");
    EXPECT_FALSE(AskQuestion("Again?", "YES", "NO"));
    // The text arrives on stderr as UTF-8, and the question counts as declined.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Grün\nAgain?\n");
}

TEST_F(RealOutside, KnowsItsAddressesAndTheTime) {
    EXPECT_THAT(app.World().network.Addresses(), testing::Contains("127.0.0.1"));
    EXPECT_TRUE(ReadStartTime());
}

TEST_F(RealOutside, AStartedProgramGetsItsWordsAndFolderButNotOurFiles) {
    const TempFolder folder;
    const int inheritable = fcntl(STDERR_FILENO, F_DUPFD, 100);
    const ScopeGuard closeIt([&] { close(inheritable); });
    // Writes to another name and renames it at the end, so that "result" is complete as soon as it
    // exists. printf repeats its format for each argument, which puts each word in its own
    // brackets.
    const auto script = folder.Write("script", "#!/bin/sh\n"
                                               "printf '[%s]' \"$1\" \"$2\" >part\n"
                                               "if [ -e /proc/$$/fd/$3 ]; then echo inherited >>part; fi\n"
                                               "mv part result\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    ASSERT_TRUE(
        StartProcess(fmt::format(R"(./script "a b" $HOME;x {})", inheritable), folder.Path().string()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.Has("result"); }, kPatience));
    EXPECT_EQ(folder.Read("result"), "[a b][$HOME;x]");

    EXPECT_FALSE(StartProcess("no-such-program-anywhere", ""));
    EXPECT_FALSE(StartProcess("true", (folder / "missing").string()));
}

TEST_F(RealOutside, AStartedProgramTellsTheGuiThreadHowItEnded) {
    std::vector<int> exitCodes;
    const auto record = [&](int exitCode) {
        // 1000 marks a call on the wrong thread, since no script here ends with it.
        exitCodes.push_back(app.World().eventLoop.IsGuiThread() ? exitCode : 1000);
    };
    for (const char* script : {"exit 0", "exit 3", "kill -KILL $$"}) {
        const std::size_t count = exitCodes.size();
        ASSERT_TRUE(app.World().processStarter.Start({"sh", "-c", script}, {}, record));
        ASSERT_TRUE(QTest::qWaitFor([&] { return exitCodes.size() > count; }, kPatience));
    }
    // A program killed by a signal has no exit code and is reported as -1.
    EXPECT_THAT(exitCodes, testing::ElementsAre(0, 3, -1));
}

TEST(LoopBreakKeys, TheSignalIsPendingUntilTheLoopRunsAgain) {
    RealWorld world(Program::Sorvane);
    LoopBreak& loopBreak = world.Outside().loopBreak;
    EXPECT_FALSE(loopBreak.IsPending());
    std::raise(SIGUSR1);
    // The event loop does not run in here, so the signal has to become pending without its help.
    // Running the loop afterwards clears it.
    EXPECT_TRUE(SpinUntilBroken(loopBreak));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loopBreak.IsPending(); }, kPatience));
}

// Without the handler, the first signal would end the tests.
TEST(TerminationRequests, ReachTheGuiThreadOnceEach) {
    // Holds 1 for a call of the first handler and 2 for a call of the second, which shows that the
    // first gets nothing after its end.
    std::vector<int> requests;
    {
        const TerminationRequests termination([&requests] { requests.push_back(1); });
        std::raise(SIGTERM);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !requests.empty(); }, kPatience));
    }
    const TerminationRequests termination([&requests] { requests.push_back(2); });
    std::raise(SIGHUP);
    std::raise(SIGINT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests.size() == 2; }, kPatience));
    // Gives a surplus call time to arrive before the exact count is checked.
    QTest::qWait(50);
    EXPECT_THAT(requests, testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace murvel::test
