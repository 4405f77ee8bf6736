/*
 * Introduces this client to the server with a single event, then passes what arrives to the
 * handler without looking into it.
 */
#include "client/link/client_socket.h"

#include <optional>
#include <utility>

#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"
#include "foundation/app/system.h"
#include "messaging/events/session_events.h"

namespace murvel {

CGEClientSocket::CGEClientSocket(std::unique_ptr<CGESocket> socket, std::string clientName,
                                 CGEHandler& handler)
    : m_clientName(std::move(clientName)), m_handler(handler), m_socket(std::move(socket)) {}

bool CGEClientSocket::Init(int restartPort, Milliseconds now) {
    // Asked for first, so that a failure leaves the socket unstarted and nothing sent.
    const std::optional<std::string> addresses = GetLocalIPAddresses();
    if (!addresses) {
        ShowMessage("Could not get IP address.");
        return false;
    }
    // The receiver has to be in place before the introduction goes out, since the server may
    // answer it at once.
    m_socket->Start(*this);
    CGESMClientInfo info(m_clientName, *addresses, restartPort);
    info.time = now;
    SendEvent(info);
    return true;
}

void CGEClientSocket::OnEventReceived(std::unique_ptr<CGameEvent> event) {
    m_handler.PostEvent(std::move(event));
}

}  // namespace murvel
