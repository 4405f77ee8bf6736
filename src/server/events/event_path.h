// The way of every event into the handler and out to the clients, past the GameSafe.
//
// What is recorded and sent is held until the event loop's next turn. The records then go to the GameSafe in
// one write and one sync, and each client gets all its messages in one piece: no answer leaves before its
// record is on the disk. Sending never fails and never calls back; a client that is away misses the event,
// which is recorded all the same.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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

class EventPath {
public:
    EventPath(QIVApp& app, CGEHandler& handler, CGameSafe& gameSafe, CClientMatcher& clients);

    // Into the handler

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
    void ReleaseAll();
    std::int64_t CalendarSeconds() const;

    QIVApp& m_app;
    CGEHandler& m_handler;
    CGameSafe& m_gameSafe;
    CClientMatcher& m_clients;
    // In the order of their first event, so that a subject's own answer leaves before the news for others.
    std::vector<std::weak_ptr<CGEServerSocket>> m_holding;
    bool m_releasePosted = false;
    CallQueue m_calls;
};

}  // namespace murvel
