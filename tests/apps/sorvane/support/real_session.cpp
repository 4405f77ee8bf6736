/*
 * Runs the sorvane program as a child process and plays its subjects from within the test. The
 * constructor reserves a port, Launch passes it on and Connect dials it, so a test launches first,
 * then connects, then presses and waits. Connect, WaitForAll and Press all wait through WaitUntil,
 * which runs the test's event loop and turns a stall into an exception.
 */
#include "tests/apps/sorvane/support/real_session.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "foundation/scope_guard.h"
#include "messaging/messaging_classes.h"
#include "messaging/transport/tcp_network.h"
#include "model/treatment_file.h"
#include "platform/qt_conversions.h"
#include "tests/apps/sorvane/support/test_workplace.h"
#include "tests/support/build_paths.h"

namespace murvel::test {

RealSession::RealSession() : network(MakeTcpNetwork(app)) {
    RegisterMessagingClasses();
    // Port 0 lets the system pick a free one, so sessions side by side do not collide.
    if (!m_portHolder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::ShareAddress)) {
        throw std::runtime_error("No port is free.");
    }
}

void RealSession::Launch(const QStringList& options) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", PathToQString(folder / "profile"));
    sorvane.setProcessEnvironment(environment);
    sorvane.setWorkingDirectory(PathToQString(folder.Path()));
    // The program gets its port as a distance from kBasePort.
    sorvane.start(PathToQString(BuildFolder() / "bin" / "sorvane"),
                  QStringList{"/CHANNEL", QString::number(Port() - kBasePort)} + options);
    if (!sorvane.waitForStarted(kPatienceMs)) {
        throw std::runtime_error("Sorvane did not start: " + sorvane.errorString().toStdString());
    }
}

void RealSession::LaunchTreatment(const std::filesystem::path& path) {
    // The test's own copy, which FirstIdOf searches; Launch alone does not set it.
    m_treatment = LoadTreatment(path).treatment;
    Launch({"/treatment", PathToQString(path)});
}

void RealSession::LaunchTreatmentText(std::string_view text) {
    LaunchTreatment(SaveTreatmentText(folder / "treatment.smx", text));
}

void RealSession::Kill() {
    sorvane.kill();
    sorvane.waitForFinished(kPatienceMs);
}

void RealSession::Connect(int count) {
    for (; count > 0; --count) {
        // The name counts on over calls: Connect(2) after Connect(1) adds c2 and c3. A deque keeps
        // earlier references to subjects valid as it grows.
        ScriptedSubject& subject =
            subjects.emplace_back(*network, fmt::format("c{}", subjects.size() + 1), Port());
        subject.keepsEvents = false;
        WaitUntil([&subject] { return subject.Connect(); });
    }
}

void RealSession::WaitUntil(const std::function<bool()>& condition) {
    if (!world.loop.RunUntil(condition, std::chrono::milliseconds(kPatienceMs))) {
        // Once the program has ended, the message can hold all that it wrote to standard error.
        Kill();
        throw std::runtime_error("The session has stalled. " + sorvane.readAllStandardError().toStdString());
    }
}

void RealSession::WaitForAll(int period, int state) {
    WaitUntil([&] {
        // Both must match exactly, so a subject that has already moved on does not count. With no
        // subjects this holds at once.
        return std::ranges::all_of(subjects, [&](const ScriptedSubject& subject) {
            return subject.view.period == period && subject.view.state == state;
        });
    });
}

void RealSession::Press(ScriptedSubject& subject, const ScriptedSubject::Entries& entries, int buttonID) {
    bool unlocked = false;
    auto earlier = std::exchange(subject.onEvent, [&unlocked](const CGameEvent& event) {
        unlocked = unlocked || Is<CGEMS_PGX_Unlock>(event);
    });
    // Also runs when WaitUntil throws; otherwise the subject would keep a handler that refers to a
    // local of this call.
    const ScopeGuard restore([&] { subject.onEvent = std::move(earlier); });
    subject.Submit(entries, buttonID);
    WaitUntil([&unlocked] { return unlocked; });
}

std::filesystem::path RealSession::FileEndingIn(std::string_view ending) const {
    for (const std::string& name : folder.Names()) {
        if (name.ends_with(ending)) {
            return folder / name;
        }
    }
    return {};
}

std::vector<TableBlock> RealSession::Blocks(std::string_view table) const {
    return ReadTableBlocks(FileEndingIn(".xls"), table);
}

}  // namespace murvel::test
