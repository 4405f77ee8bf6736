// Slides and plot inputs in the built programs, with the treatment of plots.txt.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/e2e/rig/lab.h"
#include "tests/e2e/rig/plot_field.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

// The slides' colours as they appear in the middle of the screen, up to the blue one.
std::vector<std::string> WatchSlides(Computer& subject) {
    std::vector<std::string> seen;
    subject.AwaitCondition("the last slide", [&] {
        const QImage screen = subject.Display().Grab();
        for (const char* name : {"red", "lime", "blue"}) {
            if (screen.pixelColor(screen.rect().center()) == QColor(name) &&
                (seen.empty() || seen.back() != name)) {
                seen.emplace_back(name);
            }
        }
        return !seen.empty() && seen.back() == "blue";
    });
    return seen;
}

TEST(EndToEndPlotTest, SlidesComeInOrderAndInputsArriveInWorldCoordinates) {
    const TempFolder data;
    Lab lab({.treatment = BuildFolder() / "tests/e2e/plots.smx", .dataFolder = data.Path()});
    Computer& subject = lab.Subject(1);

    subject.Click("Show slides");
    EXPECT_THAT(WatchSlides(subject), testing::ElementsAre("red", "lime", "blue"));
    subject.Click("Next");

    const PlotField field(subject);
    subject.Display().Click(field.PixelOf({2.5, -7}));
    field.AwaitColor({2.5, -7}, Qt::red);
    subject.Display().Drag(field.PixelOf({2.5, -7}), field.PixelOf({-8, 4.5}));
    field.AwaitColor({-8, 4.5}, Qt::blue);
    subject.Display().MovePointer(field.PixelOf({6, 9}));
    subject.Display().PressKey("k");
    lab.AwaitTreatmentEnd();

    // A pixel is about 0.03 wide.
    constexpr double kTolerance = 0.1;
    const TableBlock subjects = lab.Blocks("subjects").at(0);
    const std::pair<const char*, double> expected[] = {{"ClickX", 2.5}, {"ClickY", -7}, {"MarkX", -8},
                                                       {"MarkY", 4.5},  {"KeyX", 6},    {"KeyY", 9}};
    for (const auto& [column, value] : expected) {
        EXPECT_NEAR(QString::fromStdString(subjects.Column(column).at(0)).toDouble(), value, kTolerance)
            << column;
    }
}

}  // namespace
}  // namespace murvel::test
