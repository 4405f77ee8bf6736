// Sorvane's side of one client's connection: who the client is, its slot, and what waits to be sent to it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/lazy_deque.h"
#include "messaging/transport/network.h"
#include "server/clients/player.h"

namespace murvel {

// Either call may destroy the connection.
class ConnectionObserver {
public:
    virtual ~ConnectionObserver() = default;

    virtual void OnEventReceived(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event) = 0;
    virtual void OnConnectionLost(CGEServerSocket& connection) = 0;
};

// The client matcher owns it. To remember one across a dialog, keep weak_from_this().
class CGEServerSocket : public std::enable_shared_from_this<CGEServerSocket>, private EventReceiver {
public:
    // Starts the socket.
    CGEServerSocket(std::unique_ptr<CGESocket> socket, ConnectionObserver& observer);

    const ClientIdentity& GetIdentity() const { return m_identity; }
    const std::string& GetClientName() const { return m_identity.name; }
    bool IsNamed() const { return !m_identity.name.empty(); }
    // Null while it has no slot.
    CPlayer* GetPlayer() const { return m_player; }

    // Stops the connection, and passes on at once all that had reached it. That may destroy the connection.
    void FinishReceiving() { m_socket->FinishReceiving(); }

    // Until Resume, what the connection receives waits, and so does its loss: what is being handled now may
    // open a dialog, and what comes after it must not overtake it. It waits in the socket, which reads no
    // more than its limits once that is full; only what FinishReceiving hands over waits here.
    void Pause();
    // Passes on what waited, and what arrives meanwhile. That may destroy the connection.
    void Resume();

    // Events are held until the GameSafe has reached the disk, and then leave together.
    void Hold(EncodedEvent event) { m_held.push_back(std::move(event)); }
    // Sends the first so many of them.
    void Release(std::size_t count);
    // See CGESocket.
    std::shared_ptr<void> HoldDelivery() { return m_socket->HoldDelivery(); }

    // The client has taken over a slot and has not been told its situation yet. Until then, the session's
    // news would mean nothing to it.
    bool awaitsRestore = false;

private:
    friend class CClientMatcher;

    void OnEventReceived(std::unique_ptr<CGameEvent> event) override;
    void OnConnectionLost() override;

    ConnectionObserver& m_observer;
    ClientIdentity m_identity;
    bool m_paused = false;
    LazyDeque<std::unique_ptr<CGameEvent>> m_waiting;
    bool m_lossWaiting = false;
    CPlayer* m_player = nullptr;
    LazyDeque<EncodedEvent> m_held;
    std::unique_ptr<CGESocket> m_socket;
};

}  // namespace murvel
