// The real Sorvane with a room of scripted subjects on the loopback interface: how fast it answers, how fast
// the room moves on, and how much memory it takes. The subjects share this process and the machine with it,
// so every time includes their work too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <fmt/format.h>
#include <sys/resource.h>

#include <QCoreApplication>

#include "bench/report/measure.h"
#include "bench/report/report.h"
#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "model/boxes/contract_boxes.h"
#include "model/items/contract_button.h"
#include "tests/apps/sorvane/support/real_session.h"

namespace murvel::bench {
namespace {

using asio::ip::tcp;
using test::RealSession;
using test::ScriptedSubject;
using Samples = std::vector<double>;

constexpr int kRoom = 100;
constexpr int kLargeRoom = 500;
constexpr int kRoundTripsAllowed = 10;
constexpr double kEntryLimitMs = 100;
constexpr double kMemoryLimitMb = 150;
// The allocator's own ups and downs. Keeping even 100 bytes of each message would come to far more.
constexpr double kGrowthLimitMb = 2;

// A public goods game in one group, in which everybody is sent everybody's contribution.
constexpr std::string_view kGame = R"(treatment "" {
    background { numsubjects = SUBJECTS; numgroups = 1; numpracticeperiods = 0; numactualperiods = PERIODS; }
    stage "Give" {
        timeout = 3600;
        screen action {
            standardbox "Form" {
                item { variable = Gift; input = TRUE; min = 0; max = 20; format = "1"; }
                button "OK" { checker { condition = Gift <= 20; message = "Too much."; } }
            }
        }
    }
    stage "Result" {
        timeout = 3600;
        program { table = subjects; do {Profit = 20 - Gift + 2 * average(same(Group), Gift);} }
        screen action {
            standardbox "Form" {
                item { variable = Gift; format = "1"; }
                item { variable = Profit; format = "1"; }
                button "OK" {}
            }
        }
    }
})";
// Everybody gives 5, so the average is 5 too and the profit is 20 - 5 + 2 * 5 = 25. Changing the
// gift or the game's formula means changing the profit with it.
constexpr int kGift = 5;
constexpr int kProfit = 25;
// Must equal the number of stages in the game's text, because the waits below use it to tell when
// a period ends.
constexpr int kGameStages = 2;

// Its periods begin with 50 and with 5,000 contracts in turn.
constexpr std::string_view kMarket = R"(treatment "" {
    background {
        numsubjects = SUBJECTS; numgroups = 1; numpracticeperiods = 0; numactualperiods = PERIODS;
        program {
            table = globals;
            do {iterator(i, 1, if(mod(Period, 2) == 1, 50, 5000)).do { contracts.new { Price = :i; Seller = 0; } }}
        }
    }
    stage "Market" {
        timeouttype = always;
        timeout = 3600;
        screen action {
            makecontractbox "Offer" {
                table = contracts;
                item { variable = Price; format = "1"; input = TRUE; min = 0; max = 100; }
                button "Offer" {
                    checker { condition = Price > 0; message = "Too little."; }
                    program { table = contracts; do {Seller = :Subject;} }
                }
            }
            selectcontractbox "Offers" {
                table = contracts;
                condition = Seller > 0;
                item { variable = Price; format = "1"; }
            }
        }
    }
})";
// The same numbers stand in the market's program. It counts periods from 1 and the loops here from
// 0, so the loop's period 0 is the program's period 1 and gets 50.
constexpr int kFewContracts = 50;
constexpr int kManyContracts = 5000;

void Require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

// Sorts a copy and rounds the position down: of 2,000 samples, a share of 0.99 gives index 1,979.
// A share of 1 gives the worst sample, and 0.5 of an even count the lower middle one. There must
// be at least one sample.
double Quantile(Samples samples, double share) {
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1)));
}

double Median(const Samples& samples) {
    return Quantile(samples, 0.5);
}

// The least that an answer can cost here: a message to another thread and back, and a record on the disk.
class BareMachine {
public:
    explicit BareMachine(const std::filesystem::path& file) : m_file(file) {
        // Port 0 lets the system choose a free one. The system completes the connection for a
        // listening socket by itself, so one thread can connect first and accept afterwards.
        tcp::acceptor acceptor(m_context, {asio::ip::address_v4::loopback(), 0});
        m_near.connect(acceptor.local_endpoint());
        acceptor.accept(m_far);
        // Without this, TCP may hold back a small message while an earlier one is unacknowledged,
        // and the round trip would measure that wait.
        m_near.set_option(tcp::no_delay(true));
        m_far.set_option(tcp::no_delay(true));
        // Started last, when both sockets are connected and set up.
        m_echo = std::jthread([this] { Echo(); });
    }

    ~BareMachine() {
        std::error_code ignored;
        // Ends the echo thread's read. The thread's destructor then joins it; without the shutdown
        // that join would wait forever, since the loop looks at no stop request.
        m_near.shutdown(tcp::socket::shutdown_both, ignored);
    }

    double RoundTripMs() { return ExchangeMs(kEchoAtOnce); }
    double WriteAndSyncMs() {
        return MillisecondsOf([this] { WriteAndSync(); });
    }
    // A server that does nothing else. On a busy machine it takes longer than its two parts, since each side
    // has to get a processor back after waiting for the disk.
    double RoundTripWithSyncMs() { return ExchangeMs(kEchoAfterSync); }

private:
    static constexpr std::size_t kMessageBytes = 128;
    static constexpr char kEchoAtOnce = 'e';
    static constexpr char kEchoAfterSync = 's';

    double ExchangeMs(char request) {
        // The whole message is filled with the request's letter, of which the other side reads the
        // first. It is built before the clock starts.
        std::string message(kMessageBytes, request);
        return MillisecondsOf([&] {
            asio::write(m_near, asio::buffer(message));
            asio::read(m_near, asio::buffer(message));
        });
    }

    // Runs on the calling thread for the bare sync and on the echo thread for the synced trip. The
    // two never overlap, because an exchange returns only after the reply has come, so the file
    // needs no lock.
    void WriteAndSync() {
        m_file.Write(std::string(kMessageBytes, ' '));
        m_file.Sync();
    }

    void Echo() {
        std::string message(kMessageBytes, ' ');
        std::error_code error;
        // Returns when a whole message is there, or with fewer bytes on an error. Once the other
        // side has shut down between messages it returns 0 and the thread ends.
        while (asio::read(m_far, asio::buffer(message), error) > 0) {
            if (message.front() == kEchoAfterSync) {
                WriteAndSync();
            }
            asio::write(m_far, asio::buffer(message), error);
        }
    }

    FileWriter m_file;
    asio::io_context m_context;
    tcp::socket m_near{m_context};
    tcp::socket m_far{m_context};
    // Declared last so that it is destroyed, and joined, first, while the file and the sockets
    // that it uses still exist.
    std::jthread m_echo;
};

// A session with its subjects connected and already in the first stage of period 0. Periods,
// stages and subjects count from 0 here.
class Room : public RealSession {
public:
    Room(std::string_view treatment, int size, int periods) : m_periods(periods) {
        // The words in capitals in the treatment's text become numbers before the launch: a room
        // of 100 gets "numsubjects = 100".
        LaunchTreatmentText(ReplaceAll(ReplaceAll(treatment, "SUBJECTS", std::to_string(size)), "PERIODS",
                                       std::to_string(periods)));
        Connect(size);
        WaitForAll(0, ActiveStateOf(0));
    }

    // These play the public goods game.

    double Answer(ScriptedSubject& subject, int stage) {
        // The button is looked up before the clock starts, so the time covers the press alone.
        const int button = FirstIdOf<QIVContractButton>(stage);
        return MillisecondsOf([&] { Press(subject, {{"Gift", kGift}}, button); });
    }

    void WaitForStageAfter(int period, int stage) {
        // Three cases, here for 10 periods: after stage 0 of period 3 comes stage 1 of the same
        // period, after its stage 1 comes stage 0 of period 4, and after stage 1 of period 9 the
        // subjects are ready and no stage follows.
        if (stage + 1 < kGameStages) {
            WaitForAll(period, ActiveStateOf(stage + 1));
        } else if (period + 1 < m_periods) {
            WaitForAll(period + 1, ActiveStateOf(0));
        } else {
            WaitForAll(period, SubjectState::Ready);
        }
    }

    void PlayPeriodAllAtOnce(int period) {
        for (int stage = 0; stage < kGameStages; ++stage) {
            // The whole room submits before anyone waits for the next stage, so the server gets
            // the answers in a burst.
            for (ScriptedSubject& subject : subjects) {
                subject.Submit({{"Gift", kGift}}, FirstIdOf<QIVContractButton>(stage));
            }
            WaitForStageAfter(period, stage);
        }
    }

    void CheckPayoffs() const {
        // Needs a finished session, with one block of the subjects table for each period. In the
        // last block everybody must have the full sum, "250" after 10 periods, compared as text. A
        // lost or doubled answer would change it.
        const std::vector<test::TableBlock> periods = Blocks("subjects");
        Require(std::ssize(periods) == m_periods &&
                    periods.back().Column("TotalProfit") ==
                        std::vector(subjects.size(), std::to_string(kProfit * m_periods)),
                "The payoffs are wrong.");
    }

    // "VmRSS:" is the server's memory now, "VmHWM:" the most that it has had.
    double Megabytes(std::string_view field) const {
        std::ifstream status(fmt::format("/proc/{}/status", sorvane.processId()));
        // Skips word by word to the field's name. If the name is not there, the stream has failed
        // by the end of the loop, and so does the read of the number, which Require reports.
        for (std::string word; status >> word && word != field;) {
        }
        double kilobytes = 0;
        Require(static_cast<bool>(status >> kilobytes), "The server's memory cannot be read.");
        // The "kB" of this file are units of 1,024 bytes.
        return kilobytes / 1024;
    }

    // How long the server's GUI thread, which handles every event, has been on a processor.
    double BusyMilliseconds() const {
        std::ifstream statistics(fmt::format("/proc/{}/schedstat", sorvane.processId()));
        // The first number in the file is the time on a processor in nanoseconds. Under the
        // process's own number it belongs to the main thread alone, so work of other threads is
        // left out.
        double nanoseconds = 0;
        Require(static_cast<bool>(statistics >> nanoseconds), "The server's time cannot be read.");
        return nanoseconds / 1e6;
    }

private:
    int m_periods;
};

// One subject after the other answers, with the bare measurements before each. The last answer of a
// stage lets the room move on, and is timed until everybody has.
void MeasureAnswers() {
    constexpr int kPeriods = 10;
    Room room(kGame, kRoom, kPeriods);
    // The file lies in the session's folder, so that the bare sync meets the same disk.
    BareMachine bare(room.folder / "bare");
    Samples unlocks, work, roundTrips, syncs, syncedTrips;
    Samples entries[kGameStages];
    for (int period = 0; period < kPeriods; ++period) {
        for (int stage = 0; stage < kGameStages; ++stage) {
            // Starts with 1 because subject 0 is kept for the last answer, which moves the room
            // on. Bare measurements right before each answer make a busy spell of the machine
            // weigh on both.
            for (int subject = 1; subject < kRoom; ++subject) {
                roundTrips.push_back(bare.RoundTripMs());
                syncs.push_back(bare.WriteAndSyncMs());
                syncedTrips.push_back(bare.RoundTripWithSyncMs());
                // Read outside the timed answer, so that opening the file does not count as part
                // of it.
                const double busyBefore = room.BusyMilliseconds();
                unlocks.push_back(room.Answer(room.subjects[subject], stage));
                work.push_back(room.BusyMilliseconds() - busyBefore);
            }
            // The last answer counts twice: its own unlocking goes with the others, and the whole
            // wait of the room goes to the stage that it ends. Index 0 is the way into the result,
            // index 1 the way into the next period or, at the end, to being ready.
            entries[stage].push_back(MillisecondsOf([&] {
                unlocks.push_back(room.Answer(room.subjects[0], stage));
                room.WaitForStageAfter(period, stage);
            }));
        }
    }
    room.CheckPayoffs();

    Report("bare TCP round trip, median", Median(roundTrips), "ms");
    Report("bare write and sync, median", Median(syncs), "ms");
    Report("bare round trip with a sync in its middle, median", Median(syncedTrips), "ms");
    Report("bare round trip with a sync in its middle, p99", Quantile(syncedTrips, 0.99), "ms");
    // The limit follows the machine: with a round trip of 0.05 ms and a sync of 2 ms, the answer
    // may take 2.5 ms.
    ReportAtMost("OK to unlock, 100 subjects, median", Median(unlocks),
                 kRoundTripsAllowed * Median(roundTrips) + Median(syncs), "ms", "10 round trips + 1 sync");
    Report("OK to unlock, 100 subjects, p99", Quantile(unlocks, 0.99), "ms");
    Report("server's work for an OK, median", Median(work), "ms");
    ReportAtMost("last OK until all 100 are in the next stage, worst of 10", Quantile(entries[0], 1),
                 kEntryLimitMs, "ms");
    ReportAtMost("the same into the next period, files written, worst of 10", Quantile(entries[1], 1),
                 kEntryLimitMs, "ms");
}

void MeasureLongSession() {
    constexpr int kPeriods = 200;
    // Until then buffers and the allocator's pools still grow to their working size.
    constexpr int kWarmUpPeriods = 20;
    Room room(kGame, kRoom, kPeriods);
    Samples periods;
    double warmMegabytes = 0;
    for (int period = 0; period < kPeriods; ++period) {
        // Tested before the period is played, so 20 periods are over and 180 are to come. Those
        // bring 36,000 answers, and 100 bytes kept of each would be 3.4 MB, above the limit of 2.
        if (period == kWarmUpPeriods) {
            warmMegabytes = room.Megabytes("VmRSS:");
        }
        periods.push_back(MillisecondsOf([&] { room.PlayPeriodAllAtOnce(period); }));
    }
    room.CheckPayoffs();

    Report("a period of two stages, all 100 answering at once, median", Median(periods), "ms");
    // The server must still be running when its memory is read, so this has to happen while the
    // room exists.
    ReportAtMost("server's peak memory, 100 subjects, 200 periods", room.Megabytes("VmHWM:"), kMemoryLimitMb,
                 "MB");
    ReportAtMost("its growth from period 20 to period 200", room.Megabytes("VmRSS:") - warmMegabytes,
                 kGrowthLimitMb, "MB", "allocator's noise");
}

// Until every subject has the new contract.
double OfferMs(Room& room, ScriptedSubject& maker, int record) {
    CVarTable values;
    values.SetValue("Price", values.AddRecord(), CValueReal(1));
    // The offer is put together before the clock starts, with the maker's present period and
    // state.
    const CGESM_PGX_Contract offer(maker.view.period, maker.view.state,
                                   room.FirstIdOf<QIVMakeContractWindow>(),
                                   room.FirstIdOf<QIVContractButton>(), ContractAction::Make, values);
    const auto hasIt = [&](const ScriptedSubject& subject) {
        // The program stores the maker's number, which counts from 1, while the view counts from
        // 0: the offer of subject 4 shows up as seller 5. The record must be the index that the
        // new contract gets, or the wait would look at the wrong row.
        return subject.Number("contracts", "Seller", record) == maker.view.subject + 1;
    };
    return MillisecondsOf([&] {
        maker.Send(offer);
        room.WaitUntil([&] { return std::ranges::all_of(room.subjects, hasIt); });
    });
}

// Small and large tables take turns, so that a busy spell of the machine falls on both.
void MeasureOffers() {
    constexpr int kPeriods = 12;
    constexpr int kOffersPerPeriod = 25;
    Room room(kMarket, kRoom, kPeriods);
    struct Cost {
        Samples waits;
        Samples work;
    } few, many;
    for (int period = 0; period < kPeriods; ++period) {
        // The start of a period, with its new contracts, is over before the first offer is timed.
        room.WaitForAll(period, ActiveStateOf(0));
        const bool hasFew = period % 2 == 0;
        Cost& cost = hasFew ? few : many;
        for (int offer = 0; offer < kOffersPerPeriod; ++offer) {
            const double busyBefore = room.BusyMilliseconds();
            // Contracts begin anew with the period, so the first offer gets the index right after
            // the prepared ones: the third offer among 5,000 is record 5,002. Offers are made one
            // at a time, each by another subject, which keeps that index certain.
            cost.waits.push_back(
                OfferMs(room, room.subjects[offer], (hasFew ? kFewContracts : kManyContracts) + offer));
            cost.work.push_back(room.BusyMilliseconds() - busyBefore);
        }
        // Everybody has to leave the market before the next period can begin, for which the loop
        // waits at its top.
        for (ScriptedSubject& subject : room.subjects) {
            subject.Submit();
        }
    }

    Report("an offer reaches all 100, 50 contracts, median", Median(few.waits), "ms");
    // A hundred times as many contracts may at most double the time, so the cost of an offer must
    // not follow the size of the table.
    ReportAtMost("the same with 5,000 contracts", Median(many.waits), 2 * Median(few.waits), "ms",
                 "twice that");
    Report("server's work for an offer, 50 contracts, median", Median(few.work), "ms");
    ReportAtMost("the same with 5,000 contracts", Median(many.work), 2 * Median(few.work), "ms",
                 "twice that");
}

void MeasureLargeRoom() {
    constexpr int kPeriods = 5;
    // Each scripted subject takes several descriptors.
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    // A process may raise its soft limit up to the hard one without special rights. This has to
    // come before the room, whose subjects all connect from this process.
    descriptors.rlim_cur = descriptors.rlim_max;
    setrlimit(RLIMIT_NOFILE, &descriptors);

    Room room(kGame, kLargeRoom, kPeriods);
    // Launching and connecting are left out; the room is already in its first stage.
    const double milliseconds = MillisecondsOf([&] {
        for (int period = 0; period < kPeriods; ++period) {
            room.PlayPeriodAllAtOnce(period);
        }
    });
    room.CheckPayoffs();
    Report("500 subjects finish 5 periods, with the right payoffs", milliseconds, "ms");
    Report("server's peak memory, 500 subjects", room.Megabytes("VmHWM:"), "MB");
}

}  // namespace
}  // namespace murvel::bench

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    // Without a handler no destructor would run, and the server would stay behind.
    try {
        // Each of these makes its own room and destroys it on return, so the servers run one after
        // the other and the peak memory read in one belongs to that server alone.
        murvel::bench::MeasureAnswers();
        murvel::bench::MeasureLongSession();
        murvel::bench::MeasureOffers();
        murvel::bench::MeasureLargeRoom();
    } catch (const std::exception& error) {
        // A failed requirement ends here: the room is already destroyed, the reason goes to the
        // error output, and the exit code is 1. The measurements that follow are not run.
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
