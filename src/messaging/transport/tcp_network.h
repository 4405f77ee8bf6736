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

// What a peer may do before it loses its connection, or must wait.
struct PeerLimits {
    static constexpr std::size_t kKilobyte = 1024;
    static constexpr std::size_t kMegabyte = 1024 * kKilobyte;

    // The size of one received record, and of each before the peer has said who it is (see kClientLimits).
    std::size_t recordBytes = std::numeric_limits<std::size_t>::max();
    std::size_t introductionBytes = std::numeric_limits<std::size_t>::max();
    // What may wait for the GUI thread on one connection, in bytes as they came and in events: beyond either,
    // nothing more is read from it until the GUI thread has handled some. One event may always wait or be
    // handled, however large it is. And over all connections of the network, with what the records that are
    // being read hold beyond their first few kilobytes: beyond it, a connection that has an event waiting
    // already reads no more, and a record that is being read reads on only in the place for large records.
    // A record larger than one connection's bytes does so too; there is one such place, and a record keeps
    // it until its event has been handled. So many connections cannot add up.
    std::size_t receivedBytes = 256 * kKilobyte;
    std::size_t receivedEvents = 64;
    std::size_t allReceivedBytes = 64 * kMegabyte;
    // A peer has stopped reading when this much waits for it and it has taken nothing for so long. Nothing
    // more is read from it while this much waits, so that what it sends cannot make more wait.
    std::size_t backlogBytes = 16 * kMegabyte;
    std::chrono::milliseconds stallTime = std::chrono::seconds(30);
    // Whether a record that counts against the total or holds one of the places for large records (see
    // receivedBytes) ends its connection, as one over the limit does, once none of its bytes has come for the
    // stall time: so peers that begin records and send no more cannot hold the total or the places, and
    // every other connection's larger records with them, for good. A peer that sends, however slowly, goes
    // on; the time runs only while the record waits for the peer, not while it waits for a place.
    bool silentRecordsEnd = true;
    // What a connection that is stopped for its last events still reads, in bytes and in events. The GUI
    // thread waits for that and then handles them all at once, so a peer that goes on sending cannot hold it
    // up for long. Above what the system holds for one connection, and far above what a client says in the
    // moment that it takes to reconnect.
    std::size_t bytesAfterStop = 8 * kMegabyte;
    std::size_t eventsAfterStop = 1024;
    // Whether each received event keeps the bytes of its record (CGameEvent::receivedRecord), for a receiver
    // that records them as they came.
    bool keepsRecords = false;
};

// What a received record counts against the limits while its event waits or is handled: its bytes, twice
// where the event keeps them too, and one byte at least.
constexpr std::size_t RecordWeight(const PeerLimits& limits, std::size_t bytes) {
    return (bytes > 0 ? bytes : 1) * (limits.keepsRecords ? 2 : 1);
}

// Sorvane's limits. Whole tables only travel towards Mirrel, so what comes from there is small. Mirrel's
// first record is its hello (CGESMClientInfo), with the computer's name and its IPv4 addresses: well under a
// kilobyte, and 16 KiB leave room for a long name and hundreds of addresses. Until a connection has sent one
// that names it, no record may be larger, as servers commonly refuse a first packet of more than a few
// kilobytes.
inline constexpr PeerLimits kClientLimits = {.recordBytes = 16 * PeerLimits::kMegabyte,
                                             .introductionBytes = 16 * PeerLimits::kKilobyte,
                                             .keepsRecords = true};

// Mirrel's limits. Sorvane's largest record is a subject's whole tables (CGEMS_PGX_DBReplace), which have no
// bound but Sorvane's memory: a text holds up to 4 MiB and an array up to 250,000 elements. A record of 1 GiB
// holds, say, 500 subjects' records of 200 texts of 10 KB; Mirrel has to hold the tables anyway, so the limit
// only ends a stream that never ends its record. Its one peer is Sorvane, whose record holds up no other
// connection there, and after a loss Mirrel waits for a restart: a link that falls silent for a while in the
// middle of a large table must not cost it the connection.
inline constexpr PeerLimits kServerLimits = {.recordBytes = 1024 * PeerLimits::kMegabyte,
                                             .silentRecordsEnd = false};

// The application must outlive the network and all that it makes.
std::unique_ptr<Network> MakeTcpNetwork(QIVApp& app, const PeerLimits& limits = {});

}  // namespace murvel
