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

// Without a display, Qt's default platform cannot start; an unknown one cannot start anywhere.
TEST_P(ProgramStart, WithoutADisplaySaysWhatToSetAndExitsWithOne) {
    const std::string program = GetParam();
    const std::string expected =
        program + ": no display could be opened; set DISPLAY, or QT_QPA_PLATFORM=offscreen for a "
                  "run without windows.\n";
    for (const QString platform : {"", "nosuch"}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        if (!platform.isEmpty()) {
            environment.insert("QT_QPA_PLATFORM", platform);
        }
        // Where a program that aborts might leave a core dump.
        const TempFolder folder;
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(PathToQString(folder.Path()));
        process.start(PathToQString(BuildFolder() / "bin" / program), {});
        ASSERT_TRUE(process.waitForFinished(kPatienceMs)) << platform.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << platform.toStdString();
        EXPECT_EQ(process.exitCode(), 1) << platform.toStdString();
        EXPECT_EQ(process.readAllStandardError().toStdString(), expected) << platform.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramStart, testing::Values("sorvane", "mirrel"));

}  // namespace
}  // namespace murvel::test
