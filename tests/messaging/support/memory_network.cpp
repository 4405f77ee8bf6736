/*
 * Joins pairs of connection ends within one process: what one end sends is appended to the other's
 * inbox, and a call posted on the receiving side's app reads it back into events. Dial creates
 * both ends, links them by raw peer pointers and leaves the far one with the listener, found by
 * address and port in the shared MemoryLan. Networks keep only weak references to their ends,
 * through m_self, which also let the delivery loops notice that a handler has destroyed their
 * connection.
 */
#include "tests/messaging/support/memory_network.h"

#include <algorithm>
#include <deque>
#include <new>

#include "foundation/objects/archive.h"

namespace murvel::test {
namespace {

constexpr int kFirstFreePort = 49152;

}  // namespace

class MemoryListener final : public Listener {
public:
    MemoryListener(MemoryLan& lan, MemoryLan::Endpoint endpoint, MemoryNetwork& owner, QIVApp& app,
                   Network::AcceptCall onAccept, Network::ShortageCall onShortage)
        : m_lan(lan),
          m_endpoint(std::move(endpoint)),
          m_owner(owner),
          m_onAccept(std::move(onAccept)),
          m_onShortage(std::move(onShortage)),
          m_calls(app) {
        m_lan.listeners[m_endpoint] = this;
    }
    ~MemoryListener() override { m_lan.listeners.erase(m_endpoint); }

    int Port() const override { return m_endpoint.second; }
    MemoryNetwork& Owner() const { return m_owner; }

    void ReportShortage() const {
        if (m_onShortage) {
            m_onShortage();
        }
    }

    // The accept call runs later, from the loop, so Dial returns its own end first. The lambda
    // calls its copy of onAccept last and touches no member of the listener after that.
    void Offer(std::unique_ptr<CGESocket> connection) {
        m_backlog.push_back(std::move(connection));
        m_calls.Post([this, onAccept = m_onAccept] {
            auto accepted = std::move(m_backlog.front());
            m_backlog.pop_front();
            onAccept(std::move(accepted));
        });
    }

private:
    MemoryLan& m_lan;
    MemoryLan::Endpoint m_endpoint;
    MemoryNetwork& m_owner;
    Network::AcceptCall m_onAccept;
    Network::ShortageCall m_onShortage;
    std::deque<std::unique_ptr<CGESocket>> m_backlog;
    CallQueue m_calls;
};

MemoryConnection::MemoryConnection(QIVApp& app, std::string peerAddress)
    : m_peerAddress(std::move(peerAddress)), m_calls(app) {}

MemoryConnection::~MemoryConnection() {
    Disconnect();
}

void MemoryConnection::SendBytes(std::string_view bytes) {
    if (m_peer != nullptr) {
        m_peer->m_inbox += bytes;
        m_peer->RequestDelivery();
    }
}

void MemoryConnection::Start(EventReceiver& receiver) {
    m_receiver = &receiver;
    RequestDelivery();
}

void MemoryConnection::SendEvents(std::vector<EncodedEvent> events) {
    MemorySink sink;
    for (const EncodedEvent& event : events) {
        event.WriteTo(sink);
    }
    SendBytes(sink.Bytes());
}

// Clears both peer pointers first, so a second call, or the other end's destructor, finds null and
// does nothing. Both ends then ask for a delivery, which hands over what the inbox still holds
// before it reports the loss.
void MemoryConnection::Disconnect() {
    if (MemoryConnection* peer = std::exchange(m_peer, nullptr)) {
        peer->m_peer = nullptr;
        peer->RequestDelivery();
        RequestDelivery();
    }
}

void MemoryConnection::RequestDelivery() {
    m_calls.Post([this] { Deliver(); });
}

// Works past a pause, a hold or held-back deliveries, which only Deliver checks. Disconnecting
// first fixes what the inbox holds; the loss itself is left to a later Deliver.
void MemoryConnection::FinishReceiving() {
    if (std::exchange(m_failsFinishing, false)) {
        throw std::bad_alloc();
    }
    Disconnect();
    const std::weak_ptr<MemoryConnection*> alive = m_self;
    while (!alive.expired() && m_receiver != nullptr) {
        auto event = TakeEvent();
        if (!event) {
            return;
        }
        m_receiver->OnEventReceived(std::move(event));
    }
}

void MemoryConnection::ResumeDelivery() {
    m_paused = false;
    Deliver();
}

// The returned pointer is null and serves only for its deleter, which runs when the last copy
// goes. Of two holds, the first release leaves a count of 1 and the second asks for delivery. A
// hold may outlive the connection.
std::shared_ptr<void> MemoryConnection::HoldDelivery() {
    ++m_deliveryHolds;
    return std::shared_ptr<void>(nullptr, [alive = std::weak_ptr(m_self)](void*) {
        if (const auto self = alive.lock(); self && --(*self)->m_deliveryHolds == 0) {
            (*self)->RequestDelivery();
        }
    });
}

void MemoryConnection::Deliver() {
    const std::weak_ptr<MemoryConnection*> alive = m_self;
    while (!alive.expired() && m_receiver != nullptr && !m_holdsBack && !m_paused && m_deliveryHolds == 0) {
        if (auto event = TakeEvent()) {
            m_receiver->OnEventReceived(std::move(event));
            continue;
        }
        if (m_peer == nullptr) {
            // The receiver is cleared before the call, so the loss is told once and no member is
            // read after a handler that may destroy the connection.
            std::exchange(m_receiver, nullptr)->OnConnectionLost();
        }
        return;
    }
}

// Null when no whole event is left. What cannot be read ends the connection.
std::unique_ptr<CGameEvent> MemoryConnection::TakeEvent() {
    try {
        while (m_consumed < m_inbox.size()) {
            MemorySource source(std::string_view(m_inbox).substr(m_consumed));
            CVersionArchive archive(source, kNoVersionWord);
            auto event = ReadEvent(archive);
            // Reached only when the record was whole. Otherwise m_consumed still points at the
            // record's start, and it is read again from there once more bytes have come.
            m_consumed += archive.Position();
            if (event) {
                return event;
            }
        }
    } catch (const ArchiveError& error) {
        // Bytes that cannot be read are discarded with all that follows them. Disconnect clears
        // m_peer, so a running Deliver reports the loss in the same pass.
        if (error.GetCause() != ArchiveError::Cause::EndOfFile) {
            m_consumed = m_inbox.size();
            Disconnect();
        }
    }
    // With 100 bytes in the inbox and records of 40, two are consumed, 80 bytes are erased here
    // and the 20 of the unfinished third stay.
    m_inbox.erase(0, std::exchange(m_consumed, 0));
    return nullptr;
}

bool MemoryConnection::HasEventWaiting() const {
    if (m_consumed == m_inbox.size()) {
        return false;
    }
    try {
        MemorySource source(std::string_view(m_inbox).substr(m_consumed));
        CVersionArchive archive(source, kNoVersionWord);
        static_cast<void>(ReadEvent(archive));
        return true;
    } catch (const ArchiveError& error) {
        // Half a record does not count as waiting, but an unreadable one does, since delivery
        // still has to end the connection over it.
        return error.GetCause() != ArchiveError::Cause::EndOfFile;
    }
}

std::unique_ptr<MemoryConnection> MemoryNetwork::Dial(std::string_view host, int port) {
    const MemoryLan::Endpoint endpoint(Resolve(host).front(), port);
    m_lan.dialled.push_back(endpoint);
    const auto listener = m_lan.listeners.find(endpoint);
    if (listener == m_lan.listeners.end()) {
        return nullptr;
    }
    auto ours = MakeEnd(endpoint.first);
    // The far end is made by the listener's network, so its calls run on that program's app and
    // that network can drop it.
    auto theirs = listener->second->Owner().MakeEnd(m_address);
    ours->m_peer = theirs.get();
    theirs->m_peer = ours.get();
    listener->second->Offer(std::move(theirs));
    return ours;
}

void MemoryNetwork::DropConnections() {
    for (const auto& connection : std::exchange(m_connections, {})) {
        if (const auto alive = connection.lock()) {
            (*alive)->Disconnect();
        }
    }
}

void MemoryNetwork::HoldBackDeliveries() {
    for (const auto& connection : m_connections) {
        if (const auto alive = connection.lock()) {
            (*alive)->m_holdsBack = true;
        }
    }
}

void MemoryNetwork::FailFinishing() {
    for (const auto& connection : m_connections) {
        if (const auto alive = connection.lock()) {
            (*alive)->m_failsFinishing = true;
        }
    }
}

ListenResult MemoryNetwork::Listen(int port, AcceptCall onAccept, ShortageCall onShortage) {
    MemoryLan::Endpoint endpoint(m_address, port == 0 ? kFirstFreePort : port);
    while (port == 0 && m_lan.listeners.contains(endpoint)) {
        ++endpoint.second;
    }
    if (port < 0 || port > kHighestPort || m_lan.listeners.contains(endpoint)) {
        return {.failure = ListenFailure::PortUnavailable};
    }
    return {.listener = std::make_unique<MemoryListener>(m_lan, endpoint, *this, m_app, std::move(onAccept),
                                                         std::move(onShortage))};
}

void MemoryNetwork::RunOutOfDescriptors() {
    for (const auto& [endpoint, listener] : m_lan.listeners) {
        if (endpoint.first == m_address) {
            listener->ReportShortage();
        }
    }
}

void MemoryNetwork::Knock(std::vector<std::string> hosts, int port) {
    for (const std::string& host : hosts) {
        // The end that Dial returns dies within this condition, which hangs up at once; the
        // listener is still offered the other end.
        if (Dial(host, port)) {
            return;
        }
    }
}

std::vector<std::string> MemoryNetwork::Resolve(std::string_view host) {
    const auto name = m_lan.names.find(host);
    // Always exactly one entry, which Dial relies on when it takes the front.
    return {name != m_lan.names.end() ? name->second : std::string(host)};
}

bool MemoryNetwork::HasEventsWaiting() const {
    return std::ranges::any_of(m_connections, [](const auto& connection) {
        const auto alive = connection.lock();
        return alive && (*alive)->HasEventWaiting();
    });
}

std::unique_ptr<MemoryConnection> MemoryNetwork::MakeEnd(std::string peerAddress) {
    std::erase_if(m_connections, [](const auto& connection) { return connection.expired(); });
    auto end = std::make_unique<MemoryConnection>(m_app, std::move(peerAddress));
    m_connections.push_back(end->m_self);
    return end;
}

}  // namespace murvel::test
