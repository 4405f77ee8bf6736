// What the clients' table and a table window of 10,000 rows cost a session whose subjects never pause. The
// network is in memory, so the session is at its fastest and the windows' share at its largest.
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <QApplication>

#include "bench/report/report.h"
#include "foundation/text/text.h"
#include "model/items/contract_button.h"
#include "tests/apps/sorvane/support/test_workplace.h"

namespace murvel::bench {
namespace {

using Time = std::chrono::steady_clock;

constexpr int kSubjects = 20;
constexpr int kFirstContracts = 10'000;
constexpr int kRounds = 5;
constexpr std::chrono::seconds kRoundTime(1);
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
    Market() {
        Connect(kSubjects);
        for (test::ScriptedSubject& subject : subjects) {
            subject.keepsEvents = false;
        }
        frame.GetWorkspace().Open(test::SaveTreatmentText(folder / "market.smx", kMarket))->Start();
        Settle();
        const CPGXGenParam& background = session->Runs().GetCurrentGame()->GetGameParam().GetBackground();
        m_button = (*std::ranges::find_if(background.GetNodeIndex(), [](const QIVStageTreeItem* node) {
                       return NodeAs<QIVContractButton>(node) != nullptr;
                   }))->id;
    }

    // The session's clock keeps step with the real one.
    double OffersPerSecond() {
        const int before = Contracts();
        const Time::time_point start = Time::now();
        const Milliseconds sessionStart = app.Now();
        for (int offer = 0; Time::now() - start < kRoundTime; ++offer) {
            subjects[offer % kSubjects].Submit({{"Bid", offer % 100}}, m_button);
            const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(Time::now() - start);
            world.loop.Advance(sessionStart + passed.count() - app.Now());
            QApplication::processEvents();
        }
        if (before < kFirstContracts || Contracts() == before) {
            throw std::runtime_error("The market does not trade. " + Join(TakeMessages(), " "));
        }
        return (Contracts() - before) / std::chrono::duration<double>(Time::now() - start).count();
    }

private:
    int Contracts() { return session->Tables().GetText("contracts").RowCount(); }

    int m_button = 0;
};

void MeasureWindows() {
    Market market;
    double without = 0;
    double with = 0;
    for (int round = 0; round < kRounds; ++round) {
        without = std::max(without, market.OffersPerSecond());
        market.Choose("Run > Clients' Table");
        market.Choose("Run > contracts Table");
        with = std::max(with, market.OffersPerSecond());
        market.Choose("File > Close");
        market.Choose("File > Close");
    }
    Report("offers of 20 subjects, no table open", without, "per s");
    ReportAtMost("speed lost to two open tables, 10,000 rows", 100 * (1 - with / without), kLossLimitPercent,
                 "%");
}

}  // namespace
}  // namespace murvel::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    murvel::bench::MeasureWindows();
}
