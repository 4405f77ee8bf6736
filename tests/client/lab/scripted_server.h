// A server that sends what it is told to, and keeps what its latest client sends.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "tests/messaging/support/event_inbox.h"
#include "tests/messaging/support/memory_network.h"
#include "tests/support/test_app.h"

namespace murvel::test {

class ScriptedServer {
public:
    ScriptedServer(TestApp& host, MemoryLan& lan, std::string address = kLoopbackAddress,
                   int port = kBasePort)
        : network(lan, host.app, std::move(address)), m_loop(host.world.loop) {
        const auto accept = [this](std::unique_ptr<CGESocket> connection) {
            m_connection = std::move(connection);
            m_connection->Start(inbox);
        };
        m_listener = network.Listen(port, accept).listener;
    }

    // Each lets the client handle it before it returns.
    void Send(const CGameEvent& event) {
        Connection().SendEvent(event);
        m_loop.RunPending();
    }
    void SendBytes(std::string_view bytes) {
        Connection().SendBytes(bytes);
        m_loop.RunPending();
    }

    void StopListening() { m_listener.reset(); }

    MemoryNetwork network;
    EventInbox inbox;

private:
    MemoryConnection& Connection() {
        m_loop.RunPending();
        return dynamic_cast<MemoryConnection&>(*m_connection);
    }

    FakeLoop& m_loop;
    std::unique_ptr<Listener> m_listener;
    std::unique_ptr<CGESocket> m_connection;
};

}  // namespace murvel::test
