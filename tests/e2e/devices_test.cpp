// A clip and a response box in the built programs, with the treatment of devices.txt.
#include <gmock/gmock.h>

#include "tests/clientview/support/lab_equipment.h"
#include "tests/e2e/rig/lab.h"
#include "tests/e2e/rig/plot_field.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

TEST(EndToEndDeviceTest, AClipIsSeenAndASerialByteActsAsAKey) {
    const TempFolder data;
    data.Write("green.avi", GreenClip());
    // The treatment is put in the same folder as the clip, and both are there before the lab
    // starts.
    std::filesystem::copy(BuildFolder() / "tests/e2e/devices.smx", data.Path());
    // Declared before the lab, so that the device outlives the programs that use it.
    const ResponseBox box;
    Lab lab({.treatment = data / "devices.smx",
             .dataFolder = data.Path(),
             .furtherMirrelOptions = {"/keyfromserial", QString::fromStdString(box.Device() + ",9600")}});

    Computer& subject = lab.Subject(1);
    // The bytes are held back until the middle of the screen is green, so the clip is known to
    // have been shown first.
    subject.AwaitCondition("the clip", [&] {
        const QImage screen = subject.Display().Grab();
        return LooksLike(screen.pixelColor(screen.rect().center()), Qt::green);
    });
    box.Send("12");
    lab.AwaitTreatmentEnd();

    // Of the two bytes sent, the column is to hold just the second.
    EXPECT_THAT(lab.Blocks("subjects").at(0).Column("Pressed"), testing::ElementsAre("2"));
}

}  // namespace
}  // namespace murvel::test
