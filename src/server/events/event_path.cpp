/*
 * Stamps and records events on their way in and out, and lets outgoing ones go batch by batch as
 * the GameSafe's syncs finish. The connection keeps the held events itself; m_next only counts how
 * many of them belong to the coming sync. BeginRelease moves m_next to the end of m_waiting, and
 * ReleaseWhatIsOnDisk takes finished batches from its front. BeginReceipt and EndReceipt enclose
 * the handling of one connection's event, and measure what it has added to the record.
 */
#include "server/events/event_path.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/app/app.h"
#include "messaging/events/server_events.h"
#include "messaging/table_changes.h"
#include "messaging/transport/network.h"
#include "server/clients/client_matcher.h"
#include "server/files/game_safe.h"

namespace murvel {

namespace {

// A record that costs the disk noticeably more than an answer's.
constexpr std::uint64_t kLargeRecordBytes = 64 * 1024;

}  // namespace

EventPath::EventPath(QIVApp& app, CGEHandler& handler, CGameSafe& gameSafe, CClientMatcher& clients,
                     const Network& network)
    : m_app(app),
      m_handler(handler),
      m_gameSafe(gameSafe),
      m_clients(clients),
      m_network(network),
      m_calls(app) {
    m_gameSafe.SetSyncObserver([this] { ReleaseWhatIsOnDisk(); });
}

EventPath::~EventPath() {
    // The observer captured this object, so the GameSafe must not keep it any longer than the
    // object lives.
    m_gameSafe.SetSyncObserver({});
}

EventPath::Receipt EventPath::BeginReceipt(CGEServerSocket& connection) {
    return {connection.weak_from_this(), m_gameSafe.RecordedBytes()};
}

void EventPath::EndReceipt(const Receipt& receipt) {
    // Less than before when a failed write has been cut back.
    const std::uint64_t recorded = m_gameSafe.RecordedBytes();
    const auto connection = receipt.connection.lock();
    // This test also keeps the unsigned subtraction below from wrapping round when the record has
    // become shorter.
    if (recorded <= receipt.recordedBefore || !connection) {
        return;
    }
    const std::uint64_t bytes = recorded - receipt.recordedBefore;
    m_next.recorded.emplace_back(receipt.connection, bytes);
    Unsynced& unsynced = m_unsynced[receipt.connection];
    unsynced.bytes += bytes;
    // The bytes add up over several events: after records of 40 KiB and 30 KiB the sum of 70 KiB
    // passes the limit of 64 KiB, and the second one takes the hold. While that hold lives, no
    // other is taken.
    if (unsynced.bytes >= kLargeRecordBytes && unsynced.hold.expired()) {
        std::shared_ptr<void> hold = connection->HoldDelivery();
        // Only a weak pointer stays here. The batch owns the hold, so delivery goes on when the
        // batch lets go of it.
        unsynced.hold = hold;
        m_next.deliveryHolds.push_back(std::move(hold));
    }
    PostRelease();
}

void EventPath::PostEvent(std::unique_ptr<CGameEvent> event) {
    RecordReceived(*event);
    m_handler.PostEvent(std::move(event));
}

void EventPath::RecordReceived(CGameEvent& event) {
    event.time = CalendarSeconds();
    // Taken also from an event that is not recorded, so that its bytes are not held while it is handled.
    std::shared_ptr<const ReceivedRecord::Pieces> record = event.receivedRecord.Take();
    if (!event.IsRecorded()) {
        return;
    }
    if (record) {
        m_gameSafe.Record(kReceivedTag, EncodedEvent(event, std::move(record)));
    } else {
        m_gameSafe.Record(kReceivedTag, event);
    }
    PostRelease();
}

void EventPath::PostNextPeriod(int period) {
    PostEvent(std::make_unique<CGEMMNextPeriod>(period));
}

void EventPath::Perform(std::function<void()> action) {
    m_handler.Perform(std::move(action));
}

void EventPath::SendToPlayer(const CPlayer& player, const CGameEvent& event) {
    SendRecorded(player, EncodedEvent(event));
}

void EventPath::SendToEachPlayer(const CGameEvent& event) {
    const EncodedEvent encoded(event);
    for (const CPlayer& player : m_clients.Players()) {
        SendRecorded(player, encoded);
    }
}

void EventPath::SendToSubjects(const CGameEvent& event, std::span<const int> subjects) {
    const EncodedEvent encoded(event);
    for (const int subject : subjects) {
        if (const CPlayer* player = m_clients.GetPlayer(subject)) {
            SendRecorded(*player, encoded);
        }
    }
}

void EventPath::SendTablesToEachPlayer(int period, const CMultiVarTable& tables) {
    const EncodedTables encoded(period, tables);
    for (const CPlayer& player : m_clients.Players()) {
        SendRecorded(player, encoded.ForSubject(player.GetIndex()));
    }
}

void EventPath::SendChanges(int period, const CMultiVarTable& declaration, const CMultiVarTable& context) {
    const TableChanges changes = CollectTableChanges(period, declaration, context);
    if (changes.message.modifications.empty()) {
        return;
    }
    if (changes.onlyTo) {
        SendToSubjects(changes.message, *changes.onlyTo);
    } else {
        Broadcast(changes.message);
    }
}

void EventPath::Broadcast(const CGameEvent& event) {
    if (m_clients.Players().empty()) {
        return;
    }
    const std::int64_t now = CalendarSeconds();
    EncodedEvent encoded(event);
    // The shared record is stamped with no subject. The loop then stamps the same encoded event
    // anew for each receiver, with the one time taken above.
    encoded.Stamp(now, kNoSubject);
    Record(kBroadcastTag, encoded);
    for (const CPlayer& player : m_clients.Players()) {
        encoded.Stamp(now, player.GetIndex());
        Deliver(player, encoded);
    }
}

void EventPath::SendDirectly(const CPlayer& player, const CGameEvent& event) {
    if (CGEServerSocket* connection = player.GetConnection()) {
        SendDirectly(*connection, event);
    }
}

void EventPath::SendDirectly(CGEServerSocket& connection, const CGameEvent& event) {
    Hold(connection, EncodedEvent(event));
}

void EventPath::SendRecorded(const CPlayer& player, EncodedEvent event) {
    event.Stamp(CalendarSeconds(), player.GetIndex());
    Record(player.GetIndex(), event);
    Deliver(player, std::move(event));
}

void EventPath::Deliver(const CPlayer& player, EncodedEvent event) {
    CGEServerSocket* connection = player.GetConnection();
    // A client that awaits its restore is passed over like one that is away; SendRecorded and
    // Broadcast have recorded the event before they come here.
    if (connection != nullptr && !connection->awaitsRestore) {
        Hold(*connection, std::move(event));
    }
}

void EventPath::Record(int tag, const EncodedEvent& event) {
    m_gameSafe.Record(tag, event);
    PostRelease();
}

void EventPath::Hold(CGEServerSocket& connection, EncodedEvent event) {
    PostRelease();
    // Events for A, B and again A give the entries A with 2 and B with 1: the third finds A's
    // place 0 in the map and only raises its count.
    const auto [place, isNew] = m_nextPlaces.try_emplace(connection.weak_from_this(), m_next.held.size());
    if (isNew) {
        m_next.held.push_back({connection.weak_from_this()});
    }
    ++m_next.held[place->second].count;
    connection.Hold(std::move(event));
}

// The release is posted behind the messages that other clients have delivered meanwhile, so a room that
// answers all at once shares one sync. Records whose events have no answer reach the disk then too.
void EventPath::PostRelease() {
    // Only the first call in a turn posts; the flag stays set until BeginRelease runs.
    if (!std::exchange(m_releasePosted, true)) {
        m_calls.Post([this] { BeginRelease(); });
    }
}

// What needs no sync of its own, such as a restored client's replay, still leaves behind what waits for one.
void EventPath::BeginRelease() {
    m_releasePosted = false;
    // The places are indices into m_next.held, which the next line empties, so they must go with
    // it.
    m_nextPlaces.clear();
    Batch& batch = m_waiting.emplace_back(std::exchange(m_next, {}));
    batch.handOver = m_gameSafe.BeginSync(m_network.HasEventsWaiting() ? CGameSafe::OtherWork::Waiting
                                                                       : CGameSafe::OtherWork::None);
    ReleaseWhatIsOnDisk();
}

// A connection whose large record is on the disk goes on only after the sync that others' records wait for
// meanwhile, if there is one, so that its next record does not make theirs wait a second time.
void EventPath::ReleaseWhatIsOnDisk() {
    // Batches leave strictly from the front. Release takes a connection's oldest events by count,
    // so a later batch going first would send events whose records still wait.
    while (!m_waiting.empty() && m_gameSafe.IsOnDisk(m_waiting.front().handOver)) {
        Batch batch = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!batch.deliveryHolds.empty() && (m_releasePosted || !m_waiting.empty())) {
            Batch& later = m_waiting.empty() ? m_next : m_waiting.front();
            // Only deliveryHolds are passed on, and they arrive as deferredHolds, so a connection
            // is put off by one further batch at most. Holds that stay in this batch end with it,
            // after its messages have been released.
            std::ranges::move(batch.deliveryHolds, std::back_inserter(later.deferredHolds));
        }
        for (const auto& [connection, bytes] : batch.recorded) {
            const auto unsynced = m_unsynced.find(connection);
            if (unsynced == m_unsynced.end()) {
                continue;
            }
            // EndReceipt added these same bytes to both places, so the sum comes down to exactly
            // zero once the last batch with this connection's records is on the disk. The map
            // orders by owner, so the entry of a connection that has been destroyed is still found
            // and erased.
            unsynced->second.bytes -= bytes;
            if (unsynced->second.bytes == 0) {
                m_unsynced.erase(unsynced);
            }
        }
        for (const Batch::Held& held : batch.held) {
            // A connection that is gone took its held events with it, so its count is simply
            // dropped.
            if (const auto connection = held.connection.lock()) {
                connection->Release(held.count);
            }
        }
    }
}

std::int64_t EventPath::CalendarSeconds() const {
    return m_app.World().clock.SecondsSince1970();
}

}  // namespace murvel
