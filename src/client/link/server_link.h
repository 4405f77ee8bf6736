// Finds Sorvane, keeps the connection to it, and listens on the port through which Sorvane asks for a
// restart.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/link/client_socket.h"
#include "client/startup/client_options.h"
#include "messaging/transport/network.h"

namespace murvel {

// What happens when no server answers.
enum class OnNoServer { AskToRetry, GiveUp };

class ServerLink {
public:
    static constexpr int kHighestRestartPort = 7999;
    static constexpr int kLowestRestartPort = 7001;

    // All four must outlive the link. `onRestartRequest` is called only for a computer that may ask.
    ServerLink(const ClientOptions& options, const Clock& clock, Network& network, CGEHandler& handler,
               std::function<void()> onRestartRequest);

    // Drops the connection, if there is one, and tries each server in turn.
    bool Connect(OnNoServer onNoServer);

    // Does nothing without a connection.
    void SendEvent(const CGameEvent& event);

    // Empty without a connection.
    std::string GetClientName() const;

private:
    bool ListenForRestart();
    bool TryServers();
    void OnKnock(std::unique_ptr<CGESocket> visitor);
    bool MayRestart(const std::string& address) const;

    const ClientOptions& m_options;
    const Clock& m_clock;
    Network& m_network;
    CGEHandler& m_handler;
    std::function<void()> m_onRestartRequest;
    std::string m_lastServerAddress;
    std::unique_ptr<Listener> m_restartListener;
    std::unique_ptr<CGEClientSocket> m_connection;
};

}  // namespace murvel
