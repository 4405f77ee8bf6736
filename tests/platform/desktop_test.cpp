// Opening a file in the viewer that the desktop's opener finds for it.
#include "platform/desktop.h"

#include <memory>

#include <gtest/gtest.h>

#include "foundation/app/app.h"
#include "tests/support/scripted_world.h"

namespace murvel::test {
namespace {

constexpr Milliseconds kHour = 3'600'000;

// The application is current only while a file is opened: the opener's end comes later, through the loop.
class ViewerOpening : public testing::Test {
protected:
    void Open() {
        const AppScope scope(*app);
        OpenInViewer("page.html", [this] {
            EXPECT_EQ(FindTheApp(), app.get());
            ++failures;
        });
    }

    void EndOpener(int exitCode) { world.processes.exitCalls.at(0)(exitCode); }

    ScriptedWorld world;
    std::unique_ptr<QIVApp> app = std::make_unique<QIVApp>(world.Outside());
    int failures = 0;
};

TEST_F(ViewerOpening, OnlyTheOpenersOwnFailureIsReported) {
    const struct {
        Milliseconds runTime;
        int exitCode;
        int failures;
    } cases[] = {{0, 0, 0}, {100, 3, 1}, {100, 4, 1}, {kHour, 4, 0}, {kHour, 0, 0}};
    for (const auto& [runTime, exitCode, expected] : cases) {
        world.processes.exitCalls.clear();
        failures = 0;
        Open();
        world.loop.Advance(runTime);
        EndOpener(exitCode);
        EXPECT_EQ(failures, expected) << "after " << runTime << " ms with " << exitCode;
    }
}

TEST_F(ViewerOpening, AnOpenerThatCannotStartFailsAtOnce) {
    world.processes.succeeds = false;
    Open();
    EXPECT_EQ(failures, 1);
}

TEST_F(ViewerOpening, AnOpenerThatEndsAfterTheApplicationIsGoneIsIgnored) {
    Open();
    app.reset();
    EndOpener(3);
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace murvel::test
