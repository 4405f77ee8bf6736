// The real Sorvane while peers send, as fast as they can, what it refuses or only records, and never read
// what they are sent: how much memory the server takes meanwhile, and how soon the other subjects are still
// answered. Every answer is answered, so without a bound the answers to the flood would pile up; and what
// waits to be handled must cost no more than a few records of each peer.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include <QCoreApplication>

#include "bench/report/measure.h"
#include "bench/report/report.h"
#include "calc/changes/modification.h"
#include "foundation/io/native_socket.h"
#include "foundation/objects/archive.h"
#include "foundation/text/text.h"
#include "messaging/events/responses.h"
#include "messaging/events/session_events.h"
#include "model/items/contract_button.h"
#include "tests/apps/sorvane/support/real_session.h"

namespace murvel::bench {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kRoom = 20;
constexpr auto kFloodTime = std::chrono::seconds(20);
constexpr auto kWitnessPause = std::chrono::milliseconds(250);
constexpr double kGrowthLimitMb = 100;
constexpr double kWorstUnlockMs = 250;
constexpr std::size_t kEventsPerWrite = 1000;
constexpr std::size_t kLongNameBytes = 4096;
constexpr std::size_t kLongNameRows = 70'000;

constexpr std::string_view kTreatment = R"(treatment "" {
    background { numsubjects = SUBJECTS; numgroups = 1; numpracticeperiods = 0; numactualperiods = 1; }
    stage "Give" {
        timeout = 3600;
        screen action {
            standardbox "Form" {
                item { variable = Gift; input = TRUE; min = 0; max = 20; format = "1"; }
                button "OK" {}
            }
        }
    }
})";

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// "VmRSS:" is the server's memory now, "VmHWM:" the most that it has had since the last reset.
double Megabytes(const test::RealSession& session, std::string_view field) {
    std::ifstream status(fmt::format("/proc/{}/status", session.sorvane.processId()));
    for (std::string word; status >> word && word != field;) {
    }
    double kilobytes = 0;
    Require(static_cast<bool>(status >> kilobytes), "The server's memory cannot be read.");
    return kilobytes / 1024;
}

// So that "VmHWM:" tells the most from now on.
void ResetPeak(const test::RealSession& session) {
    std::ofstream clear(fmt::format("/proc/{}/clear_refs", session.sorvane.processId()));
    clear << "5";
    Require(static_cast<bool>(clear.flush()), "The server's peak memory cannot be reset.");
}

// Sends the same bytes over and over, as fast as it can, until it is stopped or cut off, and reads nothing.
// With a name it first takes over that subject's seat; without one it never says who it is.
class Flooder {
public:
    Flooder(int port, const std::string& name, const std::string& bytes) : m_socket(m_context) {
        m_socket.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(port)});
        if (!name.empty()) {
            asio::write(m_socket, asio::buffer(ObjectToBytes(CGESMClientInfo(
                                      name, test::kLoopbackAddress, test::ScriptedSubject::kRestartPort))));
        }
        m_thread = std::jthread([this, &bytes] { Send(bytes); });
    }

    ~Flooder() { Stop(); }

    void Stop() {
        m_stopped = true;
        std::error_code ignored;
        m_socket.shutdown(tcp::socket::shutdown_both, ignored);
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

    std::size_t Sent() const { return m_sent; }

private:
    void Send(const std::string& bytes) {
        std::error_code error;
        while (!m_stopped && !error) {
            asio::write(m_socket, asio::buffer(bytes), error);
            if (!error) {
                ++m_sent;
            }
        }
    }

    asio::io_context m_context;
    tcp::socket m_socket;
    std::atomic<bool> m_stopped = false;
    std::atomic<std::size_t> m_sent = 0;
    std::jthread m_thread;
};

std::string Repeated(const std::string& record, std::size_t count) {
    std::string bytes;
    bytes.reserve(record.size() * count);
    for (std::size_t index = 0; index < count; ++index) {
        bytes += record;
    }
    return bytes;
}

// An answer for a state that the subject is not in, so that it is refused.
std::string RefusedAnswer(QIVDBModificationArray changes = {}) {
    return ObjectToBytes(CGESM_PGX_StageDone(0, DoneStateOf(0), kNoElement, kNoElement, std::move(changes)));
}

// Changes without values of distinct variables, so that the names take most of the bytes: about 36 bytes a
// change.
QIVDBModificationArray ManyChanges(std::size_t count) {
    QIVDBModificationArray changes;
    for (std::size_t index = 0; index < count; ++index) {
        changes.push_back({"subjects", fmt::format("Variable{:014}", index), 0, std::nullopt});
    }
    return changes;
}

// Rows that all name the same two long names.
QIVDBModificationArray LongNamedChanges(std::size_t rows) {
    const std::string table(kLongNameBytes, 't');
    const std::string variable(kLongNameBytes, 'v');
    QIVDBModificationArray changes;
    for (std::size_t index = 0; index < rows; ++index) {
        changes.push_back({table, variable, static_cast<std::int32_t>(index), std::nullopt});
    }
    return changes;
}

struct Flood {
    std::string what;
    // The bytes of one write, and how many connections write them.
    std::string bytes;
    int connections = 1;
    bool seated = true;
    // Each connection names itself, as no client of the room.
    bool strangers = false;
    std::chrono::seconds time = kFloodTime;
};

// The witnesses wait no longer for an answer, which then counts as this late.
constexpr auto kWitnessPatience = std::chrono::seconds(10);

// How long the subject's OK takes to be unlocked; the patience when it is not.
double Unlock(test::RealSession& session, test::ScriptedSubject& subject, int button) {
    bool unlocked = false;
    auto earlier = std::exchange(subject.onEvent, [&unlocked](const CGameEvent& event) {
        unlocked = unlocked || test::Is<CGEMS_PGX_Unlock>(event);
    });
    const auto start = Clock::now();
    subject.Submit({{"Gift", 5}}, button);
    const bool answered = session.world.loop.RunUntil([&unlocked] { return unlocked; },
                                                      std::chrono::milliseconds(kWitnessPatience));
    subject.onEvent = std::move(earlier);
    return answered ? std::chrono::duration<double, std::milli>(Clock::now() - start).count()
                    : std::chrono::duration<double, std::milli>(kWitnessPatience).count();
}

void MeasureFlood(const Flood& flood) {
    test::RealSession session;
    session.LaunchTreatmentText(ReplaceAll(kTreatment, "SUBJECTS", std::to_string(kRoom)));
    session.Connect(kRoom);
    session.WaitForAll(0, ActiveStateOf(0));
    const int button = session.FirstIdOf<QIVContractButton>();

    const double before = Megabytes(session, "VmRSS:");
    ResetPeak(session);
    std::vector<double> unlocks;
    std::size_t sent = 0;
    {
        std::vector<std::unique_ptr<Flooder>> flooders;
        for (int index = 0; index < flood.connections; ++index) {
            flooders.push_back(std::make_unique<Flooder>(session.Port(),
                                                         flood.strangers ? fmt::format("stranger {}", index)
                                                         : flood.seated  ? session.subjects.front().Name()
                                                                         : std::string(),
                                                         flood.bytes));
        }
        const auto end = Clock::now() + flood.time;
        // The first answer of each witness is taken, the later ones are refused; each is unlocked.
        for (std::size_t next = 1; Clock::now() < end; next = next % (kRoom - 1) + 1) {
            const auto pauseEnd = Clock::now() + kWitnessPause;
            session.WaitUntil([&] { return Clock::now() >= pauseEnd; });
            unlocks.push_back(Unlock(session, session.subjects[next], button));
        }
        for (const auto& flooder : flooders) {
            sent += flooder->Sent();
        }
    }
    const double peak = Megabytes(session, "VmHWM:");
    std::ranges::sort(unlocks);
    fmt::print("-- {}\n", flood.what);
    Report("writes sent by the flood", static_cast<double>(sent), "writes");
    ReportAtMost("server's peak memory in the flood, above that before", peak - before, kGrowthLimitMb, "MB");
    Report("a witness's OK to unlock during the flood, median", unlocks[unlocks.size() / 2], "ms");
    ReportAtMost("the same, worst", unlocks.back(), kWorstUnlockMs, "ms");
}

// A time log's text of so many letters.
std::string Letters(std::size_t count) {
    std::string text;
    text.resize(count, 'x');
    return text;
}

// Those whose description contains the filter.
void MeasureFloods(std::string_view filter) {
    const std::string timeLog = ObjectToBytes(CGESMTimeLog(Letters(15'000'000)));
    const std::string smallTimeLog = ObjectToBytes(CGESMTimeLog(Letters(1'000'000)));
    const std::string longNames = RefusedAnswer(LongNamedChanges(kLongNameRows));
    const std::string manyChanges = RefusedAnswer(ManyChanges(420'000));
    const Flood floods[] = {
        {.what = "a seated subject sends refused answers, 30 s",
         .bytes = Repeated(RefusedAnswer(), kEventsPerWrite),
         .time = std::chrono::seconds(30)},
        {.what = "a seated subject sends 15 MB time logs", .bytes = timeLog},
        {.what = "a connection without a hello sends 15 MB time logs", .bytes = timeLog, .seated = false},
        {.what = "eight connections that name themselves as no client send 15 MB time logs",
         .bytes = timeLog,
         .connections = 8,
         .seated = false,
         .strangers = true},
        {.what = "four connections without a hello send 1 MB time logs",
         .bytes = smallTimeLog,
         .connections = 4,
         .seated = false},
        {.what = fmt::format("a seated subject sends refused {:.1f} MB answers of 420,000 changes",
                             static_cast<double>(manyChanges.size()) / 1e6),
         .bytes = manyChanges},
        {.what = fmt::format("a seated subject sends {} KB answers whose changes name two long names",
                             longNames.size() / 1000),
         .bytes = longNames},
        {.what = fmt::format("a connection without a hello sends the same {} KB answers",
                             longNames.size() / 1000),
         .bytes = longNames,
         .seated = false},
    };
    for (const Flood& flood : floods) {
        if (flood.what.find(filter) != std::string::npos) {
            MeasureFlood(flood);
        }
    }
}

}  // namespace
}  // namespace murvel::bench

int main(int argc, char** argv) {
    // As Sorvane does.
    murvel::ReturnLargeBlocksToTheSystem();
    const QCoreApplication application(argc, argv);
    // Optionally, a part of the descriptions of the floods to measure.
    const std::string filter = argc > 1 ? argv[1] : "";
    return murvel::bench::RunMeasurements([&filter] { murvel::bench::MeasureFloods(filter); });
}
