// The real Sorvane while one seated subject sends, as fast as it can, answers that are refused, and never
// reads what it is sent: how much memory the server takes meanwhile, and how soon the other subjects are
// still answered. Every answer is answered, so without a bound the answers to the flood would pile up.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>

#include <QCoreApplication>

#include "bench/report/measure.h"
#include "bench/report/report.h"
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
constexpr auto kFloodTime = std::chrono::seconds(30);
constexpr auto kWitnessPause = std::chrono::milliseconds(250);
constexpr double kGrowthLimitMb = 100;
constexpr std::size_t kEventsPerWrite = 1000;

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

// Takes over the first subject's seat and sends, for a state that the subject is not in, until it is
// stopped or cut off. It reads nothing.
class Flooder {
public:
    Flooder(int port, const std::string& name) : m_socket(m_context) {
        m_socket.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(port)});
        asio::write(m_socket, asio::buffer(ObjectToBytes(CGESMClientInfo(
                                  name, test::kLoopbackAddress, test::ScriptedSubject::kRestartPort))));
        std::string refused;
        for (std::size_t index = 0; index < kEventsPerWrite; ++index) {
            refused += ObjectToBytes(CGESM_PGX_StageDone(0, DoneStateOf(0)));
        }
        m_thread = std::jthread([this, refused = std::move(refused)] { Send(refused); });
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
    void Send(const std::string& refused) {
        std::error_code error;
        while (!m_stopped && !error) {
            asio::write(m_socket, asio::buffer(refused), error);
            if (!error) {
                m_sent += kEventsPerWrite;
            }
        }
    }

    asio::io_context m_context;
    tcp::socket m_socket;
    std::atomic<bool> m_stopped = false;
    std::atomic<std::size_t> m_sent = 0;
    std::jthread m_thread;
};

void MeasureFlood() {
    test::RealSession session;
    session.LaunchTreatmentText(ReplaceAll(kTreatment, "SUBJECTS", std::to_string(kRoom)));
    session.Connect(kRoom);
    session.WaitForAll(0, ActiveStateOf(0));
    const int button = session.FirstIdOf<QIVContractButton>();

    const double before = Megabytes(session, "VmRSS:");
    ResetPeak(session);
    std::vector<double> unlocks;
    {
        Flooder flooder(session.Port(), session.subjects.front().Name());
        const auto end = Clock::now() + kFloodTime;
        // The first answer of each witness is taken, the later ones are refused; each is unlocked.
        for (std::size_t next = 1; Clock::now() < end; next = next % (kRoom - 1) + 1) {
            const auto pauseEnd = Clock::now() + kWitnessPause;
            session.WaitUntil([&] { return Clock::now() >= pauseEnd; });
            unlocks.push_back(MillisecondsOf([&] {
                session.Press(session.subjects[next], {{"Gift", 5}}, button);
            }));
        }
        Report("refused answers sent in 30 s by a client that never reads",
               static_cast<double>(flooder.Sent()), "events");
    }
    const double peak = Megabytes(session, "VmHWM:");
    std::ranges::sort(unlocks);
    ReportAtMost("server's peak memory in the flood, above that before", peak - before, kGrowthLimitMb, "MB");
    Report("a witness's OK to unlock during the flood, median", unlocks[unlocks.size() / 2], "ms");
    Report("the same, worst", unlocks.back(), "ms");
}

}  // namespace
}  // namespace murvel::bench

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return murvel::bench::RunMeasurements(murvel::bench::MeasureFlood);
}
