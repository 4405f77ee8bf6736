#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include <QTest>

#include "clientview/ui/client_views.h"
#include "clientview/ui/devices/comm_monitor.h"
#include "foundation/io/paths.h"
#include "foundation/scope_guard.h"
#include "platform/qt_conversions.h"
#include "tests/clientview/support/box_screen.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kPatience = 120'000;
constexpr int kSide = 64;

std::string Chunk(std::string_view name, const std::string& data) {
    return Bytes().Raw(name).Int32(std::ssize(data)).Raw(data).Str();
}

std::string Words(std::initializer_list<int> words) {
    Bytes bytes;
    for (const int word : words) {
        bytes.Int32(word);
    }
    return bytes.Str();
}

// One second of uncompressed green video.
std::string GreenClip() {
    constexpr int kFrames = 10;
    constexpr int kFrameBytes = kSide * kSide * 3;
    constexpr int kOnePlaneOf24Bits = 24 << 16 | 1;
    std::string pixels;
    for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
        pixels += Hex("00 FF 00");
    }
    std::string frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        frames += Chunk("00db", pixels);
    }
    const std::string stream =
        Chunk("strh", "vids" + Words({0, 0, 0, 0, 1, kFrames, 0, kFrames, kFrameBytes, 0, 0, 0, 0})) +
        Chunk("strf", Words({40, kSide, kSide, kOnePlaneOf24Bits, 0, kFrameBytes, 0, 0, 0, 0}));
    const std::string header =
        Chunk("avih", Words({100'000, 0, 0, 0, kFrames, 0, 1, kFrameBytes, kSide, kSide, 0, 0, 0, 0})) +
        Chunk("LIST", "strl" + stream);
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + header) + Chunk("LIST", "movi" + frames));
}

class MediaAndSerialTest : public AppTest {
protected:
    void Open(std::string_view box) {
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
    EXPECT_TRUE(IsGreenAt(32, 32));
    EXPECT_TRUE(IsGreenAt(95, 95));
    EXPECT_FALSE(IsGreenAt(31, 64));
}

TEST_F(MediaAndSerialTest, AClipDeliversFramesAlsoAfterMissingAndDamagedFiles) {
    folder.Write("damaged.bmp", "BM?");
    folder.Write("damaged.avi", GreenClip().substr(0, 50));
    for (const char* name : {"damaged.bmp", "missing.jpg", "damaged.avi", "missing.wav"}) {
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
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const ScopeGuard closer([&] { close(terminal); });
    ASSERT_EQ(unlockpt(terminal), 0);
    GCommMonitor monitor(app, {ptsname(terminal), 9600});

    for (int screens = 0; screens < 2; ++screens) {
        Open(kKeyPlot);
        monitor.Serve(screen->view);
        ASSERT_EQ(write(terminal, "X ", 2), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->timeLog.empty(); }, kPatience));
        EXPECT_THAT(screen->TakeSent(), ElementsAre(HasSubstr("Space")));
    }
}

TEST_F(MediaAndSerialTest, AMissingDeviceIsReportedOnlyWhereKeysAreWanted) {
    for (const char* device : {"TELNET", "/dev/no-such-port"}) {
        GCommMonitor monitor(app, {device, 9600});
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
