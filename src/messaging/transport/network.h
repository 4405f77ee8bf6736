// How the programs reach each other: connections that carry events, listeners, and the network that makes
// both. tcp_network.h has the real thing; tests use one in memory. Everything here is called on the GUI
// thread and calls back on it, through the event loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "messaging/encoded_event.h"
#include "messaging/game_event.h"

namespace murvel {

// Sorvane listens on this port plus its channel.
inline constexpr int kBasePort = 7000;
inline constexpr int kHighestPort = 65535;

// Whether a channel gives a port that exists.
constexpr bool IsValidChannel(int channel) {
    return channel > -kBasePort && channel <= kHighestPort - kBasePort;
}

// Either call may destroy the connection.
class EventReceiver {
public:
    virtual ~EventReceiver() = default;

    virtual void OnEventReceived(std::unique_ptr<CGameEvent> event) = 0;
    // Called once, after the last event: the peer has gone, sent what cannot be read, or stopped reading.
    virtual void OnConnectionLost() = 0;
};

// One end of a connection. Destroying it closes the connection and drops what has not been sent yet.
class CGESocket {
public:
    virtual ~CGESocket() = default;

    // Begins to receive and to send. The receiver must outlive the connection.
    virtual void Start(EventReceiver& receiver) = 0;

    // For a connection that is about to go: stops it, and hands the receiver at once all that had reached
    // this end, up to the network's limits, but not the loss. It waits for nothing that is still on the way.
    // The receiver may destroy the connection meanwhile.
    virtual void FinishReceiving() = 0;

    // While paused, the connection hands the receiver nothing, not even its loss: what arrives waits in it,
    // and once its limits are reached nothing more is read. FinishReceiving hands over all the same.
    virtual void PauseDelivery() = 0;
    // Hands over at once what waited, and goes on as before. The receiver may destroy the connection
    // meanwhile.
    virtual void ResumeDelivery() = 0;

    // For the receiver, within OnEventReceived: until the hold that it gets is let go, the event that is
    // being handed over counts against the connection's limits, and nothing more is handed over, except by
    // FinishReceiving. So a receiver that must finish with an event after it has returned keeps the peer to
    // its own pace. Letting go does nothing once the connection is gone, and must happen on the GUI thread.
    virtual std::shared_ptr<void> HoldDelivery() = 0;

    // These only queue, and never fail: a broken connection reports itself to the receiver.
    virtual void SendEvents(std::vector<EncodedEvent> events) = 0;
    void SendEvent(const CGameEvent& event) { SendEvents({EncodedEvent(event)}); }

    // The dotted IPv4 address of the other end.
    virtual std::string PeerAddress() const = 0;
};

// Listens until it is destroyed.
class Listener {
public:
    virtual ~Listener() = default;

    virtual int Port() const = 0;
};

enum class ListenFailure { None, PortUnavailable, CannotListen };

struct ListenResult {
    std::unique_ptr<Listener> listener{};
    ListenFailure failure = ListenFailure::None;
};

class Network {
public:
    // Gets a connection that has not been started.
    using AcceptCall = std::function<void(std::unique_ptr<CGESocket>)>;
    // Told that a connection could not be taken or served for want of descriptors, which it then waits for
    // or loses.
    using ShortageCall = std::function<void()>;

    virtual ~Network() = default;

    // On every local address. Port 0 takes any free port.
    virtual ListenResult Listen(int port, AcceptCall onAccept, ShortageCall onShortage = {}) = 0;

    // Waits for the outcome, and gives null on failure. The host is a name or a dotted address.
    virtual std::unique_ptr<CGESocket> Connect(std::string_view host, int port) = 0;

    // Tries the hosts in turn until one accepts a connection, and closes that again. Returns at once.
    virtual void Knock(std::vector<std::string> hosts, int port) = 0;

    // The dotted IPv4 addresses of a host; none when it is unknown. Waits for the answer.
    virtual std::vector<std::string> Resolve(std::string_view host) = 0;

    // Whether any of its connections has received events that it has not handed to its receiver yet, paused
    // or held ones too: the GUI thread is likely to have more to handle soon.
    virtual bool HasEventsWaiting() const = 0;
};

}  // namespace murvel
