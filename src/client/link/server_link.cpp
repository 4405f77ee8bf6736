/*
 * Opens the restart listener once, then goes round the configured servers until one is reached and
 * introduced to, or the attempt is given up. The listener must exist before a server is tried,
 * because its port is part of the introduction. It outlives single connections, as does the
 * address of the last server, by which a later knock can be recognised. A knock carries no message
 * that is read here: the visitor's address alone decides whether the restart callback runs.
 */
#include "client/link/server_link.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "client/link/configuration.h"
#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"

namespace murvel {
namespace {

bool Contains(const std::vector<std::string>& addresses, const std::string& address) {
    return std::ranges::find(addresses, address) != addresses.end();
}

}  // namespace

ServerLink::ServerLink(const ClientOptions& options, const Clock& clock, Network& network,
                       CGEHandler& handler, std::function<void()> onRestartRequest)
    : m_options(options),
      m_clock(clock),
      m_network(network),
      m_handler(handler),
      m_onRestartRequest(std::move(onRestartRequest)) {}

bool ServerLink::Connect(OnNoServer onNoServer) {
    // The old connection goes before the listener is checked, so whenever this returns false there
    // is no connection left.
    m_connection.reset();
    if (!m_restartListener && !ListenForRestart()) {
        return false;
    }
    while (!TryServers()) {
        if (onNoServer == OnNoServer::GiveUp ||
            !AskQuestion("Failed to connect to Sorvane\nTry again?", "Yes", "No")) {
            return false;
        }
    }
    return true;
}

void ServerLink::SendEvent(const CGameEvent& event) {
    if (m_connection) {
        m_connection->SendEvent(event);
    }
}

std::string ServerLink::GetClientName() const {
    return m_connection ? m_connection->GetClientName() : std::string();
}

bool ServerLink::ListenForRestart() {
    for (int port = kHighestRestartPort; port >= kLowestRestartPort; --port) {
        // A result with neither a listener nor CannotListen leads on to the next lower port: 7999,
        // 7998 and so on down to 7001. The callback holds a pointer to this link, which therefore
        // must not move while the listener exists.
        ListenResult result = m_network.Listen(port, std::bind_front(&ServerLink::OnKnock, this));
        if (result.failure == ListenFailure::CannotListen) {
            ShowMessage("Socket could not listen.");
            return false;
        }
        if (result.listener) {
            m_restartListener = std::move(result.listener);
            return true;
        }
    }
    ShowMessage("No free channel or other problem with setting up communication.");
    return false;
}

// The files are read for every round, since a server that starts meanwhile writes its address there.
bool ServerLink::TryServers() {
    const int port = FindServerPort(m_options);
    for (const std::string& host : FindServers(m_options)) {
        std::unique_ptr<CGESocket> socket = m_network.Connect(host, port);
        if (!socket) {
            continue;
        }
        auto connection =
            std::make_unique<CGEClientSocket>(std::move(socket), FindClientName(m_options), m_handler);
        // The connection becomes the link's own only after Init has succeeded; otherwise it is
        // dropped here and the next host is tried. Connect has made sure that there is a listener
        // to ask for its port.
        if (connection->Init(m_restartListener->Port(), m_clock.Now())) {
            m_lastServerAddress = connection->ServerAddress();
            m_connection = std::move(connection);
            return true;
        }
    }
    return false;
}

void ServerLink::OnKnock(std::unique_ptr<CGESocket> visitor) {
    // The address is read first, because the visitor's socket is gone after the next line.
    const std::string address = visitor->PeerAddress();
    visitor.reset();
    if (MayRestart(address)) {
        m_onRestartRequest();
    }
}

// A restart throws the subject out of the session, so not everybody on the network may cause one.
bool ServerLink::MayRestart(const std::string& address) const {
    const auto isAt = [&](const std::string& host) { return Contains(m_network.Resolve(host), address); };
    // The two plain comparisons come first, so host names are resolved only for an address that
    // neither matches. FindServers reads the configuration anew, so a server listed since the last
    // connection may ask too.
    return address == m_lastServerAddress || Contains(GetTheApp().World().network.Addresses(), address) ||
           std::ranges::any_of(FindServers(m_options), isAt);
}

}  // namespace murvel
