#include "server/clients/client_gate.h"

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/app/system.h"
#include "foundation/text/cell_text.h"
#include "messaging/events/session_events.h"
#include "server/session.h"

namespace murvel {

bool ClientGate::StartNetwork() {
    const SessionSettings& settings = m_session.Settings();
    if (!WriteServerAddressFile(settings.mirrelDir)) {
        ShowMessage("Could not get or write server's adress. Possible reasons:\n"
                    "- TCP/IP not installed or no network card installed.\n"
                    "- Server has no write permission in current directory.");
        return false;
    }
    ListenResult result = m_network.Listen(
        kBasePort + settings.channel,
        [this](std::unique_ptr<CGESocket> socket) {
            m_session.Clients().AddClient(std::move(socket), *this);
        },
        [this] { OnShortOfDescriptors(); });
    m_listener = std::move(result.listener);
    if (result.failure == ListenFailure::PortUnavailable) {
        ShowMessage(
            "Error when initializing network.\n"
            "Possible reasons:\n\n"
            "- You have restarted Sorvane but some network processes are still alive. "
            "In this case you have to wait or to restart the computer.\n\n"
            "- Sorvane is already open.\nOpen documents with the menu or by dragging them into Sorvane.");
    } else if (result.failure == ListenFailure::CannotListen) {
        ShowMessage("Socket could not listen.");
    }
    return m_listener != nullptr;
}

// Once, through the event loop, so that it interrupts nothing and the room goes on while it is open.
void ClientGate::OnShortOfDescriptors() {
    if (std::exchange(m_shortageShown, true)) {
        return;
    }
    const std::string text = fmt::format(
        "With {} clients connected, the system gives Sorvane no more open files: further clients cannot "
        "connect.\n\nRaise the limit of open files (ulimit -n) and restart Sorvane.",
        m_session.Clients().GetConnectionCount());
    m_calls.Post([text] { ShowMessage(text); });
}

void ClientGate::OnEventReceived(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event) {
    if (dynamic_cast<const CGESMClientInfo*>(event.get()) != nullptr) {
        OnClientInfo(connection, std::move(event));
        return;
    }
    if (auto* entry = dynamic_cast<CGESMTimeLog*>(event.get())) {
        entry->clientName = connection.GetClientName();
    } else if (connection.GetPlayer() == nullptr) {
        return;
    }
    Pass(connection, std::move(event));
}

// One takeover of a name at a time. Letting the older connection finish may open a dialog, and a client whose
// link keeps breaking may connect again under its name meanwhile; that connection waits until the slot has
// changed hands and the new holder has handled what it received, and then takes the slot over in turn. So
// every connection is finished in the slot before the next one has it, and the newest ends up with it.
void ClientGate::OnClientInfo(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event) {
    const std::string name = BlankOutSeparators(static_cast<const CGESMClientInfo&>(*event).name);
    if (connection.IsNamed() || name.empty()) {
        TakeOver(connection, std::move(event));
        return;
    }
    if (const auto underWay = m_takeovers.find(name); underWay != m_takeovers.end()) {
        connection.Pause();
        underWay->second.push_back({connection.weak_from_this(), std::move(event)});
        return;
    }
    m_takeovers.try_emplace(name);
    std::weak_ptr<CGEServerSocket> current = connection.weak_from_this();
    try {
        TakeOver(connection, std::move(event));
        while (std::optional<WaitingTakeover> next = NextTakeover(name)) {
            current = next->connection;
            if (CGEServerSocket* successor = current.lock().get()) {
                TakeOver(*successor, std::move(next->info));
            }
        }
    } catch (...) {
        AbandonTakeover(name, current);
        throw;
    }
}

// The connection whose takeover failed may still be paused, and those that wait for the name would wait for
// good: they are all dropped, so that their clients connect again.
void ClientGate::AbandonTakeover(const std::string& name, const std::weak_ptr<CGEServerSocket>& failed) {
    std::vector<std::weak_ptr<CGEServerSocket>> dropped{failed};
    if (const auto takeover = m_takeovers.find(name); takeover != m_takeovers.end()) {
        for (const WaitingTakeover& successor : takeover->second) {
            dropped.push_back(successor.connection);
        }
        m_takeovers.erase(takeover);
    }
    std::vector<CGEServerSocket*> alive;
    for (const auto& connection : dropped) {
        if (CGEServerSocket* socket = connection.lock().get()) {
            alive.push_back(socket);
        }
    }
    m_session.Commands().DiscardClients(alive);
}

void ClientGate::TakeOver(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event) {
    const std::weak_ptr<const CGEServerSocket> alive = connection.weak_from_this();
    if (Identify(connection, static_cast<const CGESMClientInfo&>(*event))) {
        Pass(connection, std::move(event));
    }
    if (!alive.expired()) {
        connection.Resume();
    }
}

std::optional<ClientGate::WaitingTakeover> ClientGate::NextTakeover(const std::string& name) {
    const auto takeover = m_takeovers.find(name);
    std::deque<WaitingTakeover>& waiting = takeover->second;
    if (waiting.empty()) {
        m_takeovers.erase(takeover);
        return std::nullopt;
    }
    WaitingTakeover next = std::move(waiting.front());
    waiting.pop_front();
    return next;
}

void ClientGate::Pass(CGEServerSocket& connection, std::unique_ptr<CGameEvent> event) {
    const CPlayer* player = connection.GetPlayer();
    event->source = player != nullptr ? player->GetIndex() : kNoSubject;
    event->target = kNoSubject;
    event->owner = kNoOwner;
    const EventPath::Receipt receipt = m_session.Events().BeginReceipt(connection);
    if (dynamic_cast<const ClientMessage*>(event.get()) != nullptr) {
        m_session.Events().PostEvent(std::move(event));
    } else {
        m_session.Events().RecordReceived(*event);
    }
    m_session.Events().EndReceipt(receipt);
}

// False when the message is refused, which may have closed the connection.
bool ClientGate::Identify(CGEServerSocket& connection, const CGESMClientInfo& info) {
    if (connection.IsNamed()) {
        return false;
    }
    if (info.name.empty()) {
        OnConnectionLost(connection);
        return false;
    }
    ClientIdentity identity{BlankOutSeparators(info.name), BlankOutSeparators(info.addresses),
                            info.restartPort};
    if (!LetPredecessorFinish(connection, identity.name)) {
        return false;
    }
    m_session.Clients().OnClientInfo(connection, std::move(identity));
    connection.awaitsRestore = connection.GetPlayer() != nullptr && m_session.Runs().IsSessionStarted();
    m_session.Events().SendDirectly(connection, CGEMSSessionInfo(m_session.Files().GetSessionName()));
    return true;
}

// The connection that this one replaces goes, but what the client said on it before is handled first, as that
// connection's and in its slot, so that the slot changes hands only after it. Handling it may open a dialog,
// which may see this connection go too: false then. What the client sends on this one meanwhile waits until
// its name has been handled.
bool ClientGate::LetPredecessorFinish(CGEServerSocket& connection, const std::string& name) {
    const std::weak_ptr<const CGEServerSocket> alive = connection.weak_from_this();
    if (CGEServerSocket* predecessor = m_session.Clients().FindConnection(name)) {
        connection.Pause();
        predecessor->FinishReceiving();
    }
    return !alive.expired();
}

void ClientGate::OnConnectionLost(CGEServerSocket& connection) {
    m_session.Commands().DiscardClients({&connection});
}

}  // namespace murvel
