// The way of every event into the handler and out to the clients, past the GameSafe.
//
// What is recorded and sent is held until the event loop's next turn. The records then go to the GameSafe in
// one write, and its thread syncs them while this one goes on handling events. Once they are on the disk,
// each client gets all the messages that waited for them in one piece: no answer leaves before its record is
// on the disk. Sending never fails and never calls back; a client that is away misses the event, which is
// recorded all the same.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "foundation/app/timer.h"
#include "messaging/encoded_event.h"
#include "messaging/game_event.h"

namespace murvel {

class CClientMatcher;
class CGameSafe;
class CGEServerSocket;
class CMultiVarTable;
class CPlayer;
class Network;

class EventPath {
public:
    // The network tells whether others' events wait while a sync is to begin.
    EventPath(QIVApp& app, CGEHandler& handler, CGameSafe& gameSafe, CClientMatcher& clients,
              const Network& network);
    EventPath(const EventPath&) = delete;
    EventPath& operator=(const EventPath&) = delete;
    ~EventPath();

    // Into the handler

    // What a connection's event is recorded after: see EndReceipt.
    struct Receipt {
        std::weak_ptr<CGEServerSocket> connection;
        std::uint64_t recordedBefore = 0;
    };
    Receipt BeginReceipt(CGEServerSocket& connection);
    // After the connection's event has been posted or recorded. Once what the connection's events have
    // recorded and the disk does not have yet is large, the connection hands over nothing more until it is on
    // the disk: so what one connection has between its receipt and the disk is about one large record or a
    // few small ones, and a sync that another's answer waits for carries little of a flood.
    void EndReceipt(const Receipt& receipt);

    // Stamps the event with the time, records it and posts it.
    void PostEvent(std::unique_ptr<CGameEvent> event);
    // Only stamps and records it.
    void RecordReceived(CGameEvent& event);
    void PostNextPeriod(int period);
    // Runs an action in the place of an event: at once when the handler is idle, else when its turn comes.
    void Perform(std::function<void()> action);

    // Out to the subjects, stamped and recorded under each receiver. The event is serialised once.

    void SendToPlayer(const CPlayer& player, const CGameEvent& event);
    void SendToEachPlayer(const CGameEvent& event);
    // Skips numbers that name no slot.
    void SendToSubjects(const CGameEvent& event, std::span<const int> subjects);
    // A CGEMS_PGX_DBReplace for each subject, with the scopes "globals" and its own record of "subjects".
    void SendTablesToEachPlayer(int period, const CMultiVarTable& tables);
    // The changes that `context` has collected in the variables of `declaration`, to those whom they
    // concern. It does not clear them.
    void SendChanges(int period, const CMultiVarTable& declaration, const CMultiVarTable& context);

    // To every subject, with one record for all.
    void Broadcast(const CGameEvent& event);

    // Neither stamped nor recorded, for a client that is being restored.
    void SendDirectly(const CPlayer& player, const CGameEvent& event);
    void SendDirectly(CGEServerSocket& connection, const CGameEvent& event);

private:
    void SendRecorded(const CPlayer& player, EncodedEvent event);
    void Record(int tag, const EncodedEvent& event);
    void Deliver(const CPlayer& player, EncodedEvent event);
    void Hold(CGEServerSocket& connection, EncodedEvent event);
    void PostRelease();
    void BeginRelease();
    void ReleaseWhatIsOnDisk();
    std::int64_t CalendarSeconds() const;

    // What waits for one sync of the GameSafe.
    struct Batch {
        struct Held {
            std::weak_ptr<CGEServerSocket> connection;
            std::size_t count = 0;
        };
        std::uint64_t handOver = 0;
        // What the connections' events have recorded.
        std::vector<std::pair<std::weak_ptr<CGEServerSocket>, std::uint64_t>> recorded;
        // In the order of their first event, so that a subject's own answer leaves before the news for
        // others.
        std::vector<Held> held;
        // Of the connections whose large records are in this sync, and of those whose records were in the
        // sync before, which let this one go first.
        std::vector<std::shared_ptr<void>> deliveryHolds;
        std::vector<std::shared_ptr<void>> deferredHolds;
    };

    QIVApp& m_app;
    CGEHandler& m_handler;
    CGameSafe& m_gameSafe;
    CClientMatcher& m_clients;
    const Network& m_network;
    // What comes before the next sync, with the place of each connection in it.
    Batch m_next;
    std::map<std::weak_ptr<CGEServerSocket>, std::size_t, std::owner_less<>> m_nextPlaces;
    // What waits for syncs under way, in order.
    std::deque<Batch> m_waiting;
    // Of each connection whose events have recorded what the disk does not have yet.
    struct Unsynced {
        std::uint64_t bytes = 0;
        std::weak_ptr<void> hold;
    };
    std::map<std::weak_ptr<CGEServerSocket>, Unsynced, std::owner_less<>> m_unsynced;
    bool m_releasePosted = false;
    CallQueue m_calls;
};

}  // namespace murvel
