// Makes the program's QApplication. When its platform plugin cannot start, as where no display can be opened,
// Qt ends the program with advice to reinstall it and a core dump; instead, the program then says in one
// line whether the display or the plugin failed, and exits with 1, as after every other start-up error.
#pragma once

#include <memory>
#include <string_view>

#include <QApplication>

namespace murvel {

// `argc` must outlive the application. What Qt reports while the application starts is passed on once it
// has started, and dropped when it cannot start, so that the one line stands alone. One at a time.
// `withoutDisplay` is the advice for a user who has no display.
std::unique_ptr<QApplication> StartApplication(
    int& argc, char** argv, std::string_view program,
    std::string_view withoutDisplay = "QT_QPA_PLATFORM=offscreen for a run without windows");

}  // namespace murvel
