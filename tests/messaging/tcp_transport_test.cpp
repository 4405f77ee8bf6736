// Connections over real sockets.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gmock/gmock.h>
#include <linux/sockios.h>
#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/resource.h>

#include "foundation/scope_guard.h"
#include "messaging/events/session_events.h"
#include "messaging/messaging_classes.h"
#include "messaging/transport/tcp_network.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/messaging/support/event_inbox.h"
#include "tests/messaging/support/memory_network.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"
#include "tests/support/patience.h"

namespace murvel::test {
namespace {

using asio::ip::tcp;
using testing::ElementsAre;

constexpr std::size_t kMegabyte = PeerLimits::kMegabyte;

// Until the other end's system has acknowledged all that was written, which then waits there to be read. The
// event loop does not run meanwhile.
bool WaitUntilAcknowledged(tcp::socket& socket) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuiPatienceMs);
    int unacknowledged = 0;
    while (ioctl(socket.native_handle(), SIOCOUTQ, &unacknowledged) == 0 && unacknowledged > 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    return unacknowledged == 0;
}

struct End {
    EventInbox inbox;
    std::unique_ptr<CGESocket> socket;
};

class TcpTransport : public AppTest {
protected:
    TcpTransport() {
        RegisterMessagingClasses();
        Listen({});
    }

    void Listen(const PeerLimits& limits) {
        network = MakeTcpNetwork(app, limits);
        listener =
            network
                ->Listen(
                    0, [this](auto socket) { Keep(accepted, std::move(socket)); }, [this] { ++shortages; })
                .listener;
    }

    static End& Keep(std::deque<End>& ends, std::unique_ptr<CGESocket> socket) {
        End& end = ends.emplace_back();
        end.socket = std::move(socket);
        end.socket->Start(end.inbox);
        return end;
    }

    void WaitFor(const std::function<bool()>& condition) { ASSERT_TRUE(world.loop.RunUntil(condition)); }

    // Each returns when the other end is the last of the accepted ones.
    End& Connect() {
        End& end = Keep(dialled, network->Connect(kLoopbackAddress, listener->Port()));
        WaitForAccept();
        return end;
    }

    tcp::socket ConnectRaw() {
        tcp::socket socket(context);
        socket.connect(
            {asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(listener->Port())});
        WaitForAccept();
        return socket;
    }

    void WaitForAccept() {
        WaitFor([this, before = accepted.size()] { return accepted.size() > before; });
    }

    asio::io_context context;
    std::unique_ptr<Network> network;
    std::deque<End> accepted;
    std::deque<End> dialled;
    std::unique_ptr<Listener> listener;
    int shortages = 0;
};

TEST_F(TcpTransport, EventsOfAnySizeArriveInOrderInBothDirections) {
    End& client = Connect();
    End& server = accepted.back();
    std::vector<std::string> texts;
    for (int index = 0; index < 2000; ++index) {
        texts.push_back(std::to_string(index) + std::string(index == 700 ? 3 * kMegabyte : index % 50, 'x'));
        client.socket->SendEvent(CGESMTimeLog(texts.back()));
        server.socket->SendEvent(CGESMTimeLog(texts.back()));
    }
    for (const End* end : {&client, &server}) {
        WaitFor([&] { return end->inbox.events.size() == texts.size(); });
        EXPECT_TRUE(
            std::ranges::equal(end->inbox.All<CGESMTimeLog>(), texts, {}, &CGESMTimeLog::description));
        EXPECT_EQ(end->socket->PeerAddress(), kLoopbackAddress);
    }
}

// Written in one go, so that a record's bytes and the beginning of the next arrive in the same read.
TEST_F(TcpTransport, EachEventKeepsTheBytesOfItsRecordWhereTheReceiverRecordsThem) {
    for (const bool keeps : {true, false}) {
        Listen({.keepsRecords = keeps});
        tcp::socket peer = ConnectRaw();
        const std::string records[] = {ObjectToBytes(CGESMTimeLog("first")),
                                       ObjectToBytes(CGESMTimeLog(std::string(100'000, 'x'))),
                                       ObjectToBytes(CGEMSIDInfo())};
        asio::write(peer, asio::buffer(records[0] + records[1] + records[2]));
        End& server = accepted.back();
        WaitFor([&] { return server.inbox.events.size() == 3; });
        for (std::size_t index = 0; index < 3; ++index) {
            const auto kept = server.inbox.events[index]->receivedRecord.Take();
            if (keeps) {
                ASSERT_TRUE(kept);
                std::string joined;
                for (const std::string& piece : *kept) {
                    joined += piece;
                }
                EXPECT_TRUE(joined == records[index]) << index;
            } else {
                EXPECT_FALSE(kept);
            }
        }
    }
}

// Nobody reads while they are sent, so the socket soon takes only a part of one, and the sending thread has
// to go on where the sender left off.
TEST_F(TcpTransport, SmallEventsThatTheSocketCannotTakeAtOnceFollowInOrder) {
    End& client = Connect();
    std::vector<std::string> texts;
    for (int index = 0; index < 1000; ++index) {
        texts.push_back(std::to_string(index) + std::string(30'000, 'x'));
        accepted.back().socket->SendEvent(CGESMTimeLog(texts.back()));
    }
    WaitFor([&] { return client.inbox.events.size() == texts.size(); });
    EXPECT_TRUE(std::ranges::equal(client.inbox.All<CGESMTimeLog>(), texts, {}, &CGESMTimeLog::description));
    EXPECT_EQ(client.inbox.losses, 0);
}

TEST_F(TcpTransport, BadInputCostsOnlyItsOwnConnection) {
    Listen({.recordBytes = 10'000});
    End& bystander = Connect();
    const std::string event = ObjectToBytes(CGEMSIDInfo());
    const std::string skipped = Bytes().Null().Tag("VUQMsg").Int16(1).Int32(2).Raw("ab").Str();
    const std::string faults[] = {"GET / HTTP/1.0\r\n", Bytes().Tag("CNoSuchClass").Str(),
                                  ObjectToBytes(CGESMTimeLog(std::string(30'000, 'x')))};
    for (const std::string& fault : faults) {
        tcp::socket peer = ConnectRaw();
        std::error_code ignored;
        asio::write(peer, asio::buffer(event + skipped + event + fault + event), ignored);
        WaitFor([this] { return accepted.back().inbox.losses > 0; });
        EXPECT_THAT(accepted.back().inbox.Names(), ElementsAre("CGEMSIDInfo", "CGEMSIDInfo"));
    }
    bystander.socket->SendEvent(CGEMMEndReplay());
    WaitFor([this] { return !accepted.front().inbox.events.empty(); });
}

// More events than a connection takes in before the GUI thread has handled them, and half of one, which is
// not waited for. What the receiving thread has not read yet has reached this computer all the same.
TEST_F(TcpTransport, FinishingHandsOverAllThatHadArrivedAndNothingTwice) {
    constexpr std::size_t kCount = 300;
    const std::string event = ObjectToBytes(CGEMSIDInfo());
    tcp::socket peer = ConnectRaw();
    End& server = accepted.back();
    std::string bytes;
    for (std::size_t index = 0; index < kCount; ++index) {
        bytes += event;
    }
    asio::write(peer, asio::buffer(bytes + event.substr(0, 20)));
    ASSERT_TRUE(WaitUntilAcknowledged(peer));

    server.socket->FinishReceiving();
    EXPECT_EQ(server.inbox.events.size(), kCount);
    EXPECT_EQ(server.inbox.losses, 0);

    world.loop.RunPending();
    EXPECT_EQ(server.inbox.events.size(), kCount);
    EXPECT_EQ(server.inbox.losses, 1);
}

// The GUI thread waits while a stopped connection reads what is left, and then handles it all at once, so a
// peer that has sent without end is cut off. Before the stop the connection holds at most its limit of events
// and what its archive has read ahead; after it, it reads the limit's bytes or events, whichever comes first.
TEST_F(TcpTransport, FinishingReadsABoundedRest) {
    constexpr std::size_t kCount = 2000;
    constexpr std::size_t kHeld = PeerLimits{}.receivedEvents;
    constexpr std::size_t kRest = 100;
    const std::string event = ObjectToBytes(CGEMSIDInfo());
    const PeerLimits cases[] = {{.bytesAfterStop = kRest * event.size()}, {.eventsAfterStop = kRest}};
    for (const PeerLimits& limits : cases) {
        Listen(limits);
        tcp::socket peer = ConnectRaw();
        End& server = accepted.back();
        std::string bytes;
        for (std::size_t index = 0; index < kCount; ++index) {
            bytes += event;
        }
        asio::write(peer, asio::buffer(bytes));
        ASSERT_TRUE(WaitUntilAcknowledged(peer));

        server.socket->FinishReceiving();
        // The archive reads 4 KiB at a time.
        const std::size_t readAhead = 4096 / event.size() + 1;
        EXPECT_GE(server.inbox.events.size(), kRest - 1);
        EXPECT_LE(server.inbox.events.size(), kHeld + readAhead + kRest);
        world.loop.RunPending();
        EXPECT_EQ(server.inbox.losses, 1);
    }
}

TEST_F(TcpTransport, LossIsReportedOnceAfterTheLastWholeEvent) {
    const std::string event = ObjectToBytes(CGEMSIDInfo());
    {
        tcp::socket peer = ConnectRaw();
        asio::write(peer, asio::buffer(event + event.substr(0, 20)));
    }
    End& server = accepted.back();
    WaitFor([&] { return server.inbox.losses > 0; });
    EXPECT_THAT(server.inbox.Names(), ElementsAre("CGEMSIDInfo"));

    server.socket->SendEvent(CGEMSIDInfo());
    Connect();
    EXPECT_EQ(server.inbox.losses, 1);
}

TEST_F(TcpTransport, PeerThatStopsReadingHoldsNobodyUpAndIsDroppedInTheEnd) {
    const EncodedEvent bulk(CGESMTimeLog(std::string(kMegabyte, 'x')));
    const tcp::socket deaf = ConnectRaw();
    accepted.back().socket->SendEvents(std::vector(64, bulk));
    End& listening = Connect();
    accepted.back().socket->SendEvents(std::vector(4, bulk));
    WaitFor([&] { return listening.inbox.events.size() == 4; });
    EXPECT_EQ(accepted.front().inbox.losses, 0);
    // Its writer is stuck, and must still be woken.
    accepted.front().socket.reset();

    Listen({.backlogBytes = kMegabyte, .stallTime = {}});
    const tcp::socket dropped = ConnectRaw();
    accepted.back().socket->SendEvents(std::vector(64, bulk));
    accepted.back().socket->SendEvents({bulk});
    WaitFor([this] { return accepted.back().inbox.losses > 0; });

    // Also when nothing more is sent to it and it says nothing more.
    Listen({.backlogBytes = kMegabyte, .stallTime = std::chrono::milliseconds(200)});
    const tcp::socket silent = ConnectRaw();
    accepted.back().socket->SendEvents(std::vector(16, bulk));
    WaitFor([this] { return accepted.back().inbox.losses > 0; });
}

std::string Repeated(std::string_view bytes, std::size_t count) {
    std::string all;
    all.reserve(bytes.size() * count);
    for (std::size_t index = 0; index < count; ++index) {
        all += bytes;
    }
    return all;
}

// What the heap holds now.
std::size_t HeapBytes() {
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// Answers every event, as Sorvane answers every response at least with an unlock, and notes the most that the
// heap has held meanwhile.
struct Answerer : EventReceiver {
    explicit Answerer(std::size_t answerBytes = 4096) : answer(CGESMTimeLog(std::string(answerBytes, 'x'))) {}

    const EncodedEvent answer;
    std::unique_ptr<CGESocket> socket;
    std::atomic<std::size_t> answered = 0;
    std::size_t peakHeapBytes = 0;
    int losses = 0;

    void OnEventReceived(std::unique_ptr<CGameEvent> /*event*/) override {
        socket->SendEvents({answer});
        ++answered;
        peakHeapBytes = std::max(peakHeapBytes, HeapBytes());
    }
    void OnConnectionLost() override { ++losses; }
};

// A peer on its own thread that sends many small events and reads only when it is told to.
class Flood {
public:
    static constexpr int kReceiveBufferBytes = 64 * 1024;

    // The bytes must outlive the flood.
    Flood(asio::io_context& context, int port, const std::string& bytes) : m_socket(context) {
        m_socket.open(tcp::v4());
        // So that the system holds little of what it is sent.
        m_socket.set_option(tcp::socket::receive_buffer_size(kReceiveBufferBytes));
        m_socket.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(port)});
        m_writer = std::jthread([this, &bytes] {
            std::error_code ignored;
            asio::write(m_socket, asio::buffer(bytes), ignored);
        });
    }

    // Ends the writer and the reader, wherever they wait.
    ~Flood() {
        std::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
    }

    // In small pieces, until the connection ends.
    void StartReading() {
        m_reader = std::jthread([this] {
            std::array<char, 4096> piece{};
            std::error_code error;
            while (!error) {
                bytesRead += m_socket.read_some(asio::buffer(piece), error);
            }
        });
    }

    // A little at a time, with a pause after each piece, until so many bytes have been read; then as fast as
    // they come. Keeps what it reads.
    void StartReadingSlowly(std::size_t slowBytes) {
        m_reader = std::jthread([this, slowBytes] {
            std::array<char, 64 * 1024> piece{};
            std::error_code error;
            for (;;) {
                const bool slow = bytesRead < slowBytes;
                const std::size_t count =
                    m_socket.read_some(asio::buffer(piece.data(), slow ? 1024 : piece.size()), error);
                // The end comes after the test has looked at what was read.
                if (error) {
                    break;
                }
                received.append(piece.data(), count);
                bytesRead += count;
                if (slow) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            }
        });
    }

    std::atomic<std::size_t> bytesRead = 0;
    // Complete once bytesRead has reached its size.
    std::string received;

private:
    tcp::socket m_socket;
    std::jthread m_writer;
    std::jthread m_reader;
};

// Without a check, the answers that cannot go out would pile up for as long as the peer goes on sending.
// Reading stops instead, and the peer is cut off once it has taken nothing for the stall time. By then the
// connection has answered no more events than the limit's bytes hold, the queue's events and what the
// system buffers between the two ends, which on loopback is at most a few megabytes. The heap holds little
// more than the limit's bytes, however small the answers are.
TEST_F(TcpTransport, PeerThatSendsWithoutReadingGetsNoMoreAnswersThanTheLimitHolds) {
    constexpr std::size_t kBacklog = kMegabyte;
    constexpr std::size_t kSystemBytes = 8 * kMegabyte;
    constexpr std::size_t kOwnBytes = 256 * 1024;
    struct Case {
        std::size_t answerBytes;
        std::size_t events;
    };
    for (const Case& flood : {Case{4096, 10'000}, Case{10, 160'000}}) {
        Listen({.backlogBytes = kBacklog, .stallTime = std::chrono::milliseconds(200)});
        Answerer server(flood.answerBytes);
        const auto own = network->Listen(0, [&server](auto socket) {
            server.socket = std::move(socket);
            server.socket->Start(server);
        });
        const std::string bytes = Repeated(ObjectToBytes(CGEMSIDInfo()), flood.events);
        const std::size_t heapBefore = HeapBytes();
        const Flood peer(context, own.listener->Port(), bytes);

        WaitFor([&] { return server.losses > 0 || server.answered == flood.events; });
        const std::size_t answeredBytes = server.answered * server.answer.Size();
        const std::size_t answersHeld = kBacklog + (PeerLimits{}.receivedEvents + 1) * server.answer.Size();
        EXPECT_LE(answeredBytes, answersHeld + kSystemBytes);
        // Bytes held in a string may take twice their room; the rest is the connection's own.
        EXPECT_LE(std::max(server.peakHeapBytes, heapBefore) - heapBefore, 2 * answersHeld + kOwnBytes)
            << flood.answerBytes;
        EXPECT_EQ(server.losses, 1);
    }
}

// It is only slowed down, as often as the answers that wait for it pass the limit.
TEST_F(TcpTransport, PeerThatReadsSlowlyIsAnsweredInFull) {
    constexpr std::size_t kEvents = 10'000;
    Listen({.backlogBytes = 64 * 1024});
    Answerer server;
    const auto own = network->Listen(0, [&server](auto socket) {
        server.socket = std::move(socket);
        server.socket->Start(server);
    });
    const std::string bytes = Repeated(ObjectToBytes(CGEMSIDInfo()), kEvents);
    Flood peer(context, own.listener->Port(), bytes);
    WaitFor([&] { return server.answered * server.answer.Size() > 1024 * 1024; });
    peer.StartReading();

    const std::size_t allAnswers = kEvents * server.answer.Size();
    WaitFor([&] { return server.answered == kEvents && peer.bytesRead == allAnswers; });
    EXPECT_EQ(server.losses, 0);
}

// It reads about 400 kB a second, but the system wakes a blocked writer only once a third of its buffer,
// which on loopback holds megabytes, is free again: that takes longer than the stall time. Its answers still
// wait beyond the limit all along.
TEST_F(TcpTransport, PeerThatReadsSlowlyButSteadilyKeepsItsConnectionAndGetsEveryAnswerInOrder) {
    constexpr std::size_t kEvents = 2500;
    constexpr std::size_t kAnswerBytes = 4096;
    constexpr std::size_t kSlowBytes = kMegabyte;
    Listen({.backlogBytes = 64 * 1024, .stallTime = std::chrono::seconds(1)});
    struct Numbering : EventReceiver {
        static CGESMTimeLog Answer(std::size_t index) {
            std::string text = std::to_string(index);
            text.resize(kAnswerBytes, 'x');
            return CGESMTimeLog(text);
        }
        void OnEventReceived(std::unique_ptr<CGameEvent> /*event*/) override {
            socket->SendEvent(Answer(answered++));
        }
        void OnConnectionLost() override { ++losses; }

        std::unique_ptr<CGESocket> socket;
        std::size_t answered = 0;
        int losses = 0;
    } server;
    const auto own = network->Listen(0, [&server](auto socket) {
        server.socket = std::move(socket);
        server.socket->Start(server);
    });
    MemorySink expected;
    for (std::size_t index = 0; index < kEvents; ++index) {
        EncodedEvent(Numbering::Answer(index)).WriteTo(expected);
    }
    const std::string bytes = Repeated(ObjectToBytes(CGEMSIDInfo()), kEvents);
    Flood peer(context, own.listener->Port(), bytes);
    peer.StartReadingSlowly(kSlowBytes);

    WaitFor([&] { return server.losses > 0 || peer.bytesRead == expected.Bytes().size(); });
    ASSERT_EQ(server.losses, 0);
    EXPECT_EQ(server.answered, kEvents);
    EXPECT_TRUE(peer.received == expected.Bytes());
}

TEST_F(TcpTransport, ReceiverMayDestroyTheConnectionWhileMoreIsArriving) {
    struct Closer : EventInbox {
        std::unique_ptr<CGESocket> socket;
        void OnEventReceived(std::unique_ptr<CGameEvent> event) override {
            EventInbox::OnEventReceived(std::move(event));
            socket.reset();
        }
    } closer;
    closer.socket = network->Connect(kLoopbackAddress, listener->Port());
    WaitForAccept();
    accepted.back().socket->SendEvents(std::vector(5000, EncodedEvent(CGEMSIDInfo())));
    closer.socket->Start(closer);

    WaitFor([this] { return accepted.back().inbox.losses > 0; });
    EXPECT_EQ(closer.events.size(), 1u);
    EXPECT_EQ(closer.losses, 0);
}

TEST_F(TcpTransport, WholeRoomConnectsAtOnce) {
    constexpr std::size_t kRoom = 100;
    for (std::size_t index = 0; index < kRoom; ++index) {
        auto socket = network->Connect(kLoopbackAddress, listener->Port());
        ASSERT_TRUE(socket);
        Keep(dialled, std::move(socket));
    }
    WaitFor([this] { return accepted.size() == kRoom; });
}

TEST_F(TcpTransport, TakenPortsAndAbsentPeersAreRefused) {
    EXPECT_EQ(network->Listen(listener->Port(), {}).failure, ListenFailure::PortUnavailable);
    EXPECT_EQ(network->Listen(kHighestPort + 1, {}).failure, ListenFailure::PortUnavailable);
    EXPECT_FALSE(network->Connect("", listener->Port()));
    EXPECT_FALSE(network->Connect(kLoopbackAddress, listener->Port() + kHighestPort + 1));

    const tcp::socket notListening(context, {asio::ip::address_v4::loopback(), 0});
    EXPECT_FALSE(network->Connect(kLoopbackAddress, notListening.local_endpoint().port()));
    EXPECT_THAT(network->Resolve("localhost"), testing::Contains(kLoopbackAddress));
}

TEST_F(TcpTransport, KnockGoesOnToTheNextHostAndHangsUp) {
    network->Knock({"", kLoopbackAddress, kLoopbackAddress}, listener->Port());
    WaitFor([this] { return !accepted.empty() && accepted.front().inbox.losses > 0; });
    Connect();
    EXPECT_EQ(accepted.size(), 2u);
}

// Until a connection has sent a hello with a name, no record may be larger than a hello; after it, the limit
// is the usual one at once, also for a record that directly follows the hello.
TEST_F(TcpTransport, BeforeItsHelloAPeerMaySendOnlyRecordsOfAHellosSize) {
    Listen({.recordBytes = kMegabyte, .introductionBytes = 4096});
    const std::string small = ObjectToBytes(CGESMTimeLog(std::string(100, 'x')));
    const std::string large = ObjectToBytes(CGESMTimeLog(std::string(10'000, 'x')));
    const std::string hello = ObjectToBytes(CGESMClientInfo("c1", kLoopbackAddress, 0));
    const std::string nameless = ObjectToBytes(CGESMClientInfo("", kLoopbackAddress, 0));
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
        int losses;
    };
    const Case cases[] = {
        {"no hello", small + large, {"CGESMTimeLog"}, 1},
        {"a hello without a name", nameless + large, {"CGESMClientInfo"}, 1},
        {"a hello",
         small + hello + large + large,
         {"CGESMTimeLog", "CGESMClientInfo", "CGESMTimeLog", "CGESMTimeLog"},
         0},
    };
    for (const Case& peer : cases) {
        SCOPED_TRACE(peer.what);
        tcp::socket socket = ConnectRaw();
        End& server = accepted.back();
        asio::write(socket, asio::buffer(peer.bytes));
        WaitFor([&] {
            return server.inbox.events.size() >= peer.names.size() && server.inbox.losses >= peer.losses;
        });
        EXPECT_EQ(server.inbox.Names(), peer.names);
        EXPECT_EQ(server.inbox.losses, peer.losses);
    }
}

// A peer that, once started, writes records on its own thread, one at a time, and counts them.
class Writer {
public:
    Writer(asio::io_context& context, int port) : m_socket(context) {
        m_socket.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(port)});
    }

    // The bytes must outlive the writer.
    void Start(const std::vector<std::string>& records) {
        m_thread = std::jthread([this, &records] {
            std::error_code error;
            for (const std::string& record : records) {
                if (asio::write(m_socket, asio::buffer(record), error); error) {
                    return;
                }
                ++written;
            }
        });
    }

    ~Writer() {
        std::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
    }

    std::atomic<std::size_t> written = 0;

private:
    tcp::socket m_socket;
    std::jthread m_thread;
};

// Time logs that say their number and where they come from.
struct Numbered : EventReceiver {
    void OnEventReceived(std::unique_ptr<CGameEvent> event) override {
        const std::string& text = dynamic_cast<const CGESMTimeLog&>(*event).description;
        order.push_back(text.substr(0, text.find('x')));
    }
    void OnConnectionLost() override { ++losses; }

    std::unique_ptr<CGESocket> socket;
    std::vector<std::string> order;
    int losses = 0;
};

std::string NumberedLog(std::size_t peer, std::size_t index, std::size_t bytes) {
    std::string text = std::to_string(peer) + "." + std::to_string(index);
    text.resize(bytes, 'x');
    return ObjectToBytes(CGESMTimeLog(text));
}

// The first peer's logs 0.0, 0.1, … of that size.
std::vector<std::string> NumberedLogs(std::size_t count, std::size_t bytes) {
    std::vector<std::string> records;
    for (std::size_t index = 0; index < count; ++index) {
        records.push_back(NumberedLog(0, index, bytes));
    }
    return records;
}

// Until the count has not changed for a while.
void WaitUntilStill(const std::function<std::size_t()>& count) {
    constexpr auto kStill = std::chrono::milliseconds(300);
    constexpr auto kLook = std::chrono::milliseconds(20);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuiPatienceMs);
    std::size_t last = count();
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kLook);
        if (const std::size_t now = count(); now != last) {
            last = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since >= kStill) {
            return;
        }
    }
}

// While the GUI thread handles nothing, a connection reads no more than a few records of its own, and all
// connections together no more than their total, beyond one record each; the rest stays with the system,
// which makes the peers wait. The heap then holds a few records, however much the peers send; afterwards
// everything arrives, in order.
TEST_F(TcpTransport, WhatWaitsForTheGuiThreadIsBoundedInBytesPerConnectionAndInAll) {
    constexpr std::size_t kRecordBytes = kMegabyte;
    constexpr std::size_t kRecords = 24;
    struct Case {
        const char* what;
        PeerLimits limits;
        std::size_t peers;
        // Each record read costs about twice its bytes, as its text grows while it arrives.
        std::size_t heapBytes;
    };
    const Case cases[] = {
        {"one connection", {}, 1, 3 * 2 * kRecordBytes},
        {"six connections",
         {.receivedBytes = 64 * kMegabyte, .allReceivedBytes = 2 * kMegabyte},
         6,
         (2 + 6 * 2) * 2 * kRecordBytes},
        // Each record is larger than one connection may have waiting, and the total holds one of them: the
        // record in that place, and of each connection's next record less than half, where without the place
        // each connection would read one whole.
        {"twelve connections of large records",
         {.recordBytes = 2 * kMegabyte,
          .receivedBytes = 64 * PeerLimits::kKilobyte,
          .allReceivedBytes = 2 * kMegabyte},
         12,
         2 * 2 * kRecordBytes + 12 * kRecordBytes / 2},
    };
    for (const Case& flood : cases) {
        SCOPED_TRACE(flood.what);
        network = MakeTcpNetwork(app, flood.limits);
        std::deque<Numbered> servers;
        const auto own = network->Listen(0, [&servers](auto socket) {
            Numbered& server = servers.emplace_back();
            server.socket = std::move(socket);
            server.socket->Start(server);
        });
        std::vector<std::vector<std::string>> records(flood.peers);
        for (std::size_t peer = 0; peer < flood.peers; ++peer) {
            for (std::size_t index = 0; index < kRecords; ++index) {
                records[peer].push_back(NumberedLog(peer, index, kRecordBytes));
            }
        }
        std::deque<Writer> peers;
        const auto written = [&peers] {
            std::size_t count = 0;
            for (const Writer& peer : peers) {
                count += peer.written;
            }
            return count;
        };
        for (std::size_t peer = 0; peer < flood.peers; ++peer) {
            peers.emplace_back(context, own.listener->Port());
        }
        WaitFor([&] { return servers.size() == flood.peers; });
        {
            const AllocationMeter meter;
            for (std::size_t peer = 0; peer < flood.peers; ++peer) {
                peers[peer].Start(records[peer]);
            }
            WaitUntilStill(written);
            EXPECT_LT(written(), flood.peers * kRecords);
            EXPECT_LE(meter.Bytes(), flood.heapBytes);
        }
        for (Numbered& server : servers) {
            WaitFor([&] { return server.order.size() == kRecords || server.losses > 0; });
            ASSERT_EQ(server.order.size(), kRecords);
            const std::string peer = server.order.front().substr(0, server.order.front().find('.'));
            for (std::size_t index = 0; index < kRecords; ++index) {
                EXPECT_EQ(server.order[index], peer + "." + std::to_string(index));
            }
        }
    }
}

// A large event counts as waiting until the receiver is done with it: while the GUI thread handles one, the
// connection decodes no other, so it holds about one large event at a time.
TEST_F(TcpTransport, ALargeEventThatIsBeingHandledKeepsTheNextOneUnread) {
    constexpr std::size_t kRecordBytes = kMegabyte;
    constexpr std::size_t kRecords = 8;
    struct Handling : Numbered {
        void OnEventReceived(std::unique_ptr<CGameEvent> event) override {
            if (order.empty()) {
                const AllocationMeter meter;
                WaitUntilStill([this] { return written->load(); });
                readMeanwhile = meter.Bytes();
            }
            Numbered::OnEventReceived(std::move(event));
        }

        const std::atomic<std::size_t>* written = nullptr;
        std::size_t readMeanwhile = 0;
    };
    std::deque<Handling> servers;
    const auto own = network->Listen(0, [&servers](auto socket) {
        Handling& server = servers.emplace_back();
        server.socket = std::move(socket);
        server.socket->Start(server);
    });
    const std::vector<std::string> records = NumberedLogs(kRecords, kRecordBytes);
    Writer peer(context, own.listener->Port());
    WaitFor([&servers] { return !servers.empty(); });
    servers.front().written = &peer.written;
    peer.Start(records);

    WaitFor([&] { return servers.front().order.size() == kRecords; });
    EXPECT_LT(servers.front().readMeanwhile, kRecordBytes);
    for (std::size_t index = 0; index < kRecords; ++index) {
        EXPECT_EQ(servers.front().order[index], "0." + std::to_string(index));
    }
}

// Holds the first event that it is given until the test lets go.
struct HoldingFirst : Numbered {
    void OnEventReceived(std::unique_ptr<CGameEvent> event) override {
        if (order.empty()) {
            hold = socket->HoldDelivery();
            held = true;
        }
        Numbered::OnEventReceived(std::move(event));
    }

    std::shared_ptr<void> hold;
    bool held = false;
};

// While the receiver keeps the hold that it took on an event, the connection hands over nothing more, and
// the event's bytes count as waiting, so the next large event stays unread; once the hold is let go, the rest
// follows in order.
TEST_F(TcpTransport, AHeldEventKeepsTheNextOneUndeliveredAndUnread) {
    constexpr std::size_t kRecordBytes = kMegabyte;
    constexpr std::size_t kRecords = 6;
    std::deque<HoldingFirst> servers;
    const auto own = network->Listen(0, [&servers](auto socket) {
        HoldingFirst& server = servers.emplace_back();
        server.socket = std::move(socket);
        server.socket->Start(server);
    });
    const std::vector<std::string> records = NumberedLogs(kRecords, kRecordBytes);
    Writer peer(context, own.listener->Port());
    WaitFor([&servers] { return !servers.empty(); });
    HoldingFirst& server = servers.front();
    peer.Start(records);
    WaitFor([&server] { return server.held; });
    {
        const AllocationMeter meter;
        WaitUntilStill([&peer] { return peer.written.load(); });
        EXPECT_LT(meter.Bytes(), kRecordBytes);
    }
    // What the receiving thread would have asked for by now.
    world.loop.RunPending();
    EXPECT_EQ(server.order.size(), 1U);
    EXPECT_LT(peer.written, kRecords);

    server.hold.reset();
    WaitFor([&server] { return server.order.size() == kRecords; });
    for (std::size_t index = 0; index < kRecords; ++index) {
        EXPECT_EQ(server.order[index], "0." + std::to_string(index));
    }
}

// A kept record weighs twice its bytes, since its event holds them too. So a held event of 160 KiB fills a
// connection that may have 256 KiB waiting. And records larger than that are read one at a time, even where
// the total would hold several: the next record stays unread until the hold is let go, and then follows.
TEST_F(TcpTransport, AKeptRecordCountsItsBytesTwiceAgainstTheLimits) {
    constexpr std::size_t kKilobyte = PeerLimits::kKilobyte;
    struct Case {
        const char* what;
        PeerLimits limits;
        std::size_t recordBytes;
        // Whether the second record comes on a connection of its own.
        bool otherConnection;
    };
    const Case cases[] = {
        {"on its connection",
         {.receivedBytes = 256 * kKilobyte, .keepsRecords = true},
         160 * kKilobyte,
         false},
        {"in the place for large records",
         {.recordBytes = 4 * kMegabyte,
          .receivedBytes = 64 * kKilobyte,
          .allReceivedBytes = 32 * kMegabyte,
          .keepsRecords = true},
         kMegabyte,
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        network = MakeTcpNetwork(app, test.limits);
        std::deque<HoldingFirst> servers;
        const auto own = network->Listen(0, [&servers](auto socket) {
            HoldingFirst& server = servers.emplace_back();
            server.socket = std::move(socket);
            server.socket->Start(server);
        });
        const std::vector<std::string> first = {NumberedLog(0, 0, test.recordBytes)};
        const std::vector<std::string> second = {
            NumberedLog(test.otherConnection ? 1 : 0, test.otherConnection ? 0 : 1, test.recordBytes)};
        std::deque<Writer> peers;
        for (std::size_t count = 1; count <= (test.otherConnection ? 2 : 1); ++count) {
            peers.emplace_back(context, own.listener->Port());
            WaitFor([&] { return servers.size() == count; });
        }
        peers.front().Start(first);
        WaitFor([&] { return servers.front().held; });
        {
            const AllocationMeter meter;
            peers.back().Start(second);
            WaitUntilStill([&meter] { return meter.Bytes(); });
            EXPECT_LT(meter.Bytes(), test.recordBytes / 2);
        }
        servers.front().hold.reset();
        WaitFor([&] { return servers.back().order.size() == (test.otherConnection ? 1 : 2); });
        std::vector<std::string> order;
        for (const Numbered& server : servers) {
            order.insert(order.end(), server.order.begin(), server.order.end());
            EXPECT_EQ(server.losses, 0);
        }
        EXPECT_THAT(order, ElementsAre("0.0", test.otherConnection ? "1.0" : "0.1"));
    }
}

// A room's connections each keep a small record for the GameSafe: what it weighs, not a piece made for
// large ones. Each event's heap is its record twice over (the kept bytes and the decoded text), the event
// itself and a few blocks that say where the pieces lie, well within 2 KiB beside a record of 230 bytes;
// a piece of 64 KiB a record would ask 32 times that.
TEST_F(TcpTransport, ASmallKeptRecordTakesAboutItsOwnBytes) {
    constexpr std::size_t kPeers = 40;
    constexpr std::size_t kTextBytes = 200;
    constexpr std::size_t kPerRecord = 2 * PeerLimits::kKilobyte;
    Listen({.keepsRecords = true});
    std::vector<tcp::socket> peers;
    for (std::size_t peer = 0; peer < kPeers; ++peer) {
        peers.push_back(ConnectRaw());
    }
    {
        const AllocationMeter meter;
        for (std::size_t peer = 0; peer < kPeers; ++peer) {
            asio::write(peers[peer], asio::buffer(NumberedLog(peer, 0, kTextBytes)));
        }
        for (End& server : accepted) {
            WaitFor([&] { return !server.inbox.events.empty(); });
        }
        EXPECT_LE(meter.Bytes(), kPeers * kPerRecord);
    }
    for (End& server : accepted) {
        const auto pieces = server.inbox.events.front()->receivedRecord.Take();
        ASSERT_TRUE(pieces);
        std::string joined;
        for (const std::string& piece : *pieces) {
            joined += piece;
        }
        EXPECT_EQ(joined.size(), NumberedLog(0, 0, kTextBytes).size());
    }
}

// A record that has not yet arrived whole holds its bytes as they came, for the GameSafe, and the text that
// they are decoded into, each about once: in pieces and blocks that grow with what came, with a quarter more
// for the last of each, not in a text that doubles as it grows and leaves its copies behind.
TEST_F(TcpTransport, AHalfRecordHoldsItsBytesAndTheirTextEachAboutOnce) {
    constexpr std::size_t kSent = 240 * PeerLimits::kKilobyte;
    Listen({.keepsRecords = true});
    tcp::socket peer = ConnectRaw();
    End& server = accepted.back();
    const std::string record = NumberedLog(0, 0, kMegabyte);
    {
        const AllocationMeter meter;
        asio::write(peer, asio::buffer(record.data(), kSent));
        ASSERT_TRUE(WaitUntilAcknowledged(peer));
        WaitUntilStill([&meter] { return meter.Bytes(); });
        EXPECT_GE(meter.Bytes(), 2 * kSent);
        EXPECT_LE(meter.Bytes(), 2 * kSent + kSent / 4);
    }
    asio::write(peer, asio::buffer(record.substr(kSent)));
    WaitFor([&] { return !server.inbox.events.empty(); });
    EXPECT_TRUE(ObjectToBytes(*server.inbox.events.front()) == record);
}

// Many connections that each begin a record below the size that needs a place would otherwise add up what
// they hold. Once a record holds more than a few kilobytes its bytes count against the total, and once that
// is full it reads on only in a place: so twelve of 240 KiB hold the total of 1 MiB, which counts their kept
// bytes and their texts, and the one in the place twice, with an eighth more for the blocks that their texts
// are read into, and each its few kilobytes that do not count and one read beyond the total. Silent, they end
// after the stall time, and another peer's small and larger records get through meanwhile and afterwards.
TEST_F(TcpTransport, HalfRecordsOfManyConnectionsCountAgainstTheTotal) {
    constexpr std::size_t kPeers = 12;
    constexpr std::size_t kSent = 240 * PeerLimits::kKilobyte;
    constexpr std::size_t kTotal = kMegabyte;
    constexpr auto kStall = std::chrono::milliseconds(400);
    Listen({.recordBytes = 16 * kMegabyte,
            .receivedBytes = 256 * PeerLimits::kKilobyte,
            .allReceivedBytes = kTotal,
            .stallTime = kStall,
            .keepsRecords = true});
    const std::string record = NumberedLog(0, 0, kMegabyte);
    std::vector<tcp::socket> silent;
    for (std::size_t peer = 0; peer < kPeers; ++peer) {
        silent.push_back(ConnectRaw());
    }
    tcp::socket honest = ConnectRaw();
    End& reader = accepted.back();
    {
        const AllocationMeter meter;
        for (tcp::socket& peer : silent) {
            asio::write(peer, asio::buffer(record.data(), kSent));
        }
        WaitUntilStill([&meter] { return meter.Bytes(); });
        EXPECT_LE(meter.Bytes(), (kTotal + 2 * kSent) / 8 * 9 + kPeers * 32 * PeerLimits::kKilobyte);
    }
    const std::string small = NumberedLog(1, 0, 100);
    asio::write(honest, asio::buffer(small));
    WaitFor([&] { return reader.inbox.events.size() == 1; });
    const std::string larger = NumberedLog(1, 1, 100 * PeerLimits::kKilobyte);
    asio::write(honest, asio::buffer(larger));
    WaitFor([&] { return reader.inbox.events.size() == 2; });
    EXPECT_TRUE(ObjectToBytes(*reader.inbox.events.back()) == larger);

    for (std::size_t peer = 0; peer < kPeers; ++peer) {
        WaitFor([&] { return accepted[peer].inbox.losses > 0; });
        EXPECT_TRUE(accepted[peer].inbox.events.empty());
    }
    EXPECT_EQ(reader.inbox.losses, 0);
}

// A long text is made whole once half of it has come, so a record that has come beyond that holds the room
// for the rest of its text too, and that counts against the total. A text of 400 KiB of which 240 KiB came
// holds about 640 KiB: above a total of 576 KiB, while its kept bytes and its text so far are 480 KiB. So a
// connection that has an event waiting reads nothing more until that record has gone.
TEST_F(TcpTransport, TheRoomForTheRestOfALongTextCountsAgainstTheTotal) {
    constexpr std::size_t kKilobyte = PeerLimits::kKilobyte;
    constexpr std::size_t kSent = 240 * kKilobyte;
    constexpr std::size_t kNextBytes = 100 * kKilobyte;
    Listen({.recordBytes = 16 * kMegabyte,
            .receivedBytes = 256 * kKilobyte,
            .allReceivedBytes = 576 * kKilobyte,
            .keepsRecords = true});
    std::optional<tcp::socket> half = ConnectRaw();
    const std::string record = NumberedLog(0, 0, 400 * kKilobyte);
    asio::write(*half, asio::buffer(record.data(), kSent));
    ASSERT_TRUE(WaitUntilAcknowledged(*half));
    // Until the record has been read as far as it came.
    {
        const AllocationMeter meter;
        WaitUntilStill([&meter] { return meter.Bytes(); });
    }

    tcp::socket waiting = ConnectRaw();
    End& reader = accepted.back();
    reader.socket->PauseDelivery();
    asio::write(waiting, asio::buffer(NumberedLog(1, 0, 100)));
    WaitFor([this] { return network->HasEventsWaiting(); });
    const std::string next = NumberedLog(1, 1, kNextBytes);
    {
        const AllocationMeter meter;
        asio::write(waiting, asio::buffer(next));
        WaitUntilStill([&meter] { return meter.Bytes(); });
        EXPECT_LT(meter.Bytes(), kNextBytes);
    }
    half.reset();
    reader.socket->ResumeDelivery();
    WaitFor([&] { return reader.inbox.events.size() == 2; });
    EXPECT_EQ(reader.inbox.losses, 0);
}

// Its first megabyte lies in pieces that grow to 64 KiB, the rest in pieces of a megabyte, which the system
// takes back when they are freed: a record of 6 MiB takes about 20 small pieces and five large ones, where
// pieces of 64 KiB alone would be 96.
TEST_F(TcpTransport, ALargeKeptRecordLiesInPiecesOfAMegabyte) {
    Listen({.keepsRecords = true});
    tcp::socket peer = ConnectRaw();
    End& server = accepted.back();
    const std::string record = NumberedLog(0, 0, 6 * kMegabyte);
    asio::write(peer, asio::buffer(record));
    WaitFor([&] { return !server.inbox.events.empty(); });

    const auto pieces = server.inbox.events.front()->receivedRecord.Take();
    ASSERT_TRUE(pieces);
    std::string joined;
    std::size_t large = 0;
    for (const std::string& piece : *pieces) {
        EXPECT_LE(piece.size(), kMegabyte);
        large += piece.size() > kMegabyte / 2 ? 1 : 0;
        joined += piece;
    }
    EXPECT_TRUE(joined == record);
    EXPECT_GE(large, 4U);
    EXPECT_LE(pieces->size(), 16U + 4 + 2 + 6);
}

// A peer that begins a large record and then sends nothing would keep the place for large records, and with
// it every other connection's large record, for good. Once it has sent nothing for the
// stall time it loses its connection, as a record over the limit does, and the place goes to the next large
// record, which may come however slowly: it waits for the place without a time, and then each of its pieces
// comes within the stall time.
TEST_F(TcpTransport, AHalfLargeRecordThatFallsSilentEndsItsConnectionAndGivesUpItsPlace) {
    constexpr auto kStall = std::chrono::milliseconds(300);
    constexpr std::size_t kHolderBytes = 3 * kMegabyte;
    Listen({.recordBytes = 4 * kMegabyte,
            .receivedBytes = 64 * PeerLimits::kKilobyte,
            .allReceivedBytes = 8 * kMegabyte,
            .stallTime = kStall,
            .keepsRecords = true});
    struct Case {
        const char* what;
        std::size_t pieces;
        std::chrono::milliseconds pause;
    };
    // Slowly: 2 s in all, with a piece of 4 KiB every sixth of the stall time.
    const Case cases[] = {{"at once", 1, {}}, {"slowly", 40, kStall / 6}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        tcp::socket silent = ConnectRaw();
        End& holder = accepted.back();
        const auto beforeLastByte = std::chrono::steady_clock::now();
        {
            const AllocationMeter meter;
            asio::write(silent, asio::buffer(NumberedLog(0, 0, kHolderBytes).substr(0, kHolderBytes / 2)));
            // It reads on beyond its first 64 KiB only in the place.
            WaitFor([&meter] { return meter.Bytes() > kMegabyte; });
        }

        const std::string record = NumberedLog(1, 0, 160 * PeerLimits::kKilobyte);
        tcp::socket steady = ConnectRaw();
        End& reader = accepted.back();
        const std::jthread writer([&] {
            const std::size_t piece = (record.size() + test.pieces - 1) / test.pieces;
            for (std::size_t begin = 0; begin < record.size(); begin += piece) {
                std::this_thread::sleep_for(test.pause);
                std::error_code error;
                if (asio::write(steady, asio::buffer(record.substr(begin, piece)), error); error) {
                    return;
                }
            }
        });
        std::optional<std::chrono::steady_clock::time_point> lost;
        WaitFor([&] {
            if (!lost && holder.inbox.losses > 0) {
                lost = std::chrono::steady_clock::now();
            }
            return lost && !reader.inbox.events.empty();
        });
        ASSERT_TRUE(lost);
        EXPECT_GE(*lost - beforeLastByte, kStall);
        EXPECT_TRUE(holder.inbox.events.empty());
        EXPECT_EQ(holder.inbox.losses, 1);
        std::array<char, 1> byte{};
        std::error_code end;
        silent.read_some(asio::buffer(byte), end);
        EXPECT_EQ(end, asio::error::eof);

        EXPECT_TRUE(ObjectToBytes(*reader.inbox.events.front()) == record);
        EXPECT_EQ(reader.inbox.losses, 0);
    }
}

// Mirrel's only peer is Sorvane, whose records hold up no other connection there: a record that pauses on its
// way, longer than the stall time, still arrives.
TEST_F(TcpTransport, ARecordFromTheServerMayPauseOnItsWay) {
    PeerLimits limits = kServerLimits;
    limits.stallTime = std::chrono::milliseconds(100);
    Listen(limits);
    tcp::socket server = ConnectRaw();
    End& client = accepted.back();
    const std::string record = NumberedLog(0, 0, kMegabyte);
    asio::write(server, asio::buffer(record.substr(0, record.size() / 2)));
    std::this_thread::sleep_for(3 * limits.stallTime);
    asio::write(server, asio::buffer(record.substr(record.size() / 2)));

    WaitFor([&] { return !client.inbox.events.empty(); });
    EXPECT_TRUE(ObjectToBytes(*client.inbox.events.front()) == record);
    EXPECT_EQ(client.inbox.losses, 0);
}

// The connections take turns: an event that arrives behind another connection's many waits for one of
// them, not for all.
TEST_F(TcpTransport, ConnectionsTakeTurnsWithTheirEvents) {
    constexpr std::size_t kBusy = 50;
    struct Noting : EventReceiver {
        Noting(std::vector<std::string>& arrivals, std::string name)
            : arrivals(arrivals), name(std::move(name)) {}
        void OnEventReceived(std::unique_ptr<CGameEvent> /*event*/) override { arrivals.push_back(name); }
        void OnConnectionLost() override {}

        std::vector<std::string>& arrivals;
        std::string name;
        std::unique_ptr<CGESocket> socket;
    };
    std::vector<std::string> arrivals;
    std::deque<Noting> servers;
    const auto own = network->Listen(0, [&](auto socket) {
        Noting& server = servers.emplace_back(arrivals, servers.empty() ? "busy" : "quiet");
        server.socket = std::move(socket);
        server.socket->Start(server);
    });
    const auto connect = [&] {
        tcp::socket socket(context);
        socket.connect(
            {asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(own.listener->Port())});
        WaitFor([&servers, before = servers.size()] { return servers.size() > before; });
        return socket;
    };
    tcp::socket busy = connect();
    tcp::socket quiet = connect();
    const std::string event = ObjectToBytes(CGEMSIDInfo());
    // The busy connection has its events waiting, and both have asked for delivery, before the loop runs.
    asio::write(busy, asio::buffer(Repeated(event, kBusy)));
    ASSERT_TRUE(WaitUntilAcknowledged(busy));
    asio::write(quiet, asio::buffer(event));
    ASSERT_TRUE(WaitUntilAcknowledged(quiet));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuiPatienceMs);
    while (world.loop.PostedCount() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_GE(world.loop.PostedCount(), 2U);

    WaitFor([&] { return arrivals.size() == kBusy + 1; });
    const auto turn = std::ranges::find(arrivals, "quiet") - arrivals.begin();
    EXPECT_LE(turn, 2) << "behind " << turn << " events of the other connection";
}

// The network knows while events wait to be handed over, whether they are handed over later or their
// connection goes.
TEST_F(TcpTransport, TheNetworkTellsWhileEventsWaitForTheirReceiver) {
    End& client = Connect();
    End& server = accepted.back();
    EXPECT_FALSE(network->HasEventsWaiting());
    for (const bool handed : {true, false}) {
        SCOPED_TRACE(handed);
        server.socket->PauseDelivery();
        client.socket->SendEvent(CGESMTimeLog("x"));
        WaitFor([this] { return network->HasEventsWaiting(); });
        if (handed) {
            server.socket->ResumeDelivery();
            EXPECT_EQ(server.inbox.events.size(), 1U);
        } else {
            server.socket.reset();
        }
        EXPECT_FALSE(network->HasEventsWaiting());
    }
}

// Each connection takes one descriptor besides its socket, so that a room of 500 fits under the usual limit
// of 1,024 open files.
TEST_F(TcpTransport, AConnectionTakesTwoDescriptors) {
    constexpr std::size_t kRoom = 50;
    const auto openFiles = [] {
        const std::filesystem::directory_iterator files("/proc/self/fd");
        return std::distance(begin(files), end(files));
    };
    std::vector<tcp::socket> peers;
    for (std::size_t index = 0; index < kRoom; ++index) {
        peers.emplace_back(context).open(tcp::v4());
    }
    const auto before = openFiles();
    for (tcp::socket& peer : peers) {
        peer.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(listener->Port())});
    }
    WaitFor([this] { return accepted.size() == kRoom; });
    EXPECT_LE(openFiles() - before, static_cast<std::ptrdiff_t>(2 * kRoom));
}

// A connection that the system has no descriptors for is not dropped without a word: the listener says so,
// and takes connections again once there are descriptors.
TEST_F(TcpTransport, WantOfDescriptorsIsReported) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers' runtime opens descriptors of its own to check pointers, and reports errors that are
    // none in a process that has no descriptor left.
    GTEST_SKIP() << "A sanitized process needs descriptors of its own.";
#endif
    constexpr std::size_t kPeers = 20;
    std::vector<tcp::socket> peers;
    for (std::size_t index = 0; index < kPeers; ++index) {
        peers.emplace_back(context).open(tcp::v4());
    }
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    {
        const std::filesystem::directory_iterator files("/proc/self/fd");
        // Room for two connections, and the directory's own descriptor.
        const rlimit scarce = {static_cast<rlim_t>(std::distance(begin(files), end(files))) + 4,
                               before.rlim_max};
        const ScopeGuard restore([&before] { setrlimit(RLIMIT_NOFILE, &before); });
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &scarce), 0);
        for (tcp::socket& peer : peers) {
            peer.connect(
                {asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(listener->Port())});
        }
        WaitFor([this] { return shortages > 0; });
        EXPECT_LT(accepted.size(), kPeers);
    }
    Connect();
}

}  // namespace
}  // namespace murvel::test
