/*
 * Turns a SessionPlan into the commands for the server and its clients. Both start from the same
 * language, channel and program folder, then get their own options, and are last of all wrapped in
 * a network namespace if the plan names one. Since both take the channel from the plan, they meet
 * on the same port.
 */
#include "tests/e2e/rig/session_plan.h"

#include <QRandomGenerator>
#include <QTcpServer>

#include "messaging/transport/network.h"
#include "platform/qt_conversions.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

// The ports between these lie below those that the system gives to outgoing connections.
constexpr int kFirstChannel = 4000;
// The upper bound is exclusive, so the highest channel drawn is 23999.
constexpr int kLastChannel = 24000;

// The build's, unless the environment names another folder, such as that of an installed package.
std::filesystem::path FolderOf(const char* variable, const std::filesystem::path& built) {
    const QString folder = qEnvironmentVariable(variable);
    return folder.isEmpty() ? built : PathFromQString(folder);
}

Command ProgramCommand(const char* program, int channel, const std::filesystem::path& folder) {
    return {.program = PathToQString(FolderOf("MURVEL_PROGRAMS", BuildFolder() / "bin") / program),
            .arguments = {"/language", "english", "/channel", QString::number(channel)},
            .folder = folder};
}

}  // namespace

std::filesystem::path ExampleFile(std::string_view name) {
    return FolderOf("MURVEL_EXAMPLES", BuildFolder() / "examples") / name;
}

int FindFreeChannel() {
    while (true) {
        const int channel = QRandomGenerator::system()->bounded(kFirstChannel, kLastChannel);
        // Listening is the test for a free port. The probe lives only within this statement, so
        // the port is released before the channel is returned.
        if (QTcpServer probe; probe.listen(QHostAddress::AnyIPv4, kBasePort + channel)) {
            return channel;
        }
    }
}

Command SessionPlan::SorvaneCommand(const QRect& window) const {
    const QString geometry =
        QString("%1x%2+%3+%4").arg(window.width()).arg(window.height()).arg(window.x()).arg(window.y());
    Command command = ProgramCommand("sorvane", channel, dataFolder);
    if (!treatment.empty()) {
        command.arguments << "/treatment" << PathToQString(treatment);
    }
    command.arguments << furtherSorvaneOptions << "-qwindowgeometry" << geometry;
    // Enter() puts its own words in front of the program and all its arguments, so it must come
    // after the last option.
    return serverNetwork != nullptr ? serverNetwork->Enter(command) : command;
}

Command SessionPlan::MirrelCommand(int subject) const {
    Command command =
        ProgramCommand("mirrel", channel, mirrelFolder.empty() ? treatment.parent_path() : mirrelFolder);
    if (!serverAddress.isEmpty()) {
        command.arguments << "/server" << serverAddress;
    }
    command.arguments << "/name" << ClientName(subject) << furtherMirrelOptions;
    return clientNetwork != nullptr ? clientNetwork->Enter(command) : command;
}

QString ClientName(int subject) {
    // Subject 7 becomes "pc07". The width is a minimum, so 100 becomes "pc100".
    return QString("pc%1").arg(subject, 2, 10, QChar('0'));
}

}  // namespace murvel::test
