// A connected TCP socket with its two threads. Only the network makes these; others see a CGESocket.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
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
#include "foundation/lazy_deque.h"
#include "messaging/transport/network.h"
#include "messaging/transport/tcp_network.h"

namespace murvel {

// A socket with the context that it must not outlive.
struct TcpSocket {
    std::shared_ptr<asio::io_context> context;
    asio::ip::tcp::socket socket{*context};
};

// What waits for the GUI thread over all connections of a network, in bytes as they came, with the records
// that are still being read, and the places for records larger than a connection may have waiting.
class ReceivedBudget {
public:
    ReceivedBudget(std::size_t limit, std::size_t largePlaces) : m_limit(limit), m_largePlaces(largePlaces) {}

    // While the total is over the limit and the connection has something waiting already (`ownBytes`),
    // unless or until `proceed` or `end` is set. False when `end` is set and `proceed` is not.
    bool WaitForRoom(const std::atomic<std::size_t>& ownBytes, const std::atomic<bool>& proceed,
                     const std::atomic<bool>& end);
    bool IsFull();
    void Add(std::size_t bytes);
    void Remove(std::size_t bytes);
    // Until a place for a large record is free, unless or until `proceed` or `end` is set. Whether one was
    // taken: the caller gives it back once the record's event has been handled or dropped.
    bool TakeLargePlace(const std::atomic<bool>& proceed, const std::atomic<bool>& end);
    void ReturnLargePlaces(std::size_t count);
    // After `proceed` or `end` has been set.
    void WakeAll();
    // Events that wait in the connections to be handed to their receivers.
    void NoteQueued() { ++m_queuedEvents; }
    void NoteTaken(std::size_t count) { m_queuedEvents -= count; }
    bool HasQueued() const { return m_queuedEvents > 0; }

private:
    const std::size_t m_limit;
    const std::size_t m_largePlaces;
    std::mutex m_mutex;
    std::condition_variable m_room;
    std::size_t m_total = 0;
    std::size_t m_largeTaken = 0;
    std::atomic<std::size_t> m_queuedEvents = 0;
};

class TcpConnection final : public CGESocket {
public:
    // Throws std::system_error when the system has no descriptor left for it.
    TcpConnection(QIVApp& app, TcpSocket socket, const PeerLimits& limits,
                  std::shared_ptr<ReceivedBudget> budget);
    ~TcpConnection() override;

    void Start(EventReceiver& receiver) override;
    void FinishReceiving() override;
    void PauseDelivery() override;
    void ResumeDelivery() override;
    std::shared_ptr<void> HoldDelivery() override;
    void SendEvents(std::vector<EncodedEvent> events) override;
    std::string PeerAddress() const override { return m_peerAddress; }

private:
    class Sink;

    // What waits to be sent, in order. Small events are kept as their bytes, which take hardly more memory
    // than they are long, so that the limit on what waits bounds the memory too. Large ones stay as they are,
    // since their bulk may be shared with other connections.
    using Outgoing = std::vector<std::variant<std::string, EncodedEvent>>;

    struct Received {
        std::unique_ptr<CGameEvent> event;
        std::size_t bytes = 0;
        // It holds one of the budget's places for large records.
        bool large = false;
    };
    // What an event that the receiver has been given counts against the limits until it is done with it.
    struct Passing {
        std::size_t bytes = 0;
        bool large = false;
    };

    // On the receiving thread.
    void ReceiveAll();
    bool WaitToRead();
    bool QueueReceived(std::unique_ptr<CGameEvent> event, std::size_t bytes, bool large);
    bool TakeLargePlace();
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
    bool PassOn(std::size_t count, bool evenWhileHeld = false);
    std::size_t ReceivedCount();
    Received TakeReceived();
    void NoteHandled(const Passing& passed);
    void ReturnLargePlace();
    bool TakeLoss();

    QIVApp& m_app;
    const PeerLimits m_limits;
    const std::shared_ptr<ReceivedBudget> m_budget;
    TcpSocket m_tcp;
    std::string m_peerAddress;
    EventReceiver* m_receiver = nullptr;
    CallQueue m_calls;
    // Lets a delivery notice that the receiver has destroyed the connection.
    const std::shared_ptr<bool> m_alive = std::make_shared<bool>();
    // Made with the connection, so that a want of descriptors shows before the connection is handed over.
    ReadableWait m_readable;
    std::thread m_receiveThread;
    std::thread m_sendThread;

    // Set when the connection is stopped for its last events. They are all kept, up to the limit's bytes.
    std::atomic<bool> m_stopped = false;
    // Set with m_broken, for the budget's wait.
    std::atomic<bool> m_breaking = false;
    // The bytes of m_received and of the events that the receiver is handling: a large event that is being
    // handled is not joined by the next one, so one connection holds about one of them at a time.
    std::atomic<std::size_t> m_receivedBytes = 0;
    // The budget's places for large records that this connection holds: for the record being read and for
    // events that wait or are being handled.
    std::atomic<std::size_t> m_largePlaces = 0;
    // On the receiving thread.
    std::size_t m_eventsAfterStop = 0;

    // Guards everything below.
    std::mutex m_mutex;
    bool m_broken = false;

    std::condition_variable m_roomToReceive;
    LazyDeque<Received> m_received;
    bool m_deliveryPending = false;
    // On the GUI thread.
    bool m_deliveryPaused = false;
    int m_deliveryHolds = 0;
    // Of the event that is being handed over, until it has been handled or held.
    Passing m_passing;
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
