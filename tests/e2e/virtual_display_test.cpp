// What the rig says when the machine lacks what it needs.
#include "tests/e2e/rig/virtual_display.h"

#include <filesystem>
#include <stdexcept>

#include <gmock/gmock.h>

#include <QStandardPaths>

#include "foundation/scope_guard.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

TEST(VirtualDisplay, WithoutXvfbNamesItAndWhy) {
    const TempFolder emptyPath;
    // The guard copies PATH before the next line replaces it for the whole process, and puts it
    // back even when FAIL leaves the test early.
    const ScopeGuard restorePath([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", emptyPath.Path().c_str());
    try {
        VirtualDisplay display({64, 64});
        FAIL() << "A display started without Xvfb.";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Xvfb could not be started: it is not on the PATH.");
    }
}

TEST(VirtualDisplay, WithoutXdotoolNamesItAndWhy) {
    const TempFolder path;
    // Xvfb is looked up while the old PATH still holds. The new one will offer this link and
    // nothing else, so the display starts but xdotool is not found.
    std::filesystem::create_symlink(QStandardPaths::findExecutable("Xvfb").toStdString(), path / "Xvfb");
    const ScopeGuard restorePath([former = qgetenv("PATH")] { qputenv("PATH", former); });
    qputenv("PATH", path.Path().c_str());
    VirtualDisplay display({64, 64});
    // The display is built outside the try, so trouble with Xvfb is not mistaken for the message
    // under test.
    try {
        display.PressKey("Return");
        FAIL() << "A key was pressed without xdotool.";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "xdotool could not be started: it is not on the PATH.");
    }
}

}  // namespace
}  // namespace murvel::test
