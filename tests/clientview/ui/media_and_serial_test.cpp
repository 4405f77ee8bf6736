/*
 * Shows media files in a box and checks the pixels, and sends bytes down a pseudo-terminal to see
 * them act as key presses. Open replaces the current screen and its widget with new ones for the
 * given box text. Clips and serial bytes arrive in real time, so those tests poll with qWaitFor,
 * while the rest follows the simulated clock.
 */
#include <QTest>

#include "clientview/ui/client_views.h"
#include "clientview/ui/devices/comm_monitor.h"
#include "foundation/io/paths.h"
#include "platform/qt_conversions.h"
#include "tests/clientview/support/box_screen.h"
#include "tests/clientview/support/lab_equipment.h"
#include "tests/support/app_test.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Two minutes, but only as a limit: qWaitFor returns as soon as its condition holds.
constexpr int kPatience = 120'000;
constexpr int kSide = 64;

class MediaAndSerialTest : public AppTest {
protected:
    void Open(std::string_view box) {
        // The old widget was made for a box of the old screen, so it has to go before emplace
        // destroys that screen. The order of the members gives the same sequence when the test
        // ends.
        widget.reset();
        screen.emplace(box, "globals: G | 0; subjects: I | 1 | 2");
        screen->Build(views, {2 * kSide, 2 * kSide});
        widget.reset(views.MakeBoxWidget(screen->BoxAt<CustomBox>(), nullptr));
        widget->resize(2 * kSide, 2 * kSide);
        widget->show();
        screen->Show();
        world.loop.Advance(0);
    }

    void OpenMedium(std::string_view name) {
        Open(fmt::format(R"(multimediabox "" {{ URL = {}; allowusercontrol = TRUE; }})",
                         PathToText(folder / name)));
    }

    bool IsGreenAt(int x, int y) const {
        const QColor color = widget->grab().toImage().pixelColor(x, y);
        // The margins allow for small shifts of colour when a video frame is converted.
        return color.green() > 200 && color.red() < 50 && color.blue() < 50;
    }

    void TearDown() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    TempFolder folder;
    ClientViews views{ClientOptions{}};
    std::optional<BoxScreen> screen;
    std::unique_ptr<QWidget> widget;
};

TEST_F(MediaAndSerialTest, APictureIsDrawnInTheMiddle) {
    QImage picture(kSide, kSide, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(PathToQString(folder / "green.bmp")));

    OpenMedium("green.bmp");
    // A picture 64 wide in a box 128 wide leaves (128 - 64) / 2 = 32 on either side, so it covers
    // the pixels 32 to 95.
    EXPECT_TRUE(IsGreenAt(32, 32));
    EXPECT_TRUE(IsGreenAt(95, 95));
    EXPECT_FALSE(IsGreenAt(31, 64));
}

TEST_F(MediaAndSerialTest, AClipDeliversFramesAlsoAfterMissingAndDamagedFiles) {
    folder.Write("damaged.bmp", "BM?");
    folder.Write("damaged.avi", GreenClip().substr(0, 50));
    for (const char* name : {"damaged.bmp", "missing.jpg", "damaged.avi", "missing.wav"}) {
        // TearDown accepts no messages, so a file that cannot be shown has to be passed over in
        // silence.
        OpenMedium(name);
        EXPECT_FALSE(IsGreenAt(kSide, kSide)) << name;
    }

    folder.Write("green.avi", GreenClip());
    OpenMedium("green.avi");
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsGreenAt(kSide, kSide); }, kPatience));
    EXPECT_FALSE(IsGreenAt(10, 10));
}

constexpr char kKeyPlot[] =
    R"(plotbox "" { plotinput "Space" { event = KEYPRESSED; key = " "; table = subjects; } })";

TEST_F(MediaAndSerialTest, AByteOnTheLineActsAsAKey) {
    const ResponseBox box;
    GCommMonitor monitor(app, {box.Device(), 9600});

    // The second round shows that one monitor can go on to serve a screen that has replaced the
    // first.
    for (int screens = 0; screens < 2; ++screens) {
        Open(kKeyPlot);
        monitor.Serve(screen->view);
        // No input asks for X, so the single entry expected below must come from the blank.
        box.Send("X ");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->timeLog.empty(); }, kPatience));
        EXPECT_THAT(screen->TakeSent(), ElementsAre(HasSubstr("Space")));
    }
}

TEST_F(MediaAndSerialTest, AMissingDeviceIsReportedOnlyWhereKeysAreWanted) {
    for (const char* device : {"TELNET", "/dev/no-such-port"}) {
        GCommMonitor monitor(app, {device, 9600});
        // The first box has no key input, the second has one. The single message expected for the
        // pair shows that the first does not ask for the device.
        for (const char* box : {R"(plotbox "" {})", kKeyPlot}) {
            Open(box);
            monitor.Serve(screen->view);
        }
        world.loop.RunPending();
        EXPECT_THAT(TakeMessages(), ElementsAre("Problem with opening serial port")) << device;
    }
}

}  // namespace
}  // namespace murvel::test
