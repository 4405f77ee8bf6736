// Mirrel's connection to Sorvane. Its loss changes nothing: the screen stays until Sorvane asks for a
// restart.
#pragma once

#include <memory>
#include <string>

#include "foundation/app/outside_world.h"
#include "messaging/event_handler.h"
#include "messaging/transport/network.h"

namespace murvel {

class CGEClientSocket final : private EventReceiver {
public:
    // What arrives is posted to the handler, which must outlive the connection.
    CGEClientSocket(std::unique_ptr<CGESocket> socket, std::string clientName, CGEHandler& handler);

    // Introduces the client, stamped with the time on its clock. False, after a message, when this computer
    // has no address to give.
    bool Init(int restartPort, Milliseconds now);

    void SendEvent(const CGameEvent& event) { m_socket->SendEvent(event); }

    const std::string& GetClientName() const { return m_clientName; }
    std::string ServerAddress() const { return m_socket->PeerAddress(); }

private:
    void OnEventReceived(std::unique_ptr<CGameEvent> event) override;
    void OnConnectionLost() override {}

    std::string m_clientName;
    CGEHandler& m_handler;
    std::unique_ptr<CGESocket> m_socket;
};

}  // namespace murvel
