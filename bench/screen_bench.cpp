// Mirrel's window, from a message of the server to the painted pixels, and its memory over many screens.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <QApplication>

#include "bench/report/measure.h"
#include "bench/report/report.h"
#include "client/ui/look.h"
#include "client/ui/replacer_frame.h"
#include "messaging/events/session_events.h"
#include "plotquest/text_format/document_text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/client/lab/scripted_server.h"
#include "tests/client/lab/test_client.h"
#include "tests/client/support/test_screen.h"

namespace murvel::bench {
namespace {

using test::BoxWithOk;
using test::InputItem;
using test::ShownItem;

// Two boxes of these make the 50 items named in the report.
constexpr int kItemsPerBox = 25;
constexpr int kRows = 2000;
// An odd number, so the median is a measured time with 25 others on either side.
constexpr int kRounds = 51;
constexpr int kManyScreens = 1000;
constexpr double kScreenMilliseconds = 50;
constexpr double kFrameMilliseconds = 16;
constexpr double kMemoryMegabytes = 100;
constexpr double kGrowthKilobytes = 100;
// BUY and SELL get the values 0 and 1 that a record's third field takes, so that the layout of
// Side can turn them into words.
constexpr char kPlainTables[] = "globals: BUY SELL | 0 1; subjects: X | 1";
// The names stand in the order of a record's four fields. A record's text is appended directly to
// them and starts with its own bar.
constexpr char kContractNames[] = "Price Maker Side Words ";

// A scripted server and a client with its real window, in one process and joined by a network in
// memory. Load comes first, since BeginPeriod asks the client's document for the period;
// EnterStage then shows the screen with that period's tables.
class Seat {
public:
    Seat() {
        // The options must be read before the frame is made, which takes them in its constructor.
        m_client.ReadOptions("/size 1920x1080");
        m_frame = std::make_unique<CReplacerFrame>(m_client.app.Options());
        m_client.Open(*m_frame);
        m_frame->Open();
    }
    // The document goes while the frame still exists; left to the members' own order, the frame
    // would be destroyed first.
    ~Seat() { m_client.document.reset(); }

    // The boxes are the active screen of the treatment's one stage.
    void Load(const std::string& boxes) {
        const auto treatment =
            ImportDocumentText(
                fmt::format(R"(treatment "T"{{ stage "S"{{ screen action{{ {} }} }} }})", boxes))
                .treatment;
        Show(CGEMSSelectGame("PGX", 0, true, 1));
        Show(CGEMSParameters(treatment->GetBackground()));
    }

    void BeginPeriod(const std::string& tables) {
        // Going back to the state before the stage lets the next EnterStage build the screen
        // again. The tables must arrive before that. The times of these three messages are
        // dropped.
        Show(CGEXXChangeState(SubjectState::BeforeStage1));
        Show(CGEMS_PGX_PeriodParameters());
        Show(CGEMS_PGX_DBReplace(m_client.document->GetPeriodIndex(),
                                 test::MakeContext(tables, "globals subjects")));
    }

    double EnterStage() { return Show(CGEXXChangeState(SubjectState::Stage1)); }

    // The milliseconds until the window is up to date.
    double Show(const CGameEvent& message) {
        const double taken = MillisecondsOf([&] {
            m_server.Send(message);
            QCoreApplication::processEvents();
            // Called outside a running event loop, processEvents leaves objects marked by
            // deleteLater alive. Without this line the widgets of earlier screens could pile up,
            // and their removal would be missing from the time.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        // Anything that the client reports ends the benchmark, so that a refused treatment or
        // record is not counted as a fast screen.
        if (const auto messages = m_client.TakeMessages(); !messages.empty()) {
            throw std::runtime_error(messages.front());
        }
        return taken;
    }

private:
    // The order matters: server and client refer to the host and the network, so those are made
    // first and destroyed last.
    test::TestApp m_host;
    test::MemoryLan m_lan;
    test::ScriptedServer m_server{m_host, m_lan};
    test::TestClient m_client{m_host.world.loop, m_lan};
    std::unique_ptr<CReplacerFrame> m_frame;
};

// Sorts its own copy, so the caller's times keep their order. The list must not be empty; an even
// count gives the upper of the two middle values.
double Median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

// One box of entries and one of displays, with every kind that has a control of its own.
std::string FiftyItems() {
    // X is 1 in the tables, a value that all seven layouts can show. Over 25 items the first four
    // layouts come up four times and the last three three times.
    const char* layouts[] = {"1",
                             R"(!text: 1="one"; 2="two")",
                             R"(!radiosequence: 1="one"; 2="two"; 3="three")",
                             R"(!radioline: 1="low"; 7="high"; 7)",
                             R"(!checkbox: 1="yes")",
                             R"(!slider: 0="low"; 10="high"; 11)",
                             R"(!scrollbar: 0="low"; 10="high"; 11)"};
    std::string entries = "width = 50%; left = 0p; cutleft = TRUE;";
    std::string displays;
    for (int item = 0; item < kItemsPerBox; ++item) {
        const std::string label = fmt::format(R"(label = "<>Question {} after a choice of <X|1>";)", item);
        entries += InputItem("X", layouts[item % std::size(layouts)], label);
        displays += ShownItem("X", layouts[item % std::size(layouts)], label);
    }
    return BoxWithOk("standardbox", entries) + BoxWithOk("standardbox", displays);
}

void MeasureScreens(Seat& seat) {
    const auto play = [&](int screens) {
        std::vector<double> times;
        seat.Load(FiftyItems());
        while (std::ssize(times) < screens) {
            seat.BeginPeriod(kPlainTables);
            // Only the change into the stage is timed, not the messages that prepare the period.
            times.push_back(seat.EnterStage());
        }
        return times;
    };
    const std::vector<double> times = play(kRounds);
    ReportAtMost("screen of 50 items, built and painted, median", Median(times), kScreenMilliseconds, "ms");
    Report("the first one, which loads the fonts", times.front(), "ms");

    // Taken after the first rounds, when fonts and other things loaded once are already there.
    // Dividing by 1,000 turns bytes into kilobytes and is no mean: 100 KB over 1,000 screens
    // allows 100 bytes a screen.
    const double before = BytesInUse();
    play(kManyScreens);
    ReportAtMost("growth of the heap over 1,000 more screens", (BytesInUse() - before) / 1000,
                 kGrowthKilobytes, "KB", "noise");
}

std::string Record(int number) {
    constexpr int kPrime = 7919;
    // 7919 shares no factor with 1,000, so any 1,000 numbers in a row give every price from 0 to
    // 999 once, in scattered order: 1 gives 919, 2 gives 838. New records therefore land all over
    // a sorted list.
    return fmt::format("| {} {} {} 'Line number {}'", number * kPrime % 1000, number % 20, number % 2,
                       number);
}

void MeasureNewRecord(Seat& seat, std::string_view what, const std::string& box) {
    std::string tables = fmt::format("{}; contracts: {}", kPlainTables, kContractNames);
    for (int record = 0; record < kRows; ++record) {
        tables += Record(record);
    }
    seat.Load(box);
    seat.BeginPeriod(tables);
    seat.EnterStage();

    std::vector<double> times;
    // The number serves as the record's index as well, so it has to go on where the 2,000 loaded
    // rows end. The table grows to 2,051 rows.
    for (int record = kRows; record < kRows + kRounds; ++record) {
        const CVarTable values = test::MakeTable(kContractNames + Record(record));
        times.push_back(
            seat.Show(CGEMS_PGX_DBModify({0, DBOperation::AddRecord, "contracts", {record}, values})));
    }
    ReportAtMost(what, Median(times), kFrameMilliseconds, "ms");
}

void Run() {
    Seat seat;
    MeasureScreens(seat);
    MeasureNewRecord(
        seat, "new record in a sorted list of 2,000, painted, median",
        BoxWithOk("selectcontractbox", R"(ownervariable = Maker; sortfields = "-Price; Maker";)" +
                                           ShownItem("Price", "0.01") + ShownItem("Maker", "1") +
                                           ShownItem("Side", R"(!text: BUY="Bid"; SELL="Ask")")));
    MeasureNewRecord(seat, "new line in a chat of 2,000, painted, median",
                     R"(chatterbox "C"{ inputvariable = Words; outputtext = "<><Maker|1>: <|1>"; })");
    // Measured last, so that the peak includes everything before it. The scripted server lives in
    // this process and counts too.
    ReportAtMost("peak memory with a window of 1920 x 1080", PeakMegabytes(), kMemoryMegabytes, "MB");
}

}  // namespace
}  // namespace murvel::bench

int main(int argc, char** argv) {
    const QApplication qt(argc, argv);
    // Needs the application object and must come before the window is made, so that the look is in
    // place when the first screen is timed.
    murvel::ApplyMirrelLook();
    return murvel::bench::RunMeasurements(murvel::bench::Run);
}
