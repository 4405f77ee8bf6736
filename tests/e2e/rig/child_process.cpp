/*
 * Runs a program through QProcess and turns a failed start, a missing answer or an unsuccessful
 * end into a std::runtime_error that names the program. The waits for a line or for success go
 * through Eventually, whose event loop lets QProcess notice output and exit meanwhile.
 */
#include "tests/e2e/rig/child_process.h"

#include <csignal>
#include <stdexcept>

#include <sys/prctl.h>

#include <QStandardPaths>

#include "platform/qt_conversions.h"
#include "tests/e2e/rig/await.h"

namespace murvel::test {

ChildProcess::ChildProcess(const Command& command) {
    m_process.setWorkingDirectory(PathToQString(command.folder));
    m_process.setProcessEnvironment(command.environment);
    // Runs in the child between fork and exec, so it may call nothing but async-signal-safe
    // functions. The kernel then sends SIGTERM when the parent dies, even if no destructor runs.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(command.program, command.arguments);
    if (!m_process.waitForStarted(-1)) {
        throw std::runtime_error(
            QString("%1 could not be started: %2.").arg(command.program, WhyNotStarted()).toStdString());
    }
}

// An X server that is asked first removes its socket and its lock file.
ChildProcess::~ChildProcess() {
    if (IsRunning()) {
        m_process.terminate();
        if (!m_process.waitForFinished()) {
            Kill();
        }
    }
}

QString ChildProcess::AwaitLine() {
    // An exit ends the wait early, but a line written just before it still counts, hence the
    // second look at canReadLine.
    if (!Eventually([this] { return m_process.canReadLine() || !IsRunning(); }) || !m_process.canReadLine()) {
        Fail("did not answer");
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

void ChildProcess::AwaitSuccess() {
    // The exit code means something only after a normal exit, so the status is checked first.
    if (!Eventually([this] { return !IsRunning(); }) || m_process.exitStatus() != QProcess::NormalExit ||
        m_process.exitCode() != 0) {
        Fail("failed");
    }
}

void ChildProcess::Kill() {
    m_process.kill();
    m_process.waitForFinished();
}

// Qt's own reason for a program that is not on the PATH names neither the program nor the PATH.
QString ChildProcess::WhyNotStarted() const {
    const QString& program = m_process.program();
    // A name with a slash is a path, for which the PATH is not searched.
    if (!program.contains('/') && QStandardPaths::findExecutable(program).isEmpty()) {
        return "it is not on the PATH";
    }
    return m_process.errorString();
}

void ChildProcess::Fail(const QString& what) {
    const QStringList words{m_process.program(), m_process.arguments().join(' '), what + ":", TakeErrors()};
    throw std::runtime_error(words.join(' ').toStdString());
}

}  // namespace murvel::test
