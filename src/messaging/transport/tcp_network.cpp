#include "messaging/transport/tcp_network.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include "messaging/transport/tcp_connection.h"

namespace murvel {
namespace {

using asio::ip::tcp;

// A lab's computers answer at once or not at all; the system would wait for minutes.
constexpr std::chrono::seconds kConnectTimeout(5);
constexpr std::chrono::milliseconds kAcceptRetryDelay(100);

tcp::resolver::results_type LookUp(asio::io_context& context, std::string_view host, int port) {
    // The resolver would take an empty name for this computer, and cut the port to 16 bits.
    if (host.empty() || port < 0 || port > kHighestPort) {
        return {};
    }
    std::error_code ignored;
    return tcp::resolver(context).resolve(tcp::v4(), host, std::to_string(port),
                                          tcp::resolver::numeric_service, ignored);
}

// Runs a context on a thread of its own, and abandons what is unfinished when it is destroyed.
class ContextThread {
public:
    explicit ContextThread(asio::io_context& context)
        : m_context(context), m_thread([&context] {
              const auto keepRunning = asio::make_work_guard(context);
              context.run();
          }) {}
    ~ContextThread() {
        m_context.stop();
        m_thread.join();
    }

private:
    asio::io_context& m_context;
    std::thread m_thread;
};

bool IsShortOfDescriptors(std::error_code error) {
    return error == std::errc::too_many_files_open || error == std::errc::too_many_files_open_in_system ||
           error == asio::error::no_descriptors;
}

class TcpListener final : public Listener {
public:
    TcpListener(QIVApp& app, const PeerLimits& limits, std::shared_ptr<ReceivedBudget> budget,
                Network::AcceptCall onAccept, Network::ShortageCall onShortage)
        : m_app(app),
          m_limits(limits),
          m_budget(std::move(budget)),
          m_onAccept(std::move(onAccept)),
          m_onShortage(std::move(onShortage)),
          m_calls(app) {}

    ListenFailure Open(int port) {
        std::error_code error;
        m_acceptor.open(tcp::v4(), error);
        // After a crash the port must be free at once, though its old connections still linger.
        m_acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        m_acceptor.bind({tcp::v4(), static_cast<asio::ip::port_type>(port)}, error);
        if (error) {
            return ListenFailure::PortUnavailable;
        }
        m_acceptor.listen(tcp::acceptor::max_listen_connections, error);
        if (error) {
            return error == asio::error::address_in_use ? ListenFailure::PortUnavailable
                                                        : ListenFailure::CannotListen;
        }
        m_port = m_acceptor.local_endpoint(error).port();
        AcceptNext();
        m_thread.emplace(m_context);
        return ListenFailure::None;
    }

    int Port() const override { return m_port; }

private:
    void AcceptNext() {
        auto accepted = std::make_shared<TcpSocket>(TcpSocket{m_socketContext});
        m_acceptor.async_accept(accepted->socket, [this, accepted](std::error_code error) {
            if (error) {
                if (IsShortOfDescriptors(error)) {
                    m_calls.Post([this] { ReportShortage(); });
                }
                // Out of descriptors, say. Trying again at once would spin.
                m_retry.expires_after(kAcceptRetryDelay);
                m_retry.async_wait([this](std::error_code) { AcceptNext(); });
                return;
            }
            m_calls.Post([this, accepted] { HandOver(std::move(*accepted)); });
            AcceptNext();
        });
    }

    // The peer that cannot be served loses its connection, and may try again.
    void HandOver(TcpSocket socket) {
        std::unique_ptr<TcpConnection> connection;
        try {
            connection = std::make_unique<TcpConnection>(m_app, std::move(socket), m_limits, m_budget);
        } catch (const std::system_error& error) {
            if (IsShortOfDescriptors(error.code())) {
                ReportShortage();
            }
            return;
        }
        // The call may destroy the listener.
        const Network::AcceptCall onAccept = m_onAccept;
        onAccept(std::move(connection));
    }

    void ReportShortage() const {
        if (m_onShortage) {
            m_onShortage();
        }
    }

    QIVApp& m_app;
    const PeerLimits m_limits;
    const std::shared_ptr<ReceivedBudget> m_budget;
    const Network::AcceptCall m_onAccept;
    const Network::ShortageCall m_onShortage;
    CallQueue m_calls;
    int m_port = 0;
    // Nobody runs this one, so that data for the connections wakes no third thread.
    const std::shared_ptr<asio::io_context> m_socketContext = std::make_shared<asio::io_context>();
    asio::io_context m_context;
    tcp::acceptor m_acceptor{m_context};
    asio::steady_timer m_retry{m_context};
    std::optional<ContextThread> m_thread;
};

// One knock, which keeps itself alive through its pending operations.
class Knocker : public std::enable_shared_from_this<Knocker> {
public:
    Knocker(asio::io_context& context, std::vector<std::string> hosts, int port)
        : m_context(context),
          m_hosts(std::move(hosts)),
          m_port(port),
          m_socket(context),
          m_timeout(context) {}

    void TryNextHost() {
        if (m_next == m_hosts.size()) {
            return;
        }
        const auto endpoints = LookUp(m_context, m_hosts[m_next++], m_port);
        m_timeout.expires_after(kConnectTimeout);
        m_timeout.async_wait([self = shared_from_this(), attempt = m_next](std::error_code cancelled) {
            if (!cancelled && attempt == self->m_next) {
                self->m_socket.close(cancelled);
            }
        });
        asio::async_connect(m_socket, endpoints, [self = shared_from_this()](std::error_code error, auto&&) {
            self->m_timeout.cancel();
            if (error) {
                self->TryNextHost();
            }
        });
    }

private:
    asio::io_context& m_context;
    std::vector<std::string> m_hosts;
    std::size_t m_next = 0;
    int m_port;
    tcp::socket m_socket;
    asio::steady_timer m_timeout;
};

class TcpNetwork final : public Network {
public:
    TcpNetwork(QIVApp& app, const PeerLimits& limits) : m_app(app), m_limits(limits) {}

    ListenResult Listen(int port, AcceptCall onAccept, ShortageCall onShortage) override {
        if (port < 0 || port > kHighestPort) {
            return {.failure = ListenFailure::PortUnavailable};
        }
        auto listener = std::make_unique<TcpListener>(m_app, m_limits, m_budget, std::move(onAccept),
                                                      std::move(onShortage));
        if (const ListenFailure failure = listener->Open(port); failure != ListenFailure::None) {
            return {.failure = failure};
        }
        return {.listener = std::move(listener)};
    }

    std::unique_ptr<CGESocket> Connect(std::string_view host, int port) override {
        TcpSocket tcp{std::make_shared<asio::io_context>()};
        bool connected = false;
        asio::async_connect(tcp.socket, LookUp(*tcp.context, host, port),
                            [&connected](std::error_code error, auto&&) { connected = !error; });
        tcp.context->run_for(kConnectTimeout);
        if (!connected) {
            return nullptr;
        }
        try {
            return std::make_unique<TcpConnection>(m_app, std::move(tcp), m_limits, m_budget);
        } catch (const std::system_error&) {
            return nullptr;
        }
    }

    void Knock(std::vector<std::string> hosts, int port) override {
        if (!m_knockThread) {
            m_knockThread.emplace(m_context);
        }
        asio::post(m_context, [this, hosts = std::move(hosts), port]() mutable {
            std::make_shared<Knocker>(m_context, std::move(hosts), port)->TryNextHost();
        });
    }

    std::vector<std::string> Resolve(std::string_view host) override {
        std::vector<std::string> addresses;
        for (const auto& entry : LookUp(m_context, host, 0)) {
            addresses.push_back(entry.endpoint().address().to_string());
        }
        return addresses;
    }

    bool HasEventsWaiting() const override { return m_budget->HasQueued(); }

private:
    QIVApp& m_app;
    const PeerLimits m_limits;
    // Shared by all connections, which may outlive the network. Large records are read one at a time: no
    // client of a session sends one, and each must reach the disk before the answers recorded after it, so
    // two in turn would make an answer wait for both.
    const std::shared_ptr<ReceivedBudget> m_budget =
        std::make_shared<ReceivedBudget>(m_limits.allReceivedBytes, std::size_t{1});
    asio::io_context m_context;
    std::optional<ContextThread> m_knockThread;
};

}  // namespace

std::unique_ptr<Network> MakeTcpNetwork(QIVApp& app, const PeerLimits& limits) {
    return std::make_unique<TcpNetwork>(app, limits);
}

}  // namespace murvel
