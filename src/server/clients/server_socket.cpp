#include "server/clients/server_socket.h"

namespace murvel {

CGEServerSocket::CGEServerSocket(std::unique_ptr<CGESocket> socket, ConnectionObserver& observer)
    : m_observer(observer), m_socket(std::move(socket)) {
    m_socket->Start(*this);
}

void CGEServerSocket::Release() {
    m_socket->SendEvents(std::exchange(m_held, {}));
}

void CGEServerSocket::OnEventReceived(std::unique_ptr<CGameEvent> event) {
    m_observer.OnEventReceived(*this, std::move(event));
}

void CGEServerSocket::OnConnectionLost() {
    m_observer.OnConnectionLost(*this);
}

}  // namespace murvel
