// Where clients come in: the listening socket, and the check of everything that arrives on a connection. What
// a client says about the sender or the owner of an event is never believed.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/app/timer.h"
#include "messaging/event_handler.h"
#include "messaging/transport/network.h"
#include "server/clients/server_socket.h"

namespace murvel {

class Session;

class ClientGate : private ConnectionObserver {
public:
    ClientGate(Session& session, Network& network, QIVApp& app)
        : m_session(session), m_network(network), m_calls(app) {}

    // Writes the address file for the clients and listens. False after a message.
    bool StartNetwork();

private:
    // A connection that names itself and waits for an earlier takeover of that name to end.
    struct WaitingTakeover {
        std::weak_ptr<CGEServerSocket> connection;
        std::unique_ptr<CGameEvent> info;
    };

    void OnEventReceived(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event) override;
    void OnConnectionLost(CGEServerSocket& connection) override;
    void OnClientInfo(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event);
    void TakeOver(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event);
    // Ends the name's takeover when nobody waits for it any more.
    std::optional<WaitingTakeover> NextTakeover(const std::string& name);
    void AbandonTakeover(const std::string& name, const std::weak_ptr<CGEServerSocket>& failed);
    void OnShortOfDescriptors();
    // Believes nothing of what the client wrote about the sender and the owner.
    void Pass(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event);
    bool Identify(CGEServerSocket& connection, const CGESMClientInfo& info);
    bool LetPredecessorFinish(CGEServerSocket& connection, const std::string& name);

    Session& m_session;
    Network& m_network;
    std::unique_ptr<Listener> m_listener;
    // The names whose takeover is under way, each with the connections that wait their turn, oldest first.
    std::map<std::string, std::deque<WaitingTakeover>> m_takeovers;
    bool m_shortageShown = false;
    CallQueue m_calls;
};

}  // namespace murvel
