// A connected TCP socket with its two threads. Only the network makes these; others see a CGESocket.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "foundation/app/timer.h"
#include "foundation/io/native_socket.h"
#include "messaging/transport/network.h"
#include "messaging/transport/tcp_network.h"

namespace murvel {

// A socket with the context that it must not outlive.
struct TcpSocket {
    std::shared_ptr<asio::io_context> context;
    asio::ip::tcp::socket socket{*context};
};

class TcpConnection final : public CGESocket {
public:
    TcpConnection(QIVApp& app, TcpSocket socket, const PeerLimits& limits);
    ~TcpConnection() override;

    void Start(EventReceiver& receiver) override;
    void FinishReceiving() override;
    void SendEvents(std::vector<EncodedEvent> events) override;
    std::string PeerAddress() const override { return m_peerAddress; }

private:
    class Sink;

    // What waits to be sent, in order. Small events are kept as their bytes, which take hardly more memory
    // than they are long, so that the limit on what waits bounds the memory too. Large ones stay as they are,
    // since their bulk may be shared with other connections.
    using Outgoing = std::vector<std::variant<std::string, EncodedEvent>>;

    // On the receiving thread.
    void ReceiveAll();
    bool QueueReceived(std::unique_ptr<CGameEvent> event);
    bool WaitForRoom(std::unique_lock<std::mutex>& lock);
    // On the GUI thread.
    void WriteAtOnce(const std::vector<EncodedEvent>& events);
    void QueueOutgoing(EncodedEvent event);
    // On the sending thread.
    void SendAll();
    Outgoing WaitForOutgoing();
    void NoteSent(std::size_t bytes);
    bool WaitForPeerToTake();
    // On any thread, under the lock.
    bool IsStalled(std::chrono::steady_clock::time_point now) const;
    // On any thread.
    void Break();
    void ReportEnd();
    void RequestDelivery();
    // Also on the GUI thread.
    void Deliver();
    bool PassOn(std::size_t count);
    std::size_t ReceivedCount();
    std::unique_ptr<CGameEvent> TakeReceived();
    bool TakeLoss();

    QIVApp& m_app;
    const PeerLimits m_limits;
    TcpSocket m_tcp;
    std::string m_peerAddress;
    EventReceiver* m_receiver = nullptr;
    CallQueue m_calls;
    // Lets a delivery notice that the receiver has destroyed the connection.
    const std::shared_ptr<bool> m_alive = std::make_shared<bool>();
    // Made before the threads start, since there may be no means left for it.
    std::unique_ptr<ReadableWait> m_readable;
    std::thread m_receiveThread;
    std::thread m_sendThread;

    // Set when the connection is stopped for its last events. They are all kept, up to the limit's bytes.
    std::atomic<bool> m_stopped = false;
    // On the receiving thread.
    std::size_t m_eventsAfterStop = 0;

    // Guards everything below.
    std::mutex m_mutex;
    bool m_broken = false;

    std::condition_variable m_roomToReceive;
    std::deque<std::unique_ptr<CGameEvent>> m_received;
    bool m_deliveryPending = false;
    bool m_lossToReport = false;

    std::condition_variable m_somethingToSend;
    // Set while one thread writes, so that the other keeps out and records never mix.
    bool m_writing = false;
    // Begins with what a write from the GUI thread has left.
    Outgoing m_outgoing;
    std::size_t m_backlogBytes = 0;
    std::chrono::steady_clock::time_point m_lastProgress;
};

}  // namespace murvel
