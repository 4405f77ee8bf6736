// Both programs where Qt can show no windows: they say so in one line and end like every other start-up that
// fails.
#include <gmock/gmock.h>

#include <QProcess>

#include "platform/qt_conversions.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

constexpr int kPatienceMs = 60'000;

class ProgramStart : public testing::TestWithParam<const char*> {};

// Without a display, Qt's default platform cannot start. A plugin that cannot start is named, whether a
// display is there or not, because another display would not help it.
TEST_P(ProgramStart, WithoutADisplayOrPluginSaysWhichAndExitsWithOne) {
    const std::string program = GetParam();
    const std::string noDisplay = program + ": no display could be opened; set DISPLAY, or "
                                            "QT_QPA_PLATFORM=offscreen for a run without windows.\n";
    const auto noPlugin = [&](const std::string& plugin) {
        return program + ": the platform plugin \"" + plugin +
               "\" could not be started; choose another with QT_QPA_PLATFORM, such as xcb for the display in "
               "DISPLAY, or offscreen for a run without windows.\n";
    };
    const struct {
        QString display;
        QString platform;
        std::string expected;
    } cases[] = {
        {"", "", noDisplay},
        {":12345", "", noDisplay},
        {":12345", "xcb", noDisplay},
        {"", "nosuch", noPlugin("nosuch")},
        {":12345", "nosuch", noPlugin("nosuch")},
    };
    for (const auto& [display, platform, expected] : cases) {
        const std::string situation =
            "DISPLAY=" + display.toStdString() + " QT_QPA_PLATFORM=" + platform.toStdString();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        for (const auto& [name, value] : {std::pair{"DISPLAY", display}, {"QT_QPA_PLATFORM", platform}}) {
            if (!value.isEmpty()) {
                environment.insert(name, value);
            }
        }
        // Where a program that aborts might leave a core dump.
        const TempFolder folder;
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(PathToQString(folder.Path()));
        process.start(PathToQString(BuildFolder() / "bin" / program), {});
        ASSERT_TRUE(process.waitForFinished(kPatienceMs)) << situation;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << situation;
        EXPECT_EQ(process.exitCode(), 1) << situation;
        EXPECT_EQ(process.readAllStandardError().toStdString(), expected) << situation;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramStart, testing::Values("sorvane", "mirrel"));

}  // namespace
}  // namespace murvel::test
