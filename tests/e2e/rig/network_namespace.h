// A network of its own for some of the lab's programs, as iproute2 makes it: only root may, and not in every
// container. Its loopback is up, and it reaches nothing but the namespaces that a cable joins to it. The
// displays and the screen reader stay outside: programs reach them through files in /tmp.
#pragma once

#include <QString>

#include "tests/e2e/rig/child_process.h"

namespace murvel::test {

class NetworkNamespace {
public:
    // Whether this process may make one here: root may, where the system lets it.
    static bool CanBeMade();

    // Throws when it cannot be made.
    NetworkNamespace();
    NetworkNamespace(const NetworkNamespace&) = delete;
    NetworkNamespace& operator=(const NetworkNamespace&) = delete;
    // Also cuts its cables. Programs that still run inside keep it until they end.
    ~NetworkNamespace();

    // The same command, run inside.
    Command Enter(Command command) const;

    // A cable between two namespaces, with an address and its prefix length, such as "198.18.0.1/30", at
    // each end.
    static void Link(const NetworkNamespace& one, const QString& oneAddress, const NetworkNamespace& other,
                     const QString& otherAddress);

private:
    void Run(const QStringList& ipWords) const;

    QString m_name;
};

}  // namespace murvel::test
