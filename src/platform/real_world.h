// The outside world of the two programs:
//
//     QApplication qt(argc, argv);
//     RealWorld world(Program::Sorvane);
//     CYUSrvrApp app(world.Outside());
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/app/outside_world.h"
#include "platform/code_pages/qt_code_pages.h"
#include "platform/hot_key.h"
#include "platform/qt_event_loop.h"
#include "platform/qt_file_chooser.h"
#include "platform/system_services.h"

namespace murvel {

enum class Program { Sorvane, Mirrel };

// Needs a QApplication. For Sorvane it listens for the loop-break keys. Without a screen
// (QT_QPA_PLATFORM=offscreen) messages go to standard error and questions are cancelled.
class RealWorld {
public:
    explicit RealWorld(Program program);

    OutsideWorld Outside();

private:
    std::unique_ptr<Dialogs> m_dialogs;
    QtFileChooser m_fileChooser;
    SystemClock m_clock;
    // Before the starter and the loop-break keys, which post to it until they are gone.
    QtEventLoop m_eventLoop;
    SystemProcessStarter m_processStarter{m_eventLoop};
    HotKeyLoopBreak m_loopBreak{m_eventLoop};
    SystemNetworkInterfaces m_network;
    QtCodePages m_codePages;
};

// The QApplication's arguments in UTF-8, without the program and Qt's own options, for ReadCommandLine.
std::vector<std::string> CommandLineWords();

}  // namespace murvel
