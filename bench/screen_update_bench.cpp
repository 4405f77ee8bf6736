// The work of a subject's screen apart from painting: one new record in a long contract list or chat box.
#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "bench/report/report.h"
#include "tests/client/support/test_screen.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

constexpr int kRows = 2000;
constexpr int kRounds = 20;
constexpr double kFrameMilliseconds = 16;

std::string Record(int number) {
    constexpr int kPrime = 7919;
    // Prices are scattered over 0 to 999. The records added in the timed rounds begin with 0, 919
    // and 838, so they are inserted in different places of the sorted list and not always at its
    // end.
    return fmt::format("| {} {} {} 'Line number {}'", number * kPrime % 1000, number % 20, number % 2,
                       number);
}

void MeasureNewRecord(std::string_view what, const std::string& box) {
    const std::string names = "Price Maker Side Words ";
    // The names must match the order of a record's four fields. BUY and SELL are 0 and 1, the two
    // values of Side.
    std::string tables = "globals: BUY SELL | 0 1; subjects: Group | 1 | 1; contracts: " + names;
    for (int record = 0; record < kRows; ++record) {
        tables += Record(record);
    }
    test::TestScreen screen;
    // Building the screen with all 2,000 rows is done before the clock starts.
    screen.Show(box, tables);

    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        screen.Append("contracts", names + Record(kRows + round));
        const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
        // The fastest round counts, since other work on the machine can only add time. The table
        // grows by one row a round, from 2,000 to 2,020, which hardly changes the work.
        best = std::min(best, taken.count());
    }
    ReportAtMost(what, best, kFrameMilliseconds, "ms");
}

}  // namespace
}  // namespace murvel::bench

int main() {
    using namespace murvel;
    // Stays alive until both measurements have destroyed their screens.
    const test::TestApp testApp;
    bench::MeasureNewRecord(
        "new record in a sorted list of 2,000, unpainted",
        test::BoxWithOk("selectcontractbox", R"(ownervariable = Maker; sortfields = "-Price; Maker";)" +
                                                 test::ShownItem("Price", "0.01") +
                                                 test::ShownItem("Maker", "1") +
                                                 test::ShownItem("Side", R"(!text: BUY="Bid"; SELL="Ask")")));
    bench::MeasureNewRecord("new line in a chat of 2,000, unpainted",
                            R"(chatterbox "C"{ inputvariable = Words; outputtext = "<><Maker|1>: <|1>"; })");
}
