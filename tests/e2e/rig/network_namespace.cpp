#include "tests/e2e/rig/network_namespace.h"

#include <atomic>
#include <stdexcept>

#include <unistd.h>

namespace murvel::test {
namespace {

void RunIp(const QStringList& words) {
    ChildProcess({.program = "ip", .arguments = words}).AwaitSuccess();
}

// Unique among the tests that run side by side, and short enough for the names of its cable's ends.
QString NewName() {
    static std::atomic<int> count = 0;
    return QString("mv%1n%2").arg(getpid()).arg(++count);
}

}  // namespace

// Root alone is not enough: a container without the right capabilities, or a chroot whose root is no mount
// point, refuses. So one is made and thrown away, once.
bool NetworkNamespace::CanBeMade() {
    static const bool canBeMade = [] {
        if (geteuid() != 0) {
            return false;
        }
        try {
            const NetworkNamespace probe;
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }();
    return canBeMade;
}

NetworkNamespace::NetworkNamespace() : m_name(NewName()) {
    RunIp({"netns", "add", m_name});
    try {
        Run({"link", "set", "lo", "up"});
    } catch (const std::exception&) {
        RunIp({"netns", "delete", m_name});
        throw;
    }
}

NetworkNamespace::~NetworkNamespace() {
    try {
        RunIp({"netns", "delete", m_name});
    } catch (const std::exception&) {
        // Nothing is left to tidy that a later run would trip over: the names are new each time.
    }
}

Command NetworkNamespace::Enter(Command command) const {
    command.arguments.prepend(command.program);
    command.arguments = QStringList{"netns", "exec", m_name} + command.arguments;
    command.program = "ip";
    return command;
}

void NetworkNamespace::Link(const NetworkNamespace& one, const QString& oneAddress,
                            const NetworkNamespace& other, const QString& otherAddress) {
    const QString oneEnd = one.m_name + "c";
    const QString otherEnd = other.m_name + "c";
    RunIp({"link", "add", oneEnd, "netns", one.m_name, "type", "veth", "peer", "name", otherEnd, "netns",
           other.m_name});
    for (const auto& [space, end, address] :
         {std::tuple(&one, oneEnd, oneAddress), std::tuple(&other, otherEnd, otherAddress)}) {
        space->Run({"address", "add", address, "dev", end});
        space->Run({"link", "set", end, "up"});
    }
}

void NetworkNamespace::Run(const QStringList& ipWords) const {
    RunIp(QStringList{"-n", m_name} + ipWords);
}

}  // namespace murvel::test
