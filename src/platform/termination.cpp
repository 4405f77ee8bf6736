#include "platform/termination.h"

#include <utility>

#ifndef _WIN32
#include <array>
#include <cerrno>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#endif

namespace murvel {

#ifdef _WIN32

class TerminationRequests::Native {};

TerminationRequests::TerminationRequests(std::function<void()> /*onRequest*/) {}

#else

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

// Written by the signal handler, which may do little else. It stays open, since a signal can come at any
// time.
int g_wakeUpEnd = -1;

void OnSignal(int /*signal*/) {
    const int savedError = errno;
    [[maybe_unused]] const auto written = write(g_wakeUpEnd, "!", 1);
    errno = savedError;
}

}  // namespace

class TerminationRequests::Native {
public:
    explicit Native(std::function<void()> onRequest) : m_onRequest(std::move(onRequest)) {
        if (pipe2(m_ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            throw std::system_error(errno, std::generic_category());
        }
        g_wakeUpEnd = m_ends[1];
        m_notifier.emplace(m_ends[0], QSocketNotifier::Read);
        QObject::connect(&*m_notifier, &QSocketNotifier::activated, [this] { Handle(); });
        struct sigaction action {};
        action.sa_handler = OnSignal;
        // The same signal again finds the system's own handling, in case the program is stuck.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        for (std::size_t index = 0; index < kSignals.size(); ++index) {
            sigaction(kSignals[index], &action, &m_formerActions[index]);
        }
    }

    ~Native() {
        for (std::size_t index = 0; index < kSignals.size(); ++index) {
            sigaction(kSignals[index], &m_formerActions[index], nullptr);
        }
        m_notifier.reset();
        g_wakeUpEnd = -1;
        close(m_ends[0]);
        close(m_ends[1]);
    }

private:
    void Handle() {
        for (char byte = 0; read(m_ends[0], &byte, 1) > 0;) {
        }
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): only the notifier calls this
        m_notifier->setEnabled(false);
        m_onRequest();
    }

    std::function<void()> m_onRequest;
    std::array<int, 2> m_ends{};
    std::optional<QSocketNotifier> m_notifier;
    std::array<struct sigaction, kSignals.size()> m_formerActions{};
};

TerminationRequests::TerminationRequests(std::function<void()> onRequest)
    : m_native(std::make_unique<Native>(std::move(onRequest))) {}

#endif

TerminationRequests::~TerminationRequests() = default;

}  // namespace murvel
