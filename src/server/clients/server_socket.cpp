/*
 * Stands between a socket and the observer: incoming events go straight through, or into a queue
 * while paused, and outgoing ones collect until Release sends the oldest. The observer may destroy
 * the connection in any call, which decides how Resume is written.
 */
#include "server/clients/server_socket.h"

#include <algorithm>
#include <iterator>

namespace murvel {

CGEServerSocket::CGEServerSocket(std::unique_ptr<CGESocket> socket, ConnectionObserver& observer)
    : m_observer(observer), m_socket(std::move(socket)) {
    m_socket->Start(*this);
}

void CGEServerSocket::Release(std::size_t count) {
    std::vector<EncodedEvent> events;
    if (const std::size_t taken = std::min(count, m_held.size()); taken > 0) {
        const auto end = m_held.begin() + static_cast<std::ptrdiff_t>(taken);
        events.assign(std::make_move_iterator(m_held.begin()), std::make_move_iterator(end));
        m_held.erase(m_held.begin(), end);
    }
    m_socket->SendEvents(std::move(events));
}

void CGEServerSocket::Pause() {
    m_paused = true;
    m_socket->PauseDelivery();
}

void CGEServerSocket::Resume() {
    const std::weak_ptr<CGEServerSocket> alive = weak_from_this();
    // The connection is still paused here, so an event that arrives during a call joins the back
    // of the queue and keeps its order. After each call the weak pointer is tested before a member
    // is touched.
    while (!alive.expired() && !m_waiting.empty()) {
        std::unique_ptr<CGameEvent> event = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_observer.OnEventReceived(*this, std::move(event));
    }
    if (alive.expired()) {
        return;
    }
    m_paused = false;
    m_socket->ResumeDelivery();
    // The loss is reported last, after all events that came before it.
    if (!alive.expired() && m_lossWaiting) {
        m_observer.OnConnectionLost(*this);
    }
}

void CGEServerSocket::OnEventReceived(std::unique_ptr<CGameEvent> event) {
    if (m_paused) {
        m_waiting.push_back(std::move(event));
    } else {
        m_observer.OnEventReceived(*this, std::move(event));
    }
}

void CGEServerSocket::OnConnectionLost() {
    if (m_paused) {
        m_lossWaiting = true;
    } else {
        m_observer.OnConnectionLost(*this);
    }
}

}  // namespace murvel
