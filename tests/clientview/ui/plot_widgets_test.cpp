/*
 * Shows plot boxes in a real window and checks single pixels of the screen, and the messages that
 * mouse and keys bring about. A test describes its box as treatment text, which Open turns into a
 * screen, a widget and an active window. ExpectColors then looks at the painted result, while
 * Answer and TakeSent give what the box has sent. Slides follow the simulated clock, so they
 * change only when a test advances it.
 */
#include <QDialog>
#include <QTest>

#include "client/ui/look.h"
#include "clientview/ui/client_views.h"
#include "platform/qt_conversions.h"
#include "tests/clientview/support/box_screen.h"
#include "tests/support/app_test.h"
#include "tests/support/patience.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

// One world unit is one pixel, and world (x, y) is the pixel (x, y).
std::string PlotBox(std::string_view contents) {
    return fmt::format(R"(plotbox "" {{ hasframe = FALSE; xleft = 0; xright = 128; ybottom = 128; ytop = 0;
                                        bgcolor = rgb(1,1,1); {} }})",
                       contents);
}

class PlotWidgetsTest : public AppTest {
protected:
    // Equal to the world width and height in PlotBox; the mapping of one unit to one pixel depends
    // on it.
    static constexpr int kSide = 128;

    void Open(std::string_view box) {
        // Deletes the old widget too, which is a child of the window. This has to come before
        // emplace destroys the screen whose box the widget shows.
        window.reset();
        // Far is infinite and Nan is not a number, for the test with huge figures. The table t has
        // two records, with X = 20 and X = 60.
        screen.emplace(box, "globals: Show Far Nan | 1 Inf NaN; subjects: I | 1 | 2; t: X | 20 | 60");
        screen->Build(views, {kSide, kSide});
        window = std::make_unique<QWidget>();
        widget = views.MakeBoxWidget(screen->BoxAt<CustomBox>(), window.get());
        widget->resize(kSide, kSide);
        window->resize(kSide, kSide);
        window->show();
        screen->Show();
        // Waits for the window system, since a window that is not yet active may miss input and
        // have nothing on the screen to grab.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kGuiPatienceMs));
        QCoreApplication::processEvents();
    }

    void TearDown() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    // As it is on the screen, so that a part that was not painted again shows.
    QImage OnScreen() const {
        QCoreApplication::processEvents();
        return window->screen()->grabWindow(window->winId()).toImage();
    }

    void ExpectColors(std::initializer_list<std::pair<QPoint, QColor>> pixels) const {
        // One picture serves the whole list, so the pixels are compared as of the same moment.
        const QImage image = OnScreen();
        for (const auto& [point, color] : pixels) {
            // Compared as names, so that a failure prints colours such as #ff0000.
            EXPECT_EQ(image.pixelColor(point).name().toStdString(), color.name().toStdString())
                << "at " << point.x() << ", " << point.y();
        }
    }

    std::vector<std::string> Answer() {
        std::vector<std::string> sent = screen->TakeSent();
        // Unlocks the view after taking the messages, so that the next input of the test meets an
        // unlocked view.
        screen->view->Unlock();
        return sent;
    }

    ClientViews views{ClientOptions{}};
    std::optional<BoxScreen> screen;
    std::unique_ptr<QWidget> window;
    // Owned by window, and valid only until the next Open resets that.
    QWidget* widget = nullptr;
};

TEST_F(PlotWidgetsTest, PaintsEachKindOfStrokeWhereItIsHit) {
    Open(PlotBox(R"(
        plotrect "" { left = 10; right = 30; top = 10; bottom = 30; linewidth = 1; fillcolor = rgb(1,0,0); }
        plotpie "" { x = 80; y = 30; xradius = 20; anglesize = 90; fillcolor = rgb(0,0,1); }
        plotpie "" { x = 20; y = 60; xradius = 10; linewidth = 3; }
        plotpoint "" { x = 60; y = 60; size = 10; linewidth = 0; fillcolor = rgb(1,0,0); }
        plotline "" { x1 = 80; y1 = 60; x2 = 120; y2 = 60; }
        plotline "" { x1 = 80; y1 = 70; x2 = 120; y2 = 70; linewidth = 1; linecolor = rgb(0,0,1); }
        plotaxis "" { position = 100; from = 10; to = 50; tickdistance = 20; })"));
    // The outline lies on the edges themselves: with left = 10 and right = 30, the columns 10 and
    // 30 are black, 11 is filled, and 9 and 31 stay white.
    ExpectColors(
        {{{9, 20}, kWhite}, {{10, 20}, kBlack}, {{11, 20}, kRed}, {{30, 30}, kBlack}, {{31, 20}, kWhite}});
    // Only the quarter to the upper right of the centre (80, 30) is filled. The pixels lie 8 to
    // either side of the centre, well within the radius of 20.
    ExpectColors({{{88, 22}, kBlue}, {{72, 22}, kWhite}, {{88, 38}, kWhite}});
    // The pie without a fill colour shows its ring but not its inside. The size of a point is its
    // full width: size 10 reaches 5 to each side of 60, so 69 is white, though it would be red if
    // 10 were a radius.
    ExpectColors({{{20, 60}, kWhite}, {{30, 60}, kBlack}, {{60, 60}, kRed}, {{69, 60}, kWhite}});
    // The line at y = 60 has no linewidth and leaves no mark. The one at y = 70 has width 1 and
    // keeps to that single row.
    ExpectColors({{{100, 60}, kWhite}, {{100, 69}, kWhite}, {{100, 70}, kBlue}, {{100, 71}, kWhite}});
    // Ticks start at from = 10 and come every 20, so there is one below the axis at x = 30 and
    // none at x = 20.
    ExpectColors({{{20, 100}, kBlack}, {{20, 101}, kWhite}, {{30, 101}, kBlack}});
}

TEST_F(PlotWidgetsTest, ATextIsPaintedWithinItsRectangleAndTurnsAboutItsAnchor) {
    const auto inkOf = [&](std::string_view options) {
        Open(PlotBox(fmt::format(R"(plottext "" {{ x = 40; y = 80; text = "<b>W&W</b>"; {} }})", options)));
        const QImage image = OnScreen();
        // The smallest rectangle around whatever is not white, which is the text alone, as the box
        // has no frame.
        return QRegion(QBitmap::fromImage(image.createMaskFromColor(kWhite.rgb(), Qt::MaskInColor)))
            .boundingRect();
    };
    const QRect level = inkOf("");
    // The anchor (40, 80) is the lower left corner: the text may take x from 40 to 119 and y from
    // 64 to 80.
    EXPECT_TRUE(QRect(40, 64, 80, 17).contains(level));
    // Three letters would be much narrower, so a width above 55 shows that the tags are painted as
    // they stand.
    EXPECT_GT(level.width(), 55) << "the markup is plain text";
    const QRect upright = inkOf("orientation = 90;");
    // The same rectangle after a quarter turn about (40, 80): the text runs upwards from y = 80 to
    // 0, and its height now lies to the left, in x from 24 to 40.
    EXPECT_TRUE(QRect(24, 0, 17, 81).contains(upright));
    EXPECT_GT(upright.height(), 55);
}

TEST_F(PlotWidgetsTest, ShowsAPictureAndGetsByWithoutADamagedOne) {
    const TempFolder folder;
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, kRed);
    picture.setPixelColor(1, 0, kBlue);
    ASSERT_TRUE(picture.save(PathToQString(folder / "good.bmp")));
    // A BMP file starts with 14 bytes of file header and a longer picture header, so 20 bytes end
    // within the second.
    folder.Write("cut.bmp", folder.Read("good.bmp").substr(0, 20));

    const auto rect = [&](const char* file, int top) {
        return fmt::format(R"(plotrect "" {{ left = 0; right = 100; top = {}; bottom = {}; resizetofit = TRUE;
                                             picture = {}; }})",
                           top, top + 20, (folder / file).generic_string());
    };
    // The last name is a folder, which exists but cannot be read as a picture.
    Open(PlotBox(rect("good.bmp", 0) + rect("cut.bmp", 30) + rect("missing.bmp", 60) + rect(".", 90)));
    // Two pixels stretched over a width of 100 take 50 each, so the colour changes between x = 49
    // and x = 50. A smoothed enlargement would blend the two there.
    ExpectColors(
        {{{49, 10}, kRed}, {{50, 10}, kBlue}, {{50, 40}, kWhite}, {{50, 70}, kWhite}, {{50, 100}, kWhite}});
}

TEST_F(PlotWidgetsTest, HugeFiguresArePaintedAsFarAsTheyAreInTheBox) {
    // An axis from -Far to Far with ticks 1 apart has infinitely many of them, so painting can
    // come to an end only if it keeps to the part within the box. The same goes for the edges of
    // the point.
    Open(PlotBox(R"(
        plotpie "" { xradius = Far; linewidth = 5; fillcolor = rgb(1,0,0); }
        plotpie "" { x = 200; xradius = Far; anglestart = -45; anglesize = 90; linewidth = 9; }
        plotpoint "" { size = Far; numedges = Far; linewidth = Far; }
        plotline "" { x1 = -Far; x2 = Far; y1 = 100; y2 = 100; linewidth = 4; arrowsize1 = Nan; arrowwidth = 3; }
        plotline "" { x1 = -Far; x2 = Far; y1 = -Far; y2 = -200; linewidth = 1; }
        plotrect "" { left = -Far; right = Far; top = -Far; bottom = 20; linewidth = 2; fillcolor = rgb(0,0,1); }
        plotaxis "" { axis = Y; position = 120; from = -Far; to = Far; tickdistance = 1; }
        plottext "" { x = 500; y = Far; fontsize = Far; text = "big"; orientation = Nan; })"));
    // The later strokes lie on top: blue of the rectangle above y = 20, the line at y = 100 and
    // the axis at x = 120. In between, the infinite pie shows its red, which the figures after it
    // must not cover.
    ExpectColors({{{60, 10}, kBlue}, {{60, 60}, kRed}, {{60, 100}, kBlack}, {{120, 60}, kBlack}});
}

TEST_F(PlotWidgetsTest, TheMouseClicksHoversAndDrags) {
    Open(PlotBox(
        R"(plotinput "New" { event = RIGHTCLICK; keymodifier = SHIFT; keymodifier = CTRL; table = subjects; xvariable = A; }
        plotgraph "" { table = t; plotpoint "" { x = X; y = 20; size = 12; fillcolor = rgb(1,0,0);
            plotinput "In" { action = SELECT; event = MOUSEENTER; displaycondition = X == 60; }
            plotinput "Drag" { action = DRAG; dragsnapx = ToX; dragsnapy = ToY; } } })"));
    QWindow* handle = window->windowHandle();
    // Without an input for keys the box takes no keyboard focus; KeysReachTheirInputsInAnyLayout
    // has the opposite case.
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(handle, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, {90, 90});
    EXPECT_THAT(Answer(), ElementsAre(HasSubstr("subjects:1.A=90")));

    QTest::mousePress(handle, Qt::LeftButton, {}, {20, 20});
    // A stop on the way, so that the check below can tell whether the point is wiped from places
    // it has left.
    QTest::mouseMove(handle, {20, 50});
    QTest::mouseMove(handle, {30, 100});
    ExpectColors({{{20, 20}, kWhite}, {{20, 50}, kWhite}, {{30, 100}, kRed}, {{60, 20}, kRed}});
    QTest::mouseRelease(handle, Qt::LeftButton, {}, {30, 100});
    EXPECT_THAT(Answer(), ElementsAre(HasSubstr("t:0.ToX=30 t:0.ToY=100")));
    // The drag sends ToX and ToY but leaves X at 20, so the point is back at its old place.
    ExpectColors({{{20, 20}, kRed}, {{30, 100}, kWhite}});

    // Only the record with X = 60 meets the display condition, hence t:1 in the message, the
    // second record counted from 0.
    QTest::mouseMove(handle, {60, 20});
    EXPECT_THAT(screen->TakeSent(), ElementsAre("plot In [globals:0 subjects:1 t:1]:"));
}

TEST_F(PlotWidgetsTest, ADialogCancelsADrag) {
    Open(PlotBox(R"(plotpoint "" { x = 20; y = 20; size = 12; fillcolor = rgb(1,0,0);
                                   plotinput "" { action = DRAG; } })"));
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(window->windowHandle(), {60, 60});
    {
        QDialog dialog(window.get());
        dialog.setModal(true);
        dialog.show();
    }
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, {60, 60});
    EXPECT_THAT(Answer(), IsEmpty());
    ExpectColors({{{20, 20}, kRed}, {{60, 60}, kWhite}});
}

TEST_F(PlotWidgetsTest, KeysReachTheirInputsInAnyLayout) {
    std::string inputs;
    // The backslash and t are read as a tab by the treatment text, so the input is named by a real
    // tab in the table below. \xF6 is an o with diaeresis as a single byte.
    for (const char* key : {"j", "1", "7", " ", "\\t", "\xF6"}) {
        inputs +=
            fmt::format(R"(plotinput "{0}" {{ event = KEYPRESSED; key = "{0}"; table = subjects; }})", key);
    }
    Open(PlotBox(inputs));
    EXPECT_EQ(widget->focusPolicy(), Qt::StrongFocus);

    constexpr quint32 kPlaceOfOne = 10;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): a table of cases sets every field
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        const char* input;
    } cases[] = {
        {Qt::Key_J, {}, 0, "j"},
        {Qt::Key_Space, {}, 0, " "},
        {Qt::Key_Tab, {}, 0, "\t"},
        {Qt::Key_Odiaeresis, {}, 0, "\xF6"},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0, "1"},
        // On a French keyboard. On a US one, "&" shares its key with the 7.
        {Qt::Key_Ampersand, {}, kPlaceOfOne, "1"},
        {Qt::Key_1, Qt::KeypadModifier, 0, nullptr},
        {Qt::Key_Shift, Qt::ShiftModifier, 0, nullptr},
    };
    for (const auto& row : cases) {
        // The event carries no text, so the box has to find the input from the key, the modifiers
        // and the scan code. With a window system in between, the scan code could not be chosen.
        QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers, row.scanCode, 0, 0);
        QCoreApplication::sendEvent(widget, &press);
        if (row.input) {
            EXPECT_THAT(Answer(), ElementsAre(StartsWith(fmt::format("done {}:", row.input))));
        } else {
            EXPECT_THAT(Answer(), IsEmpty()) << row.key;
        }
    }
}

TEST_F(PlotWidgetsTest, ASlideIsOnTheScreenFromItsTimeUntilTheNextOnes) {
    Open(R"(slideshow "Show" { hasframe = FALSE; displaycondition = Show == 1;
                slide "Red" { duration = 0.1; plotbox "" { bgcolor = rgb(1,0,0); } }
                slide "Blue" { duration = 0.1; plotbox "" { bgcolor = rgb(0,0,1); } } })");
    // A slide of 0.1 lasts 100 ms and starts 1 ms after the show: Red is there from 1 to 100, Blue
    // from 101 to 200, and at 201 the show is over.
    const std::pair<Milliseconds, QColor> steps[] = {
        {0, kFaceColor}, {1, kRed}, {99, kRed}, {1, kBlue}, {100, kWhite}};
    for (int showing = 0; showing < 2; ++showing) {
        for (const auto& [wait, color] : steps) {
            world.loop.Advance(wait);
            // Asks for a full repaint, so this checks which slide is current and not whether the
            // change painted enough.
            widget->update();
            ExpectColors({{{60, 60}, color}});
        }
        screen->Change("\\Show = 0;");
        screen->Change("\\Show = 1;");
        QCoreApplication::processEvents();
    }
    EXPECT_THAT(screen->TakeSent(), IsEmpty());

    // The show has been started a third time. Red is reached at 1 ms; Blue falls due at 101 ms,
    // when the hidden window cannot paint it, and closing the view reports that slide alone.
    world.loop.Advance(1);
    window->hide();
    world.loop.Advance(100);
    screen->view->Close();
    EXPECT_THAT(screen->TakeSent(), ElementsAre("log 3013 Show Blue 1"));
}

// Without a paint of the whole window in between, so that what a slide failed to paint over shows.
TEST_F(PlotWidgetsTest, ASlideLeavesNothingOfTheOneBefore) {
    Open(R"(slideshow "" { hasframe = FALSE;
        slide "" { duration = 0.1; plotbox "" { xleft = 0; xright = 128; ybottom = 128; ytop = 0;
            plotrect "" { left = 10; right = 40; top = 50; bottom = 70; fillcolor = rgb(1,0,0); } } }
        slide "" { duration = 0.1; plotbox "" { hasframe = FALSE; xleft = 0; xright = 128; ybottom = 128; ytop = 0;
            plotrect "" { left = 80; right = 110; top = 50; bottom = 70; fillcolor = rgb(0,0,1); } } } })");
    world.loop.Advance(1);
    ExpectColors(
        {{{2, 60}, kBlack}, {{60, 2}, kBlack}, {{25, 60}, kRed}, {{95, 60}, kWhite}, {{60, 60}, kWhite}});
    world.loop.Advance(100);
    // The first slide has a frame and the second has none, so the black edge has to vanish along
    // with the red rectangle.
    ExpectColors({{{2, 60}, kWhite}, {{60, 2}, kWhite}, {{25, 60}, kWhite}, {{95, 60}, kBlue}});
    world.loop.Advance(100);
    ExpectColors({{{95, 60}, kWhite}});
}

}  // namespace
}  // namespace murvel::test
