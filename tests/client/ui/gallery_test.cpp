// Shows every box and item in several languages and sizes. With MURVEL_SCREENSHOTS set to a folder, it also
// saves a picture of each screen there.
#include <QDir>

#include "client/ui/text/text_label.h"
#include "tests/client/ui/window_test.h"

namespace murvel::test {
namespace {

// The parameter is the command line the client is started with, so each combination of size and
// language runs as a test of its own.
class GalleryTest : public WindowTest, public testing::WithParamInterface<const char*> {
protected:
    // Checks the current screen, and saves its picture beforehand so that a failing screen has one
    // too. The file name joins the options and the stage: "/size 1024x768" with "_items" gives
    // size_1024x768_items.png.
    void Inspect(const QString& stage) {
        const QPixmap picture = frame->grab();
        if (const QString folder = qEnvironmentVariable("MURVEL_SCREENSHOTS"); !folder.isEmpty()) {
            picture.save(
                QDir(folder).filePath(QString(GetParam()).remove('/').replace(' ', '_') + stage + ".png"));
        }
        int shown = 0;
        for (const TextLabel* label : Screen().findChildren<TextLabel*>()) {
            if (label->isVisible()) {
                // Labels without an accessible name do not count as shown, though their height is
                // checked like the others.
                shown += label->accessibleName().isEmpty() ? 0 : 1;
                // A label is cut off when its text, wrapped at the label's present width, needs
                // more height than the label has.
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << stage.toStdString() << ": " << label->accessibleName().toStdString();
            }
        }
        // Else a screen that lost its labels would pass.
        EXPECT_GT(shown, 0) << stage.toStdString();
    }
};

// Walks through the gallery's stages in the order they are played; each name in the list must
// match the stage that SkipStage has reached.
TEST_P(GalleryTest, NoLabelIsCutOff) {
    OpenWindow(GetParam());
    PlayGallery();
    AdvanceSeconds(1);
    // At -2 the time-out warning is visible, so its label is measured as well.
    client.document->SetClock(-2);
    Inspect("_time_out");
    AdvanceSeconds(1);
    for (const char* stage : {"_items", "_boxes", "_contracts"}) {
        Inspect(stage);
        SkipStage();
    }
    // These screens follow from the subject's state and not from a stage, so they are set directly
    // after the last stage.
    for (const int state :
         {SubjectState::BancruptShowupAsk, SubjectState::BancruptMoreAsk, SubjectState::BancruptMoreNo}) {
        client.document->SetState(state);
        Inspect(QString("_bankruptcy_%1").arg(state));
    }
}

INSTANTIATE_TEST_SUITE_P(Options, GalleryTest,
                         testing::Values("/size 1024x768", "/size 1920x1080",
                                         "/size 1024x768 /language hebrew", "/size 1024x768 /language arabic",
                                         "/size 1024x768 /language russian",
                                         "/size 1024x768 /language chinese"));

}  // namespace
}  // namespace murvel::test
