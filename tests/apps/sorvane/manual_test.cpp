// The manual, opened through the desktop of this computer.
#include <filesystem>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QTest>

#include "apps/sorvane/workplace/help.h"
#include "foundation/app/app.h"
#include "foundation/io/paths.h"
#include "foundation/scope_guard.h"
#include "platform/real_world.h"
#include "tests/support/build_paths.h"
#include "tests/support/scripted_world.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

// Milliseconds, so the wait gives up after one minute.
constexpr int kPatience = 60'000;

// The desktop's opener starts, but finds no browser, so the experimenter must open the page by hand.
TEST(Manual, WhenTheDesktopCannotShowItAMessageSaysWhereItIs) {
    const TempFolder folder;
    // The script starts properly and then ends with status 3, so the failure shows only in its
    // exit status and not in starting it.
    const auto opener = folder.Write("xdg-open", "#!/bin/sh\nexit 3\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // The guard copies the old PATH before the next line replaces it, and puts it back even when
    // an assertion leaves the test early.
    const ScopeGuard restorePath([path = qgetenv("PATH")] { qputenv("PATH", path); });
    // PATH holds this folder alone, so the computer's own opener cannot be found. The script still
    // runs, because it names its shell by an absolute path.
    qputenv("PATH", folder.Path().c_str());

    RealWorld real(Program::Sorvane);
    const OutsideWorld outside = real.Outside();
    ScriptedDialogs dialogs;
    QIVApp app({dialogs, outside.fileChooser, outside.clock, outside.eventLoop, outside.processStarter,
                outside.loopBreak, outside.network, outside.codePages});
    const AppScope scope(app);
    OpenManual();
    // The message comes some time after OpenManual returns, so events must be processed until it
    // is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.empty(); }, kPatience));
    EXPECT_THAT(dialogs.messages,
                testing::ElementsAre(fmt::format("Could not start a browser. The manual is \"{}\".",
                                                 PathToText(SourceFolder() / "docs/index.html"))));
}

}  // namespace
}  // namespace murvel::test
