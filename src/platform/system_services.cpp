#include "platform/system_services.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

#include <QNetworkInterface>
#include <QSysInfo>

#ifdef _WIN32
#include <QProcess>

#include "platform/qt_conversions.h"
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/scope_guard.h"
#endif

namespace murvel {

struct SystemProcessStarter::ExitReports {
    explicit ExitReports(EventLoop& eventLoop) : loop(&eventLoop) {}

    std::mutex mutex;
    // Null once the starter is gone.
    EventLoop* loop;

    void Post(const ExitCall& onExit, int exitCode) {
        const std::scoped_lock lock(mutex);
        if (loop != nullptr) {
            loop->Post([onExit, exitCode] { onExit(exitCode); });
        }
    }
};

namespace {

namespace fs = std::filesystem;
using ExitReports = SystemProcessStarter::ExitReports;

#ifdef _WIN32

bool Spawn(std::vector<std::string> words, const fs::path& directory, ProcessStarter::ExitCall /*onExit*/,
           const std::shared_ptr<ExitReports>& /*reports*/) {
    QStringList arguments;
    for (const std::string& word : words) {
        arguments << QString::fromStdString(word);
    }
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments, PathToQString(directory));
}

#else

// A relative path is taken from our own directory if the program is there, else from the one it starts in.
std::string LocateProgram(const fs::path& program) {
    std::error_code ignored;
    return program.has_parent_path() && fs::exists(program, ignored) ? fs::absolute(program, ignored)
                                                                     : program;
}

int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Not through QProcess, whose child would keep our listening port and every connection open.
bool Spawn(std::vector<std::string> words, const fs::path& directory, ProcessStarter::ExitCall onExit,
           const std::shared_ptr<ExitReports>& reports) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const ScopeGuard release([&] {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    });

    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!directory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    }
    sigset_t allSignals;
    sigfillset(&allSignals);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    pid_t child = 0;
    const std::string program = LocateProgram(words.front());
    if (posix_spawnp(&child, program.c_str(), &actions, &attributes, arguments.data(), environ) != 0) {
        return false;
    }
    // Somebody has to collect it when it ends.
    std::thread([child, onExit = std::move(onExit), reports] {
        int status = 0;
        if (waitpid(child, &status, 0) == child && onExit) {
            reports->Post(onExit, ExitCodeOf(status));
        }
    }).detach();
    return true;
}

#endif

}  // namespace

SystemProcessStarter::SystemProcessStarter(EventLoop& loop)
    : m_reports(std::make_shared<ExitReports>(loop)) {}

SystemProcessStarter::~SystemProcessStarter() {
    const std::scoped_lock lock(m_reports->mutex);
    m_reports->loop = nullptr;
}

bool SystemProcessStarter::Start(const std::vector<std::string>& words, const fs::path& directory,
                                 ExitCall onExit) {
    // The system would cut a word at a zero byte.
    const auto hasZeroByte = [](const std::string& word) { return word.find('\0') != std::string::npos; };
    return !words.empty() && std::ranges::none_of(words, hasZeroByte) &&
           Spawn(words, directory, std::move(onExit), m_reports);
}

std::vector<std::string> SystemNetworkInterfaces::Addresses() const {
    std::vector<std::string> addresses;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            addresses.push_back(address.toString().toStdString());
        }
    }
    return addresses;
}

std::string SystemNetworkInterfaces::HostName() const {
    return QSysInfo::machineHostName().toStdString();
}

fs::path FixedConfigurationFolder() {
#ifdef _WIN32
    return "c:/murvel/conf";
#else
    return "/etc/murvel/conf";
#endif
}

}  // namespace murvel
