// What the clients' table and a table window of 10,000 rows cost a session. The session runs with its main
// window in this process, and its subjects reach it over TCP on the loopback interface, as in a laboratory.
// Each subject offers again as soon as its screen is unlocked, so the room is as busy as the server lets it
// be.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include <QApplication>
#include <QMdiSubWindow>

#include "bench/report/report.h"
#include "foundation/text/text.h"
#include "messaging/events/treatment_events.h"
#include "model/items/contract_button.h"
#include "tests/apps/sorvane/support/test_workplace.h"

namespace murvel::bench {
namespace {

using Time = std::chrono::steady_clock;

constexpr int kSubjects = 20;
constexpr int kFirstContracts = 10'000;
constexpr int kRounds = 5;
constexpr std::chrono::seconds kRoundTime(1);
constexpr std::chrono::milliseconds kPatience(60'000);
// How long the loop waits for the connections before it lets the windows draw and the clock move.
constexpr std::chrono::milliseconds kWindowTurn(1);
constexpr double kLossLimitPercent = 20;

constexpr std::string_view kMarket = R"(treatment "" {
    background {
        numsubjects = 20; numgroups = 1; numpracticeperiods = 0; numactualperiods = 1;
        program {
            table = globals;
            do {iterator(i, 1, 10000).do { contracts.new { Seller = 0; Buyer = 0; Price = :i; Unit = 1; } }}
        }
    }
    stage "Market" {
        timeout = 3600;
        screen action {
            standardbox "Form" {
                item { variable = Bid; input = TRUE; min = 0; max = 100; format = "1"; }
                button "Offer" {
                    donotterminatestage = TRUE;
                    program { table = subjects; do {contracts.new { Seller = :Subject; Price = :Bid; }} }
                }
            }
        }
    }
})";

class Market : public test::TestWorkplace {
public:
    Market() : TestWorkplace(test::Wire::Loopback), m_clockStart(app.Now()), m_realStart(Time::now()) {
        Connect(kSubjects);
        frame.GetWorkspace().Open(test::SaveTreatmentText(folder / "market.smx", kMarket))->Start();
        WaitUntil([this] {
            return std::ranges::all_of(subjects, [](const test::ScriptedSubject& subject) {
                return subject.view.state == ActiveStateOf(0);
            });
        });
        const CPGXGenParam& background = session->Runs().GetCurrentGame()->GetGameParam().GetBackground();
        m_button = (*std::ranges::find_if(background.GetNodeIndex(), [](const QIVStageTreeItem* node) {
                       return NodeAs<QIVContractButton>(node) != nullptr;
                   }))->id;
        for (test::ScriptedSubject& subject : subjects) {
            subject.keepsEvents = false;
            subject.onEvent = [this, &subject](const CGameEvent& event) {
                if (dynamic_cast<const CGEMS_PGX_Unlock*>(&event) != nullptr) {
                    --m_waiting;
                    if (m_offering) {
                        m_ready.push_back(&subject);
                    }
                }
            };
        }
    }

    double OffersPerSecond() {
        const int before = Contracts();
        const Time::time_point start = Time::now();
        m_offering = true;
        for (test::ScriptedSubject& subject : subjects) {
            Offer(subject);
        }
        WaitUntil([&] { return Time::now() - start >= kRoundTime; });
        m_offering = false;
        m_ready.clear();
        const double seconds = std::chrono::duration<double>(Time::now() - start).count();
        const int offers = Contracts() - before;
        WaitUntil([this] { return m_waiting == 0; });
        if (before < kFirstContracts || offers <= 0) {
            throw std::runtime_error("The market does not trade. " + Join(TakeMessages(), " "));
        }
        return offers / seconds;
    }

    // Open and in sight beside the stage tree, which stays open all the time.
    void ShowTables() {
        Choose("Run > Clients' Table");
        Choose("Run > contracts Table");
        frame.Windows().tileSubWindows();
        WaitUntil([this] {
            const QList<QMdiSubWindow*> windows = frame.Windows().subWindowList();
            return windows.size() == kWindowsWithTables &&
                   std::ranges::all_of(windows, [](const QMdiSubWindow* window) {
                       return window->isVisible() && window->width() > kSeenSize &&
                              window->height() > kSeenSize;
                   });
        });
    }

    void CloseTables() {
        Choose("File > Close");
        Choose("File > Close");
        if (frame.Windows().subWindowList().size() != kWindowsWithTables - 2) {
            throw std::runtime_error("The table windows did not close.");
        }
    }

private:
    static constexpr int kWindowsWithTables = 3;
    static constexpr int kSeenSize = 100;

    int Contracts() { return session->Tables().GetText("contracts").RowCount(); }

    void Offer(test::ScriptedSubject& subject) {
        ++m_waiting;
        subject.Submit({{"Bid", m_waiting % 100}}, m_button);
    }

    // A subject offers again from the loop, not from inside the delivery of its unlock: an answer that came
    // back within the same run of posted calls would otherwise keep that run going for ever, and neither the
    // clock nor the windows would get a turn.
    void OfferAgain() {
        for (test::ScriptedSubject* subject : std::exchange(m_ready, {})) {
            Offer(*subject);
        }
    }

    // Runs the session's events as they arrive and Qt's in between, with the session's clock in step with the
    // real one, so that the windows refresh as often as they would.
    void WaitUntil(const std::function<bool()>& condition) {
        const Time::time_point deadline = Time::now() + kPatience;
        for (;;) {
            const auto passed =
                std::chrono::duration_cast<std::chrono::milliseconds>(Time::now() - m_realStart);
            world.loop.Advance(m_clockStart + passed.count() - app.Now());
            QApplication::processEvents();
            OfferAgain();
            if (condition()) {
                return;
            }
            if (Time::now() > deadline) {
                throw std::runtime_error("The session has stalled. " + Join(TakeMessages(), " "));
            }
            static_cast<void>(
                world.loop.RunUntil([&] { return condition() || !m_ready.empty(); }, kWindowTurn));
        }
    }

    int m_button = 0;
    // Offers that wait for their unlock.
    int m_waiting = 0;
    bool m_offering = false;
    // Unlocked while offering, and due to offer again.
    std::vector<test::ScriptedSubject*> m_ready;
    // The session's clock and the real one at the start.
    Milliseconds m_clockStart;
    Time::time_point m_realStart;
};

// The two kinds of rounds take turns, so that a busy spell of the machine falls on both.
void MeasureWindows() {
    Market market;
    double without = 0;
    double with = 0;
    for (int round = 0; round < kRounds; ++round) {
        without = std::max(without, market.OffersPerSecond());
        market.ShowTables();
        with = std::max(with, market.OffersPerSecond());
        market.CloseTables();
    }
    Report("offers of 20 subjects over loopback TCP, best round, no table open", without, "per s");
    Report("the same with the clients' table and a table window of 10,000 rows", with, "per s");
    ReportAtMost("speed lost to the two open tables", 100 * (1 - with / without), kLossLimitPercent, "%");
}

}  // namespace
}  // namespace murvel::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    return murvel::bench::RunMeasurements(murvel::bench::MeasureWindows);
}
