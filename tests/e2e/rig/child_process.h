// A process that ends with this object, or with this program however that ends.
#pragma once

#include <filesystem>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace murvel::test {

struct Command {
    QString program;
    QStringList arguments{};
    // The working directory, if not ours.
    std::filesystem::path folder{};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

class ChildProcess {
public:
    // Throws when the program cannot be started.
    explicit ChildProcess(const Command& command);
    ~ChildProcess();

    qint64 Id() const { return m_process.processId(); }
    bool IsRunning() const { return m_process.state() != QProcess::NotRunning; }

    // The next line of its standard output. Throws when none comes.
    QString AwaitLine();
    // However long that takes.
    void AwaitEnd() { m_process.waitForFinished(-1); }
    // Throws unless it ends by itself, with success.
    void AwaitSuccess();
    // What it has written to its standard error since the last call.
    QString TakeErrors() { return QString::fromUtf8(m_process.readAllStandardError()); }

    // Leaves it no time to tidy up.
    void Kill();

private:
    QString WhyNotStarted() const;
    [[noreturn]] void Fail(const QString& what);

    QProcess m_process;
};

}  // namespace murvel::test
