// What the rig says when the machine lacks what it needs.
#include "tests/e2e/rig/virtual_display.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "foundation/scope_guard.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

TEST(VirtualDisplay, WithoutXvfbNamesItAndWhy) {
    const TempFolder emptyPath;
    const ScopeGuard restorePath([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", emptyPath.Path().c_str());
    try {
        VirtualDisplay display({64, 64});
        FAIL() << "A display started without Xvfb.";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Xvfb could not be started: it is not on the PATH.");
    }
}

}  // namespace
}  // namespace murvel::test
