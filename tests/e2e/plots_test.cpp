// Slides and plot inputs in the built programs, with the treatment of plots.txt.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/e2e/rig/lab.h"
#include "tests/e2e/rig/plot_field.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

// plots.txt shows red and lime for 2 s each, and then blue.
constexpr std::chrono::milliseconds kShortestSlide{2000};
// Room for the painting of one slide to lag behind that of the next.
constexpr std::chrono::milliseconds kLongestBlink = kShortestSlide * 3 / 4;
constexpr int kAttempts = 5;

struct SlideWatch {
    // The colours in the middle of the screen, up to the blue one.
    std::vector<std::string> seen;
    // Whether two looks lay so far apart that a slide could come and go between them unseen. A busy machine
    // does that to the rig or to the X server, whose pixels it reads.
    bool blinked = false;
};

// From the click that starts the show.
SlideWatch WatchSlides(Computer& subject) {
    using Clock = std::chrono::steady_clock;
    SlideWatch watch;
    const QPoint button = subject.Await("Show slides").rect.center();
    Clock::time_point lookedBefore = Clock::now();
    subject.Display().Click(button);
    subject.AwaitCondition("the last slide", [&] {
        const Clock::time_point looking = Clock::now();
        const QImage screen = subject.Display().Grab();
        watch.blinked = watch.blinked || Clock::now() - lookedBefore > kLongestBlink;
        lookedBefore = looking;
        for (const char* name : {"red", "lime", "blue"}) {
            if (screen.pixelColor(screen.rect().center()) == QColor(name) &&
                (watch.seen.empty() || watch.seen.back() != name)) {
                watch.seen.emplace_back(name);
            }
        }
        return !watch.seen.empty() && watch.seen.back() == "blue";
    });
    return watch;
}

TEST(EndToEndPlotTest, SlidesComeInOrderAndInputsArriveInWorldCoordinates) {
    const std::vector<std::string> inOrder{"red", "lime", "blue"};
    // A watch that blinked and missed a slide proves nothing, so the show is started anew, in a lab of its
    // own.
    std::optional<TempFolder> data;
    std::optional<Lab> lab;
    SlideWatch watch;
    for (int attempt = 1;; ++attempt) {
        lab.reset();
        data.emplace();
        lab.emplace(
            SessionPlan{.treatment = BuildFolder() / "tests/e2e/plots.smx", .dataFolder = data->Path()});
        watch = WatchSlides(lab->Subject(1));
        const bool inconclusive = watch.blinked && watch.seen != inOrder;
        if (!inconclusive || attempt == kAttempts) {
            break;
        }
    }
    EXPECT_EQ(watch.seen, inOrder) << (watch.blinked ? "The machine was too busy to watch the slides." : "");
    Computer& subject = lab->Subject(1);
    subject.Click("Next");

    const PlotField field(subject);
    subject.Display().Click(field.PixelOf({2.5, -7}));
    field.AwaitColor({2.5, -7}, Qt::red);
    subject.Display().Drag(field.PixelOf({2.5, -7}), field.PixelOf({-8, 4.5}));
    field.AwaitColor({-8, 4.5}, Qt::blue);
    subject.Display().MovePointer(field.PixelOf({6, 9}));
    subject.Display().PressKey("k");
    lab->AwaitTreatmentEnd();

    // A pixel is about 0.03 wide.
    constexpr double kTolerance = 0.1;
    const TableBlock subjects = lab->Blocks("subjects").at(0);
    const std::pair<const char*, double> expected[] = {{"ClickX", 2.5}, {"ClickY", -7}, {"MarkX", -8},
                                                       {"MarkY", 4.5},  {"KeyX", 6},    {"KeyY", 9}};
    for (const auto& [column, value] : expected) {
        EXPECT_NEAR(QString::fromStdString(subjects.Column(column).at(0)).toDouble(), value, kTolerance)
            << column;
    }
}

}  // namespace
}  // namespace murvel::test
