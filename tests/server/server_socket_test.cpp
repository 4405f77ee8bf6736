// Sorvane's side of a connection: what it holds while idle, how the events held for the disk leave, and
// what it reads over real sockets.
#include "server/clients/server_socket.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

#include "foundation/scope_guard.h"
#include "messaging/encoded_event.h"
#include "messaging/events/session_events.h"
#include "messaging/messaging_classes.h"
#include "messaging/transport/tcp_network.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using asio::ip::tcp;

constexpr std::size_t kMegabyte = PeerLimits::kMegabyte;

// Notes the descriptions of the time logs that it is handed.
struct Descriptions : ConnectionObserver {
    void OnEventReceived(CGEServerSocket& /*connection*/, std::unique_ptr<CGameEvent> event) override {
        const std::string& text = dynamic_cast<const CGESMTimeLog&>(*event).description;
        order.push_back(text.substr(0, text.find('x')));
    }
    void OnConnectionLost(CGEServerSocket& /*connection*/) override { ++losses; }

    std::vector<std::string> order;
    int losses = 0;
};

class ServerSocketOverTcp : public AppTest {
protected:
    ServerSocketOverTcp() { RegisterMessagingClasses(); }

    // Runs the event loop until the count has not changed for a while.
    void RunUntilStill(const std::atomic<std::size_t>& count) {
        constexpr auto kStill = std::chrono::milliseconds(300);
        std::size_t last = count;
        auto since = std::chrono::steady_clock::now();
        ASSERT_TRUE(world.loop.RunUntil([&] {
            if (count != last) {
                last = count;
                since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - since >= kStill;
        }));
    }
};

// A takeover's dialog pauses the new connection. What its client sends meanwhile waits in the socket, which
// reads no more than its limits, so a client that goes on sending holds only a few records of the heap; once
// resumed, everything follows in order.
TEST_F(ServerSocketOverTcp, PausedConnectionReadsNoMoreThanItsLimits) {
    constexpr std::size_t kRecords = 32;
    std::vector<std::string> records;
    for (std::size_t index = 0; index < kRecords; ++index) {
        std::string text = std::to_string(index);
        text.resize(kMegabyte, 'x');
        records.push_back(ObjectToBytes(CGESMTimeLog(text)));
    }
    const std::unique_ptr<Network> network = MakeTcpNetwork(app);
    Descriptions observer;
    std::shared_ptr<CGEServerSocket> connection;
    const auto own = network->Listen(0, [&](std::unique_ptr<CGESocket> socket) {
        connection = std::make_shared<CGEServerSocket>(std::move(socket), observer);
        connection->Pause();
    });
    asio::io_context context;
    tcp::socket peer(context);
    peer.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(own.listener->Port())});
    ASSERT_TRUE(world.loop.RunUntil([&] { return connection != nullptr; }));

    std::atomic<std::size_t> written = 0;
    {
        const AllocationMeter meter;
        const std::jthread writer([&] {
            std::error_code error;
            for (const std::string& record : records) {
                if (asio::write(peer, asio::buffer(record), error); error) {
                    return;
                }
                ++written;
            }
        });
        // So that a failure does not leave the writer waiting for good.
        const ScopeGuard hangUp([&peer] {
            std::error_code ignored;
            peer.shutdown(tcp::socket::shutdown_both, ignored);
        });
        RunUntilStill(written);
        EXPECT_LT(written, kRecords);
        EXPECT_TRUE(observer.order.empty());
        // Each record read costs about twice its bytes, as its text grows while it arrives.
        EXPECT_LE(meter.Bytes(), 3 * 2 * kMegabyte);

        connection->Resume();
        ASSERT_TRUE(world.loop.RunUntil([&] { return observer.order.size() == kRecords; }));
    }
    for (std::size_t index = 0; index < kRecords; ++index) {
        EXPECT_EQ(observer.order[index], std::to_string(index));
    }
    EXPECT_EQ(observer.losses, 0);
}

class CountingSocket final : public CGESocket {
public:
    explicit CountingSocket(std::vector<std::size_t>& sent) : m_sent(sent) {}

    void Start(EventReceiver& /*receiver*/) override {}
    void FinishReceiving() override {}
    void PauseDelivery() override {}
    void ResumeDelivery() override {}
    std::shared_ptr<void> HoldDelivery() override { return nullptr; }
    // The size of each event, which tells them apart here.
    void SendEvents(std::vector<EncodedEvent> events) override {
        for (const EncodedEvent& event : events) {
            m_sent.push_back(event.Size());
        }
    }
    std::string PeerAddress() const override { return "127.0.0.1"; }

private:
    std::vector<std::size_t>& m_sent;
};

class Unobserved final : public ConnectionObserver {
public:
    void OnEventReceived(CGEServerSocket& /*connection*/, std::unique_ptr<CGameEvent> /*event*/) override {}
    void OnConnectionLost(CGEServerSocket& /*connection*/) override {}
};

// A room of 500 has 500 of them, most of the time with nothing waiting: each holds itself and its socket, and
// no queue until something waits in it.
TEST(ServerSocket, AnIdleConnectionHoldsItselfAndItsSocketOnly) {
    Unobserved observer;
    std::vector<std::size_t> sent;
    std::size_t bytes = 0;
    {
        const AllocationMeter meter;
        const auto connection =
            std::make_shared<CGEServerSocket>(std::make_unique<CountingSocket>(sent), observer);
        bytes = meter.Bytes();
    }
    // make_shared's count of owners and its alignment: a few words.
    constexpr std::size_t kSharedOwnership = 64;
    EXPECT_LE(bytes, sizeof(CGEServerSocket) + sizeof(CountingSocket) + kSharedOwnership);
}

TEST(ServerSocket, HeldEventsLeaveInTheirOrderAsManyAsAreReleased) {
    Unobserved observer;
    std::vector<std::size_t> sent;
    const auto connection =
        std::make_shared<CGEServerSocket>(std::make_unique<CountingSocket>(sent), observer);
    std::vector<std::size_t> sizes;
    for (const char* description : {"a", "bb", "ccc"}) {
        const CGESMTimeLog event(description);
        sizes.push_back(EncodedEvent(event).Size());
        connection->Hold(EncodedEvent(event));
    }
    connection->Release(0);
    EXPECT_TRUE(sent.empty());
    connection->Release(2);
    EXPECT_EQ(sent, (std::vector{sizes[0], sizes[1]}));
    connection->Release(5);
    EXPECT_EQ(sent, sizes);
    connection->Release(1);
    EXPECT_EQ(sent.size(), 3U);
}

}  // namespace
}  // namespace murvel::test
