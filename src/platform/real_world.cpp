#include "platform/real_world.h"

#include <csignal>

#include <QGuiApplication>

#include "platform/message_dialogs.h"

namespace murvel {
namespace {

std::unique_ptr<Dialogs> MakeDialogs(Program program) {
    if (QGuiApplication::platformName() == "offscreen") {
        return std::make_unique<ConsoleDialogs>();
    }
    return std::make_unique<QtDialogs>(program == Program::Sorvane ? ButtonPlace::Below : ButtonPlace::Right);
}

// A closed pipe or a file-size limit must be a failed write, not the end of the session.
void IgnoreSignalsOfFailedWrites() {
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace

RealWorld::RealWorld(Program program) : m_dialogs(MakeDialogs(program)) {
    IgnoreSignalsOfFailedWrites();
    if (program == Program::Sorvane) {
        m_loopBreak.Listen();
    }
}

OutsideWorld RealWorld::Outside() {
    return {*m_dialogs,       m_fileChooser, m_clock,   m_eventLoop,
            m_processStarter, m_loopBreak,   m_network, m_codePages};
}

std::vector<std::string> CommandLineWords() {
    std::vector<std::string> words;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        words.push_back(argument.toStdString());
    }
    return words;
}

}  // namespace murvel
