// A network in memory, so that a server and its clients can run in one process on a fake clock. Events really
// travel as bytes, and arrive through the event loop.
//
//     MemoryLan lan;
//     MemoryNetwork serverSide(lan, serverApp);
//     MemoryNetwork clientSide(lan, clientApp);
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/app/timer.h"
#include "messaging/transport/network.h"

namespace murvel::test {

inline constexpr char kLoopbackAddress[] = "127.0.0.1";

class MemoryListener;

// What the computers have in common. It must outlive their listeners.
struct MemoryLan {
    using Endpoint = std::pair<std::string, int>;

    // Host names with their addresses. Any other host stands for itself.
    std::map<std::string, std::string, std::less<>> names = {{"localhost", kLoopbackAddress}};
    // Every attempt to connect or knock, successful or not.
    std::vector<Endpoint> dialled;
    std::map<Endpoint, MemoryListener*> listeners;
};

class MemoryConnection final : public CGESocket {
public:
    MemoryConnection(QIVApp& app, std::string peerAddress);
    ~MemoryConnection() override;

    // Sends anything, such as garbage or half a record.
    void SendBytes(std::string_view bytes);

    void Start(EventReceiver& receiver) override;
    void FinishReceiving() override;
    void PauseDelivery() override { m_paused = true; }
    void ResumeDelivery() override;
    std::shared_ptr<void> HoldDelivery() override;
    void SendEvents(std::vector<EncodedEvent> events) override;
    std::string PeerAddress() const override { return m_peerAddress; }

private:
    friend class MemoryNetwork;

    void Disconnect();
    void RequestDelivery();
    void Deliver();
    std::unique_ptr<CGameEvent> TakeEvent();
    // A whole event, or what ends the connection.
    bool HasEventWaiting() const;

    std::string m_peerAddress;
    MemoryConnection* m_peer = nullptr;
    EventReceiver* m_receiver = nullptr;
    // Passes on nothing through the event loop, like a receiving thread that has fallen behind.
    bool m_holdsBack = false;
    bool m_paused = false;
    int m_deliveryHolds = 0;
    // Throws once when stopped for its last events, as on a want of memory.
    bool m_failsFinishing = false;
    std::string m_inbox;
    std::size_t m_consumed = 0;
    CallQueue m_calls;
    const std::shared_ptr<MemoryConnection*> m_self = std::make_shared<MemoryConnection*>(this);
};

// One program's view of the network. Programs that have the same address share a computer and its ports.
class MemoryNetwork final : public Network {
public:
    MemoryNetwork(MemoryLan& lan, QIVApp& app, std::string address = kLoopbackAddress)
        : m_lan(lan), m_app(app), m_address(std::move(address)) {}

    // Connect, with the type that can send bytes.
    std::unique_ptr<MemoryConnection> Dial(std::string_view host, int port);
    // Pulls the cable: both ends of each of this program's connections report the loss.
    void DropConnections();
    // This program's connections of now keep what reaches them from the event loop, as if their receiving
    // threads had fallen behind, and pass it on only when asked to at once. Later connections do not.
    void HoldBackDeliveries();
    // This program's connections of now throw std::bad_alloc the next time that they are stopped for their
    // last events.
    void FailFinishing();

    // Each of this program's listeners reports a shortage of descriptors, as if a connection had found none.
    void RunOutOfDescriptors();

    ListenResult Listen(int port, AcceptCall onAccept, ShortageCall onShortage = {}) override;
    std::unique_ptr<CGESocket> Connect(std::string_view host, int port) override { return Dial(host, port); }
    void Knock(std::vector<std::string> hosts, int port) override;
    std::vector<std::string> Resolve(std::string_view host) override;
    bool HasEventsWaiting() const override;

private:
    std::unique_ptr<MemoryConnection> MakeEnd(std::string peerAddress);

    MemoryLan& m_lan;
    QIVApp& m_app;
    std::string m_address;
    std::vector<std::weak_ptr<MemoryConnection*>> m_connections;
};

}  // namespace murvel::test
