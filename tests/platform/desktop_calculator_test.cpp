/*
 * Puts a fake xcalc script alone in PATH, lets DesktopCalculator start it, and checks through
 * /proc that a second start and the destructor each end the process before them.
 */
#include "platform/desktop_calculator.h"

#include <filesystem>
#include <memory>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>

#include "foundation/scope_guard.h"
#include "foundation/text/numbers.h"
#include "tests/support/temp_folder.h"

namespace murvel {
namespace {

// This one has no window that could come to the front, so a second start replaces it.
TEST(DesktopCalculatorTest, OnlyOneRunsAndItHoldsNoneOfOurFiles) {
    const test::TempFolder folder;
    // The exec keeps the pid that the script has just written, so the pid file names the
    // long-lived process. PATH will hold only this folder, hence the absolute /bin/sleep.
    const auto script = folder.Write("xcalc", "#!/bin/sh\necho $$ > \"$0.pid\"\nexec /bin/sleep 600\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const ScopeGuard restorePath([path = qgetenv("PATH")] { qputenv("PATH", path); });
    qputenv("PATH", folder.Path().c_str());
    // F_DUPFD leaves close-on-exec off, so a plain fork and exec would pass this descriptor on.
    const int inheritable = fcntl(STDIN_FILENO, F_DUPFD, 100);
    const ScopeGuard closeIt([&] { close(inheritable); });

    auto calculator = std::make_unique<DesktopCalculator>();
    const auto start = [&] {
        // Emptied first, or the wait below would be satisfied by the pid of the previous start.
        folder.Write("xcalc.pid", "");
        calculator->StartCalculator();
        EXPECT_TRUE(QTest::qWaitFor([&] { return folder.Read("xcalc.pid").ends_with('\n'); }, 60'000));
        return "/proc/" + std::to_string(ParseLeadingInteger(folder.Read("xcalc.pid")).value_or(0));
    };
    const std::string first = start();
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::is_symlink(first + "/fd/" + std::to_string(inheritable)));
    const std::string second = start();
    EXPECT_FALSE(std::filesystem::exists(first));
    calculator.reset();
    EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
}  // namespace murvel
