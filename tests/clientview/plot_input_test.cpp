/*
 * Feeds plot boxes with mouse, key and pointer events and compares what they send to the server,
 * written as text. PlotInputTest opens a screen whose plots draw on a FakeView, and its helpers
 * turn clicks, moves and drags into the calls a window would make. A sent input locks the screen
 * and further input is ignored until the unlock, so most tests call Answer between steps to
 * collect what was sent and release the lock.
 */
#include <cmath>

#include "clientview/plot_box_factory.h"
#include "clientview/plots/plot_ctrl.h"
#include "tests/calc/support/table_notation.h"
#include "tests/clientview/support/box_screen.h"
#include "tests/clientview/support/fixed_plot_resources.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using enum MouseButton;

constexpr PlotKeyModifiers kShift = 1;
constexpr PlotKeyModifiers kCtrl = 4;

constexpr const char* kTables = R"(globals: Show Limit | 1 60; subjects: I | 1 | 2;
    t: X Y I P[1] P[2] P[3] | 20 20 3 0 0 0 | 30 20 1 0 0 0)";

// The squares of the two records, which touch at x = 25.
constexpr Point kFirst{20, 80};
constexpr Point kSecond{30, 80};
// Lies outside both squares, and is where the pointer of a FakeView starts.
constexpr Point kNowhere{70, 10};

// X0 and Y0 receive the world coordinates of the press, X1 and Y1 those of the drag's current or
// final point.
constexpr const char* kDrag = R"(plotinput "Drag" { action = DRAG; dragsnapx0 = X0; dragsnapy0 = Y0;
                                                    dragsnapx = X1; dragsnapy = Y1; })";
constexpr const char* kHover = R"(plotinput "In" { action = SELECT; event = MOUSEENTER; }
                                  plotinput "Out" { action = SELECT; event = MOUSELEAVE; })";

struct FakeView : PlotView {
    // Joins the areas, so a test can check everything that was redrawn since it last cleared the
    // field.
    void Invalidate(const Rect& area) override { invalid = United(invalid, area); }
    std::optional<Point> PointerPosition() const override { return pointer; }
    void MovePointer(Point position) override { pointer = position; }
    PlotKeyModifiers HeldModifiers() const override { return 0; }

    Rect invalid;
    std::optional<Point> pointer = kNowhere;
};

// One world unit is one pixel, and world (x, y) is the pixel (x, 100 - y).
std::string PlotBox(std::string_view contents) {
    return fmt::format(
        R"(plotbox "P" {{ hasframe = FALSE; xleft = 0; xright = 100; ybottom = 0; ytop = 100; {} }})",
        contents);
}

std::string Squares(std::string_view inputs) {
    // The condition X > 0 lets a test remove a square by setting its X to 0. The inputs go inside
    // the rectangle and so belong to each record's square.
    return fmt::format(R"(plotgraph "" {{ table = t; condition = X > 0; plotrect "" {{
                              x = X; y = Y; width = 10; height = 10; fillcolor = rgb(0,0,0); {} }} }})",
                       inputs);
}

class PlotInputTest : public AppTest {
protected:
    void OpenBoxes(std::string_view boxes) {
        screen.emplace(boxes, kTables);
        screen->Build(factory, {100, 100});
        // The view has to be set before Show, because showing a plot may already move the pointer.
        Plot().SetView(&view);
        screen->Show();
    }
    void Open(std::string_view contents) { OpenBoxes(PlotBox(contents)); }

    void TearDown() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    QIVPgxPlotCtrl& Plot(int index = 0) { return screen->BoxAt<QIVPgxPlotCtrl>(index); }

    // The index counts strokes. It equals the record number as long as the squares are drawn first
    // and both records pass the condition. Each square is 10 pixels wide, hence the 5.
    Point CenterOfSquare(int index) {
        const Rect rect = std::get<QIVRectPlotStroke>(Plot().Strokes().at(index)).rect;
        return {rect.left + 5, rect.top + 5};
    }

    void Click(Point point, MouseButton button = Left, PlotKeyModifiers modifiers = 0) {
        Plot().OnButtonDown(button, point, modifiers);
        Plot().OnButtonUp(button, point);
    }

    void MoveTo(Point point) {
        // The view must know the position as well, since the plot asks it for the pointer when no
        // mouse event is at hand, as after an unlock.
        view.pointer = point;
        Plot().OnMouseMove(point, 0);
    }

    // Leaves the button down; the caller ends the drag.
    void PressAndMove(Point from, Point to) {
        Plot().OnButtonDown(Left, from, 0);
        MoveTo(to);
    }

    // What has been sent; then the server unlocks the screen.
    std::vector<std::string> Answer() {
        // Taken before the unlock, because the unlock itself can make the plot send something.
        // That then shows up in the next Answer.
        std::vector<std::string> sent = screen->TakeSent();
        screen->view->Unlock();
        return sent;
    }

    FixedPlotResources resources;
    PlotBoxFactory factory{resources};
    FakeView view;
    std::optional<BoxScreen> screen;
};

TEST_F(PlotInputTest, AClickMakesANewPointWithTheFirstInputThatFits) {
    Open(R"(plotinput "Off" { displaycondition = Show == 0; }
            plotinput "Own" { table = subjects; xvariable = A; }
            plotinput "Second" { table = subjects; }
            plotinput "Record" { event = RIGHTCLICK; table = t; xvariable = X; yvariable = Y; }
            plotinput "Elements" { keymodifier = SHIFT; table = t; xvariable = P[I]; yvariable = P[I+1]; })");
    Click({10, 30});
    EXPECT_TRUE(screen->view->IsLocked());
    // Sends nothing, as the first click has locked the screen; the answer below holds a single
    // message.
    Click({11, 30});
    EXPECT_THAT(Answer(), ElementsAre("done Own: subjects:1.TimePlotInputSOK=30 subjects:1.A=10"));
    EXPECT_THAT(screen->timeLog, ElementsAre("PlotInputNewPoint"));

    Click({10, 30}, Right);
    EXPECT_THAT(Answer(), ElementsAre("contract Record: Period X Y TimeSNewPointXY | 2 10 70 30"));
    Click({10, 30}, Left, kShift);
    EXPECT_THAT(Answer(),
                ElementsAre("contract Elements: Period P[1] P[2] P[3] TimeSNewPointPIPI1 | 2 0 10 70 30"));
    // Mouse modifiers must match exactly: with Ctrl added, the input for Shift no longer fits.
    Click({10, 30}, Left, kShift | kCtrl);
    EXPECT_THAT(Answer(), IsEmpty());
}

TEST_F(PlotInputTest, AClickSelectsTheTopmostObjectAtThePressAndReportsTheRelease) {
    Open(Squares(R"(plotinput "Pick" { action = SELECT; xvariable = P[I]; yvariable = PickY; }
                    plotinput "Plain" { action = SELECT; event = RIGHTCLICK; yvariable = PickY; })") +
         R"(plotinput "New" {})");
    // The object is the one under the press, but the coordinates are those of the release: pixel
    // (70, 10) is world (70, 90), stored in P[3] and PickY.
    PressAndMove(kFirst, kNowhere);
    Plot().OnButtonUp(Left, kNowhere);
    EXPECT_THAT(Answer(), ElementsAre("plot Pick [globals:0 subjects:1 t:0]: t:0.TimePlotSelectSOK=30 "
                                      "t:0.P[3]=70 t:0.PickY=90"));
    // The record of t is in scope just while the input is handled and has to be gone afterwards.
    EXPECT_EQ(DescribeScopes(*screen->tables), "globals:0 subjects:1");

    // Both squares contain x = 25, and the second wins because it is drawn later. Plain has a
    // yvariable but no xvariable, and so reports no coordinates.
    Click({25, 80}, Right);
    EXPECT_THAT(Answer(), ElementsAre("plot Plain [globals:0 subjects:1 t:1]:"));
    Click(kNowhere);
    EXPECT_THAT(Answer(), ElementsAre(StartsWith("contract New")));
}

TEST_F(PlotInputTest, AKeySelectsUnderThePointerOrElseMakesANewPoint) {
    Open(Squares(R"(plotinput "Pick" { action = SELECT; event = KEYPRESSED; key = "a"; })") +
         R"(plotinput "Shifted" { event = KEYPRESSED; key = "a"; keymodifier = SHIFT; table = subjects; }
            plotinput "New" { event = KEYPRESSED; key = "A"; table = subjects; xvariable = KeyX; }
            plotinput "Plus" { event = KEYPRESSED; key = "+"; table = subjects; })");
    // Also checks that OnKeyDown returns true exactly when the key has sent something.
    const auto press = [&](PlotKey key, PlotKeyModifiers modifiers = 0) {
        const bool taken = Plot().OnKeyDown(key, modifiers);
        const auto sent = Answer();
        EXPECT_EQ(taken, !sent.empty());
        return sent.empty() ? "" : sent.front();
    };
    // Set directly, without a mouse event: a key press takes its position from the view.
    view.pointer = kSecond;
    EXPECT_EQ(press({'A'}), "plot Pick [globals:0 subjects:1 t:1]:");
    // With Ctrl held Pick does not fit, although the pointer is on a square, so the press goes on
    // to New and makes a point at x = 30.
    EXPECT_THAT(press({'A'}, kCtrl), HasSubstr("KeyX=30"));
    EXPECT_THAT(press({'A'}, kShift | kCtrl), StartsWith("done Shifted"));
    // "+" is recognised by the key code 0xBB as well as by the character that comes with another
    // key, here '1'.
    EXPECT_THAT(press({0xBB}), StartsWith("done Plus"));
    EXPECT_THAT(press({'1', '+'}), StartsWith("done Plus"));
    EXPECT_EQ(press({'B'}), "");
    // Without a pointer there is no object to select, and the new point gets the coordinate 0.
    view.pointer.reset();
    EXPECT_THAT(press({'A'}), HasSubstr("KeyX=0"));
}

TEST_F(PlotInputTest, BytesGoAsKeyCodesToTheKeyPlotThatIsShown) {
    constexpr const char* kKeyPlot =
        R"(displaycondition = Show == {0}; plotinput "Key{0}" {{ event = KEYPRESSED; key = "a"; }})";
    OpenBoxes(PlotBox(fmt::format(kKeyPlot, 1)) + PlotBox(fmt::format(kKeyPlot, 2)) + PlotBox(""));
    FindKeyPlot(*screen->view)->FeedChar('a');
    FindKeyPlot(*screen->view)->FeedChar('A');
    EXPECT_THAT(Answer(), ElementsAre(StartsWith("contract Key1")));
    screen->Change("\\Show = 2;");
    EXPECT_EQ(FindKeyPlot(*screen->view), &Plot(1));
    // Neither key plot is shown now, yet the second is still found. The third plot has no key
    // input and is not a candidate.
    screen->Change("\\Show = 0;");
    EXPECT_EQ(FindKeyPlot(*screen->view), &Plot(1));

    Open("");
    EXPECT_EQ(FindKeyPlot(*screen->view), nullptr);
}

TEST_F(PlotInputTest, ADragBeginsBeyondTwoPixelsAndHoldsTheDrawingStill) {
    Open(Squares(kDrag) + R"(bgcolor = rgb(Show, 0, 0); plotinput "New" {})");
    // Two pixels on both axes are still a click. The distance counts per axis, as the diagonal
    // would be about 2.8.
    PressAndMove(kFirst, {22, 78});
    Plot().OnButtonUp(Left, {22, 78});
    EXPECT_THAT(Answer(), ElementsAre(StartsWith("contract New")));

    view.invalid = {};
    // Three pixels begin the drag. The press was one pixel right of the centre, and this offset is
    // kept, so a pointer at x = 21 puts the centre at 20.
    PressAndMove({21, 80}, {24, 80});
    MoveTo({21, 40});
    EXPECT_EQ(CenterOfSquare(0), (Point{20, 40}));
    // The redrawn area must cover the new place, whose corner is (15, 35), and the one in between,
    // whose corner is (28, 85), or a trace of the square would remain.
    EXPECT_TRUE(view.invalid.Contains({15, 35}) && view.invalid.Contains({28, 85}));
    EXPECT_FALSE(view.invalid.Contains(kNowhere));

    // During a drag the strokes keep their places even though the table has changed, while the
    // background colour follows at once. The second square moves to its new row after the answer.
    screen->Change("\\Show = 0; t.do { Y = 50; }");
    EXPECT_EQ(CenterOfSquare(1), kSecond);
    EXPECT_EQ(Plot().GetBackgroundColor(), (Color{0, 0, 0}));

    // The other button neither ends the drag nor starts anything.
    Click(kNowhere, Right);
    Plot().OnButtonUp(Left, {61, 30});
    EXPECT_EQ(CenterOfSquare(0), (Point{60, 30}));
    EXPECT_THAT(Answer(), ElementsAre("plot Drag [globals:0 subjects:1 t:0]: t:0.TimePlotDragSOK=30 "
                                      "t:0.X0=21 t:0.Y0=20 t:0.X1=61 t:0.Y1=70"));
    EXPECT_EQ(CenterOfSquare(1), (Point{30, 50}));
}

TEST_F(PlotInputTest, ASnappedDragFollowsItsProgramAndGoesBackWhenRefused) {
    Open(Squares(R"(plotinput "Drag" { action = DRAG; dragsnapx0 = X0; dragsnapy0 = Y0; dragsnapx = P[I];
        dragsnapy = Y1; dragsnapxcorrected = X; dragsnapycorrected = Y;
        dragsnapprogram = "if (P[I] <= Limit) { X = round(P[I], 10); Y = Y0; }"; })"));
    // The pointer is at world x = 47, within the limit of 60, so the program rounds X to 50 and
    // takes Y from the press: Y0 = 20 is pixel row 80.
    PressAndMove(kFirst, {47, 10});
    EXPECT_EQ(CenterOfSquare(0), (Point{50, 80}));
    screen->Change("\\Limit = 80;");
    // 95 exceeds the limit, the program assigns nothing, and the square stays where it last was.
    MoveTo({95, 10});
    EXPECT_EQ(CenterOfSquare(0), (Point{50, 80}));

    // The release runs the program once more. 73 passes the new limit of 80 and becomes 70; both
    // the raw and the corrected values are sent.
    Plot().OnButtonUp(Left, {73, 10});
    EXPECT_EQ(CenterOfSquare(0), (Point{70, 80}));
    EXPECT_THAT(Answer(),
                ElementsAre(HasSubstr("t:0.X0=20 t:0.Y0=20 t:0.P[3]=73 t:0.Y1=90 t:0.X=70 t:0.Y=20")));
    // Nothing has written the new place into the table, so the unlock shows the square where its
    // record puts it.
    EXPECT_EQ(CenterOfSquare(0), kFirst);
}

// The program runs on a copy of the tables, which reads the clock and draws from the generator of the tables.
TEST_F(PlotInputTest, ASnapProgramReadsTheClockAndTheGeneratorOfTheTables) {
    Open(Squares(R"(plotinput "Drag" { action = DRAG; dragsnapx0 = X0; dragsnapy0 = Y0; dragsnapx = X1;
        dragsnapy = Y1; dragsnapxcorrected = X; dragsnapycorrected = Y;
        dragsnapprogram = "X = gettime() - 1000; Y = Y0 + round(10 * random(), 1);"; })"));
    // gettime() counts seconds from 1000 here, so 30,000 ms later X becomes 30.
    world.loop.Advance(30'000);
    // Seeding comes right before the drag, since an earlier draw would shift the sequence. A
    // second generator with the same seed foretells the first number.
    app.SeedRandom(7);
    const double drawn = std::round(10 * RandomGenerator(7).Uniform());
    PressAndMove(kFirst, {47, 10});
    EXPECT_EQ(CenterOfSquare(0), (Point{30, 80 - static_cast<int>(drawn)}));
}

TEST_F(PlotInputTest, ADragThatSendsNothingGoesBack) {
    Open(Squares(kDrag) + "displaycondition = Show == 1;");
    // Ways to break off a drag: the mouse is lost, the box is hidden and shown again, the button
    // goes down a second time, or the screen's state changes. The release that follows must then
    // send nothing.
    const std::function<void()> endings[] = {
        [&] { Plot().OnMouseLost(); },
        [&] { screen->Change("\\Show = 0;"), screen->Change("\\Show = 1;"); },
        [&] { Plot().OnButtonDown(Left, kNowhere, 0); },
        [&] { ++screen->state; },
    };
    for (const auto& end : endings) {
        PressAndMove(kFirst, kNowhere);
        EXPECT_EQ(CenterOfSquare(0), kNowhere);
        end();
        Plot().OnButtonUp(Left, kNowhere);
        EXPECT_EQ(CenterOfSquare(0), kFirst) << &end - endings;
        EXPECT_THAT(screen->TakeSent(), IsEmpty());
    }
    // The drawing is no longer held still, so table changes show again.
    screen->Change("t.do { Y = 50; }");
    EXPECT_EQ(CenterOfSquare(0), (Point{20, 50}));
}

TEST_F(PlotInputTest, HoveringReportsEachEntryAndExitOnce) {
    Open(Squares(kHover));
    MoveTo(kFirst);
    EXPECT_THAT(Answer(), ElementsAre("plot In [globals:0 subjects:1 t:0]:"));
    // A table change and a move within the same square do not count as a new entry.
    screen->Change("\\Limit = 1;");
    MoveTo({21, 80});
    EXPECT_THAT(Answer(), IsEmpty());

    MoveTo(kSecond);
    // The leave is sent without asking for an unlock, because the entry that follows it will bring
    // one.
    EXPECT_THAT(screen->TakeSent(), ElementsAre("plot without unlock Out [globals:0 subjects:1 t:0]:",
                                                "plot In [globals:0 subjects:1 t:1]:"));
    // While the screen is locked the pointer goes unwatched; the unlock catches up.
    MoveTo(kNowhere);
    EXPECT_THAT(Answer(), IsEmpty());
    EXPECT_THAT(Answer(), ElementsAre("plot Out [globals:0 subjects:1 t:1]:"));
}

TEST_F(PlotInputTest, APartOfAnObjectOutsideTheBoxIsNotHovered) {
    Open(Squares(kHover));
    // The square now covers rows 95 to 105 but the box ends at 100, so row 101 is within the
    // square and still counts as outside.
    screen->Change("t.do { Y = 0; }");
    MoveTo({20, 99});
    Answer();
    MoveTo({20, 101});
    EXPECT_THAT(Answer(), ElementsAre(StartsWith("plot Out")));
}

TEST_F(PlotInputTest, ALeaveAsksForTheUnlockWhenTheOtherObjectHasGoneMeanwhile) {
    Open(Squares(kHover));
    MoveTo(kFirst);
    Answer();
    screen->Perform([&] {
        MoveTo(kSecond);
        // Runs before the queued events are sent and removes the second square. With no entry to
        // follow, the leave has to ask for the unlock itself, or the screen would stay locked.
        screen->Change("t.do { if (I == 1) { X = 0; } }");
    });
    EXPECT_THAT(screen->TakeSent(), ElementsAre("plot Out [globals:0 subjects:1 t:0]:"));
}

TEST_F(PlotInputTest, QueuedEventsDoNotOutliveTheirControl) {
    Open(Squares(std::string(kHover) + kDrag));
    screen->Perform([&] {
        MoveTo(kFirst);
        PressAndMove(kFirst, kNowhere);
        // Closes the screen while hover and drag events are still queued; they must not reach the
        // control that is gone.
        std::exchange(screen->view, nullptr)->Close();
    });
    EXPECT_THAT(screen->TakeSent(), IsEmpty());
}

TEST_F(PlotInputTest, EachShowingMovesThePointerAlongTheGivenCoordinates) {
    Open("displaycondition = Show == 1; movepointertox = Limit;");
    // Only x is given, so the pointer keeps its y. A new Limit has no effect until the box is
    // shown again.
    EXPECT_EQ(view.pointer, (Point{60, kNowhere.y}));
    screen->Change("\\Limit = 40;");
    EXPECT_EQ(view.pointer, (Point{60, kNowhere.y}));
    screen->Change("\\Show = 0;");
    screen->Change("\\Show = 1;");
    EXPECT_EQ(view.pointer, (Point{40, kNowhere.y}));
}

}  // namespace
}  // namespace murvel::test
