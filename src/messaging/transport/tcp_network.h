// The real network: TCP over IPv4. Each connection has a thread that reads and one that writes, so the GUI
// thread never waits for a peer.
#pragma once

#include <chrono>
#include <cstddef>
#include <limits>
#include <memory>

#include "messaging/transport/network.h"

namespace murvel {

class QIVApp;

// What a peer may do before it loses its connection.
struct PeerLimits {
    static constexpr std::size_t kMegabyte = 1024 * 1024;

    // The size of one received record.
    std::size_t recordBytes = std::numeric_limits<std::size_t>::max();
    // A peer has stopped reading when this much waits for it and it has taken nothing for so long. Nothing
    // more is read from it while this much waits, so that what it sends cannot make more wait.
    std::size_t backlogBytes = 16 * kMegabyte;
    std::chrono::milliseconds stallTime = std::chrono::seconds(30);
    // What a connection that is stopped for its last events still reads, in bytes and in events. The GUI
    // thread waits for that and then handles them all at once, so a peer that goes on sending cannot hold it
    // up for long. Above what the system holds for one connection, and far above what a client says in the
    // moment that it takes to reconnect.
    std::size_t bytesAfterStop = 8 * kMegabyte;
    std::size_t eventsAfterStop = 1024;
};

// Sorvane's limits. Whole tables only travel towards Mirrel, so what comes from there is small.
inline constexpr PeerLimits kClientLimits = {.recordBytes = 16 * PeerLimits::kMegabyte};

// Mirrel's limits, for what comes from its server.
inline constexpr PeerLimits kServerLimits = {};

// The application must outlive the network and all that it makes.
std::unique_ptr<Network> MakeTcpNetwork(QIVApp& app, const PeerLimits& limits = {});

}  // namespace murvel
