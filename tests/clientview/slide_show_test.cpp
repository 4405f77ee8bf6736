/*
 * Plays slide shows against a simulated clock and checks which slides are prepared, when they come
 * up and what is logged. Define reads a show from text into a new screen, and Prepare and
 * DescribeSlides look at its slide list without playing it. For a real run, Start builds the
 * screen, hands a surface to the control, shows the box and paints it; the slides then come up
 * while the loop advances. FakeSurface notes them by milliseconds, SimulatedDisplay by frame and
 * raster line.
 */
#include "model/boxes/slide_show.h"

#include "clientview/plot_box_factory.h"
#include "clientview/slides/slide_show_ctrl.h"
#include "tests/clientview/support/box_screen.h"
#include "tests/clientview/support/fixed_plot_resources.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kTables = "globals: Show | 1; subjects: I | 1 | 2; t: N | 3 | 1 | 2; u: M | 7 | 8";

// It shows the text as its one stroke.
std::string Slide(std::string_view text, std::string_view duration, std::string_view options = {}) {
    // The text also serves as the slide's name, so the same letter identifies a slide in the notes
    // of a surface and in the log lines.
    return fmt::format(R"(slide "{0}" {{ duration = {1}; {2}
                              plotbox "" {{ hasframe = FALSE; plottext "" {{ text = "{0}"; }} }} }})",
                       text, duration, options);
}

std::string TextOf(const QIVPlotStroke& stroke) {
    return std::get<QIVTextPlotStroke>(stroke).text;
}

// Notes each slide as "text@time", in milliseconds since it was made.
class FakeSurface : public SlideSurface {
public:
    explicit FakeSurface(FakeLoop& loop) : m_loop(loop) {}

    bool Prepare() override { return usable; }
    // Expects one call for each slide, before its strokes: it empties the text and counts the
    // slide. Taking the cost out of the map yields an empty node if there is none, and then no
    // time passes.
    void Clear() override {
        m_text.clear();
        Spend(costs.extract(m_drawn++));
    }
    void Draw(const QIVPlotStroke& stroke) override { m_text += TextOf(stroke); }
    // A failing slide is noted too, so `shown` lists attempts and not successes. The empty text
    // stands for the blank picture that ends a show.
    bool Present() override {
        shown.push_back(fmt::format("{}@{}", m_text, Time()));
        return !failing.contains(m_text);
    }

    bool usable = true;
    // The milliseconds that drawing takes, by the number of the slide.
    std::map<int, Milliseconds> costs;
    std::set<std::string> failing;
    std::vector<std::string> shown;

protected:
    virtual std::string Time() const { return std::to_string(m_loop.Now() - FakeLoop::kStart); }

    FakeLoop& m_loop;

private:
    void Spend(std::map<int, Milliseconds>::node_type cost) {
        if (cost) {
            m_loop.Advance(cost.mapped());
        }
    }

    std::string m_text;
    int m_drawn = 0;
};

// 50 frames a second, each of 1000 lines, of which the last 20 count as the vertical blank. Each reading
// takes the time of a line. Slides are noted as "text@frame:line".
class SimulatedDisplay : public FakeSurface, private ScanningDisplay {
public:
    using FakeSurface::FakeSurface;

    // ScanningDisplay is a private base, so this is the way for the player to reach the raster.
    ScanningDisplay* Display() override { return this; }

    int reportedRate = 50;
    int windowBottom = 600;
    bool readable = true;
    bool stuck = false;

private:
    // 1000 lines of 20 microseconds make 20 ms, which agrees with the 50 frames a second reported
    // by default.
    static constexpr auto kLineTime = 20us;
    static constexpr int kLines = 1000;

    DisplayMode Mode() const override { return {reportedRate, kLines}; }
    int WindowBottom() const override { return windowBottom; }
    // Adds the time spent on readings to that of the loop. Waiting in a tight loop for a line
    // therefore comes to an end, although the loop's own clock stands still meanwhile.
    std::chrono::nanoseconds Now() const override {
        return (m_loop.Now() - FakeLoop::kStart) * 1ms + m_reading;
    }
    // The time passes even if the reading fails or the line is stuck, so that a limit on the
    // waiting time can run out.
    std::optional<RasterStatus> ReadRaster() override {
        m_reading += kLineTime;
        const int line = stuck ? 0 : static_cast<int>(Now() / kLineTime % kLines);
        return readable ? std::optional<RasterStatus>({line, line >= kLines - 20}) : std::nullopt;
    }
    std::string Time() const override {
        // At 6 ms, for example, 300 lines have gone by, which gives "0:300".
        return fmt::format("{}:{}", Now() / kLineTime / kLines, Now() / kLineTime % kLines);
    }

    std::chrono::nanoseconds m_reading{};
};

class SlideShowTest : public AppTest {
protected:
    // Replaces the previous screen, so a reference returned earlier is no longer valid. The result
    // refers to the box in the background, and options set on it count only if they are set before
    // Start builds the view.
    QIVSlideShowWindow& Define(std::string_view contents) {
        screen.emplace(
            fmt::format(R"(slideshow "Show" {{ hasframe = FALSE; displaycondition = Show == 1; {} }})",
                        contents),
            kTables);
        return dynamic_cast<QIVSlideShowWindow&>(screen->background->stages[0].activeScreen.boxes[0]);
    }

    SlideList Prepare(const QIVSlideShowWindow& box, bool firstBoxesOnTop = false) {
        return PrepareSlides(box, {{200, 100}, firstBoxesOnTop, resources, kWesternCodePage},
                             *screen->tables);
    }

    // Each slide as its text and duration.
    std::string DescribeSlides(const QIVSlideShowWindow& box) {
        std::string text;
        for (const QIVSlideInfo& slide : Prepare(box)) {
            const auto& strokes = slide.drawing->strokes;
            // The entry that closes the list has no strokes and appears as "/0".
            text += fmt::format("{}/{} ", strokes.empty() ? "" : TextOf(strokes.front()), slide.duration);
        }
        return text;
    }

    void Start(SlideSurface& on) {
        screen->Build(factory, {200, 100});
        // The control exists only once the screen is built, and it needs its surface before the
        // paint that sets off the play.
        Control().SetSurface(&on);
        screen->Show();
        Control().OnPaint();
    }

    // Plays to the end, and returns the timing log.
    std::vector<std::string> PlayOn(SlideSurface& on) {
        Start(on);
        // One second of the loop's time has to cover the whole show, as the screen is closed right
        // after it.
        world.loop.Advance(1000);
        screen->view->Close();
        return screen->TakeSent();
    }

    QIVSlideShowCtrl& Control() { return screen->BoxAt<QIVSlideShowCtrl>(); }

    FixedPlotResources resources;
    PlotBoxFactory factory{resources};
    FakeSurface surface{world.loop};
    SimulatedDisplay display{world.loop};
    std::optional<BoxScreen> screen;
};

TEST_F(SlideShowTest, SequencesRunThroughTheirRecordsAndRepeat) {
    const auto sequence = [](std::string_view options, const std::string& slides) {
        return fmt::format(R"(slidesequence "" {{ {} {} }})", options, slides);
    };
    // Unsorted records come in table order, and a nested sequence runs in full for each record of
    // the outer one: N of 1 and 2 with M of 7 and 8 gives 17, 18, 27, 28. With no record left,
    // even an endless repetition must finish.
    const std::pair<std::string, const char*> cases[] = {
        {Slide("a", "0.25") + Slide("b", "1", "displaycondition = I == 1;") + Slide("c", "0"),
         "a/250 c/0 /0 "},
        {Slide("a", "0") + sequence("table = t; sorting = N; repetition = 1.9;", Slide("<><N|1>", "N")),
         "a/0 1/1000 2/2000 3/3000 1/1000 2/2000 3/3000 /0 "},
        {sequence("table = t; condition = N < 3;", sequence("table = u;", Slide("<><N|1><M|1>", "0"))),
         "17/0 18/0 27/0 28/0 /0 "},
        {sequence("table = t; condition = FALSE; repetition = exp(999);", Slide("a", "1")), "/0 "},
        {sequence("table = t; displaycondition = FALSE;", Slide("a", "1")), "/0 "},
        {sequence("table = missing;", Slide("a", "1")), "/0 "},
    };
    for (const auto& [contents, slides] : cases) {
        EXPECT_EQ(DescribeSlides(Define(contents)), slides) << contents;
    }
    // With vsync the duration counts frames instead of seconds, and the fraction is dropped: 2.7
    // becomes 2.
    QIVSlideShowWindow& inFrames = Define(Slide("a", "2.7"));
    inFrames.vsync = true;
    EXPECT_EQ(DescribeSlides(inFrames), "a/2 /0 ");

    // exp(999) is too large for a double, so only kMaxSlides ends the repetition. The closing
    // entry comes on top of that limit.
    const SlideList endless = Prepare(Define(sequence("table = t; repetition = exp(999);", Slide("a", "1"))));
    EXPECT_EQ(endless.size(), kMaxSlides + 1);
    EXPECT_EQ(endless.back().slideId, -1);
}

TEST_F(SlideShowTest, EverySlidePlacesItsBoxesInTheWholeArea) {
    const std::string slide = R"(slide "" {
        plotbox "" { displaycondition = FALSE; }
        plotbox "" { hasframe = FALSE; bgcolor = rgb(1,0,0); left = 0p; width = 50p; cutleft = TRUE; }
        plotbox "" { plotrect "" { left = -100; right = 100; bottom = -100; top = 100; } } })";
    // Two equal slides are defined and the second is examined: if the first one's cut were still
    // in force, its rectangles would be shifted.
    const QIVSlideShowWindow& box = Define(slide + slide);
    const auto rectsOf = [](const QIVSlideInfo& info) {
        std::vector<Rect> rects;
        for (const QIVPlotStroke& stroke : info.drawing->strokes) {
            rects.push_back(std::get<QIVRectPlotStroke>(stroke).rect);
        }
        return rects;
    };
    // The second box cuts 50 pixels off the left, so the frame of the third starts at 52 instead
    // of 2. In the reverse order the third box comes first and still has the whole area.
    EXPECT_THAT(rectsOf(Prepare(box)[1]),
                ElementsAre(Rect{0, 0, 50, 100}, Rect{52, 2, 198, 98}, Rect{53, 3, 197, 97}));
    EXPECT_THAT(rectsOf(Prepare(box, true)[1]),
                ElementsAre(Rect{2, 2, 198, 98}, Rect{3, 3, 197, 97}, Rect{0, 0, 50, 100}));
}

TEST_F(SlideShowTest, EachSlideComesItsDurationAfterTheOneBeforeHoweverLongDrawingTakes) {
    Define(Slide("a", "0.1") + Slide("b", "0.05") + Slide("c", "0") + Slide("d", "0.02"));
    // Slide b is drawn ahead while a is up, so its 30 ms do not show. Drawing c takes 70 ms from
    // 101 on, which passes its due time of 151 and ends at 171. The later times count from there:
    // d follows at once, and the end comes 20 ms later.
    surface.costs = {{1, 30}, {2, 70}};
    EXPECT_THAT(PlayOn(surface), IsEmpty());
    EXPECT_THAT(surface.shown, ElementsAre("a@1", "b@101", "c@171", "d@171", "@191"));
}

TEST_F(SlideShowTest, PlaysOnceForEachShowingAndStopsWhenHidden) {
    Define(Slide("a", "0.1") + Slide("b", "0.1"));
    surface.failing = {"a", ""};
    Start(surface);
    world.loop.Advance(50);
    // The failure of "a" at 1 ms is not sent while the show is running; it comes out when hiding
    // the box stops the play.
    EXPECT_THAT(screen->TakeSent(), IsEmpty());
    screen->Change("\\Show = 0;");
    EXPECT_THAT(screen->TakeSent(), ElementsAre("log 3013 Show a 0"));

    screen->Change("\\Show = 1;");
    // Showing the box again does not start it: nothing plays until the paint at 1000 ms. The
    // second paint finds the show already played.
    world.loop.Advance(950);
    for (int paint = 0; paint < 2; ++paint) {
        Control().OnPaint();
        world.loop.Advance(1000);
    }
    EXPECT_THAT(surface.shown, ElementsAre("a@1", "a@1001", "b@1101", "@1201"));
    screen->view->Close();
    EXPECT_THAT(screen->TakeSent(), ElementsAre("log 3013 Show a 0", "log 3013 Show -1 2"));
}

TEST_F(SlideShowTest, AStopRightAfterThePlayCancelsIt) {
    Define(Slide("a", "0.1"));
    Start(surface);
    screen->view->Close();
    // The play requested by the first paint has not begun yet, since the loop has not run. Neither
    // it nor this paint may start anything once the view is closed.
    Control().OnPaint();
    world.loop.Advance(1000);
    EXPECT_THAT(surface.shown, IsEmpty());
}

TEST_F(SlideShowTest, AFailedStartIsLoggedIfThereIsALogTable) {
    // This surface offers no raster to follow, so a show timed by frames cannot start on it.
    Define(Slide("a", "1")).vsync = true;
    EXPECT_THAT(PlayOn(surface), ElementsAre("log 3002 Show"));

    surface.usable = false;
    Define(Slide("a", "1"));
    EXPECT_THAT(PlayOn(surface), ElementsAre("log 3001 Show"));

    Define(Slide("a", "1"));
    screen->background->tables.Clear();
    EXPECT_THAT(PlayOn(surface), IsEmpty());
    EXPECT_THAT(surface.shown, IsEmpty());
}

TEST_F(SlideShowTest, FrameTimedSlidesComeAsTheBeamLeavesTheWindow) {
    Define(Slide("a", "3") + Slide("b", "0") + Slide("c", "10")).vsync = true;
    // 5 ms are 250 lines, so the show starts in the middle of a frame.
    world.loop.Advance(5);
    EXPECT_THAT(PlayOn(display), IsEmpty());
    // A duration of 0 frames still takes one: b comes at frame 4 and c at frame 5.
    EXPECT_THAT(display.shown, ElementsAre("a@1:600", "b@4:600", "c@5:600", "@15:600"));
}

TEST_F(SlideShowTest, AnUnknownRefreshRateIsMeasured) {
    Define(Slide("a", "30")).vsync = true;
    display.reportedRate = 1;
    display.windowBottom = 1000;
    EXPECT_THAT(PlayOn(display), IsEmpty());
    // The measurement ends in the second frame's blank. One timer period is 50 lines.
    EXPECT_THAT(display.shown, ElementsAre("a@2:950", "@32:950"));
}

TEST_F(SlideShowTest, DelayedSlidesAreLoggedAsLateOrSkipped) {
    const std::string slides = Slide("a", "2") + Slide("b", "2") + Slide("c", "2") + Slide("d", "2");
    Define(slides).vsync = true;
    // Drawing b takes 100 ms, or 5 frames, where 2 were due, so the log gives slide number 1 as 3
    // frames late. The 60 ms before the first slide delay nothing and are not logged.
    display.costs = {{0, 60}, {1, 100}};
    EXPECT_THAT(PlayOn(display), ElementsAre("log 3011 Show b 1 3"));

    QIVSlideShowWindow& box = Define(slides);
    box.vsync = box.skipDelayed = true;
    SimulatedDisplay second(world.loop);
    // Drawing c again takes 5 frames, longer than its wait and its own 2 frames together, so it is
    // skipped. The closing picture takes 3 frames instead of 2 and is 1 late.
    second.costs = {{0, 60}, {2, 100}, {4, 60}};
    second.failing = {"a"};
    // The messages are ordered by their codes and not by time, as a failed first.
    EXPECT_THAT(PlayOn(second),
                ElementsAre("log 3011 Show -1 4 1", "log 3012 Show c 2", "log 3013 Show a 0"));
    EXPECT_THAT(second.shown, testing::SizeIs(4));
}

TEST_F(SlideShowTest, ABeamThatCannotBeFollowedDoesNotHoldUpTheShow) {
    for (const bool readable : {false, true}) {
        Define(Slide("a", "2")).vsync = true;
        SimulatedDisplay faulty(world.loop);
        faulty.reportedRate = 0;
        faulty.readable = readable;
        faulty.stuck = true;
        PlayOn(faulty);
        EXPECT_THAT(faulty.shown, testing::SizeIs(2));
    }
}

}  // namespace
}  // namespace murvel::test
