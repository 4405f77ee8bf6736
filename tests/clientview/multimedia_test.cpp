/*
 * Checks how pictures and clips are fitted into a square, and how a multimedia box reacts to table
 * changes. MultimediaTest builds a screen with one box that is shown while Show is 1, StartClip
 * brings a clip to the playing state, and After applies a change, advances the simulated clock and
 * returns the player calls made since the last look. Time passes here by Advance alone, so delays
 * are exact to the millisecond.
 */
#include <gmock/gmock.h>

#include "clientview/media/image_ctrl.h"
#include "clientview/media/multimedia_ctrl.h"
#include "model/boxes/plain_boxes.h"
#include "tests/clientview/support/box_screen.h"
#include "tests/clientview/support/fixed_plot_resources.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(MediaFitTest, PlacesPicturesAndClipsInASquare) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): a table of cases sets every field
    struct Case {
        const char* name;
        decltype(FitPicture)* fit;
        Size size;
        FitOptions options;
        MediaPlacement expected;
    };
    const FitOptions shrinkEvenly{.keepAspect = true, .shrink = true};
    const FitOptions enlargeEvenly{.keepAspect = true, .enlarge = true};
    // An expected placement is the part taken from the source, then the place it gets in the 200 x
    // 200 target. Shrinking 400 x 300 evenly halves it to 200 x 150, and the 50 spare rows are
    // split into 25 above and below. Without shrinking the surplus is cut evenly instead: columns
    // 100 to 300 and rows 50 to 250 remain.
    const Case cases[] = {
        {"shrunk", FitPicture, {400, 300}, shrinkEvenly, {{0, 0, 400, 300}, {0, 25, 200, 175}}},
        {"cut to its middle", FitPicture, {400, 300}, {}, {{100, 50, 300, 250}, {0, 0, 200, 200}}},
        {"small stays small", FitPicture, {50, 100}, shrinkEvenly, {{0, 0, 50, 100}, {75, 50, 125, 150}}},
        {"enlarged", FitPicture, {50, 100}, enlargeEvenly, {{0, 0, 50, 100}, {50, 0, 150, 200}}},
        {"one axis shrunk", FitPicture, {400, 100}, {.shrink = true}, {{0, 0, 400, 100}, {0, 50, 200, 150}}},
        {"one axis cut", FitPicture, {400, 100}, {.enlarge = true}, {{100, 0, 300, 100}, {0, 0, 200, 200}}},
        {"no picture", FitPicture, {0, 0}, enlargeEvenly, {}},
        {"a clip fills", FitClip, {400, 100}, {.shrink = true}, {{0, 0, 400, 100}, {0, 0, 200, 200}}},
        {"a wide clip is cut", FitClip, {400, 100}, enlargeEvenly, {{100, 0, 300, 100}, {0, 50, 200, 150}}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.fit(c.size, {200, 200}, c.options) == c.expected) << c.name;
    }
}

class NotingPlayer : public MediaPlayer {
public:
    void Open(const std::filesystem::path& file) override { Note("open " + file.string(), State::Stopped); }
    void SetVolume(int percent) override { Note("volume " + std::to_string(percent), state); }
    void Play() override { Note("play", State::Playing); }
    void Pause() override { Note("pause", State::Paused); }
    void Stop() override { Note("stop", State::Stopped); }
    State GetState() const override { return state; }

    // Empties the list as it returns it, so every expectation covers just the calls since the
    // previous one.
    std::vector<std::string> Take() { return std::exchange(m_calls, {}); }

    // Open to the tests, which set it to Stopped to imitate a clip that has run to its end.
    State state = State::Stopped;

private:
    void Note(std::string call, State next) {
        m_calls.push_back(std::move(call));
        state = next;
    }

    std::vector<std::string> m_calls;
};

class MultimediaTest : public AppTest, private CustomBoxFactory {
protected:
    void Build(std::string_view entries) {
        // The box reads the second subjects record, which is where a.Wav and volume 40 in
        // StartClip come from. Literal braces are doubled because the text passes through
        // fmt::format.
        screen.emplace(fmt::format(R"(multimediabox "" {{ displaycondition = Show == 1; {} }})", entries),
                       "globals: G | 0; subjects: Show File Volume | 0 '' 0 | 1 'a' 40");
        screen->Build(*this, {200, 200});
    }

    void StartClip(std::string_view entries) {
        Build(fmt::format("URL = <><File|1>.Wav; volumestr = Volume; startafter = 2.5; {}", entries));
        // The player must be in place before the box opens its clip, or the calls would not be
        // noted.
        screen->BoxAt<QIVMultimediaCtrl>().SetPlayer(&player);
        screen->Show();
        // A startafter of 2.5 seconds is 2500 ms: at 2499 the clip is open with its volume set,
        // and one more millisecond plays it.
        world.loop.Advance(2499);
        EXPECT_THAT(player.Take(), ElementsAre("open a.Wav", "volume 40"));
        world.loop.Advance(1);
        EXPECT_THAT(player.Take(), ElementsAre("play"));
    }

    std::vector<std::string> After(const std::string& change, Milliseconds wait = 0) {
        screen->Change(change);
        world.loop.Advance(wait);
        return player.Take();
    }

    void TearDown() override { EXPECT_THAT(TakeMessages(), IsEmpty()); }

    FixedPlotResources resources;
    NotingPlayer player;
    std::optional<BoxScreen> screen;

private:
    std::unique_ptr<CustomBox> MakeBox(const QIVWindow& box, Rect /*rect*/, ScreenContext& context) override {
        return MakeMultimediaBox(dynamic_cast<const QIVMultimediaWindow&>(box), context, resources);
    }
};

TEST_F(MultimediaTest, AHiddenClipPausesResumesAndPlaysOnlyOnce) {
    StartClip("");
    EXPECT_THAT(After("Show = 0;"), ElementsAre("pause"));
    EXPECT_THAT(After("Show = 1;"), ElementsAre("play"));

    // The clip has ended by itself, so hiding has nothing to pause and showing does not play it
    // again, however long the wait.
    player.state = MediaPlayer::State::Stopped;
    EXPECT_THAT(After("Show = 0;"), IsEmpty());
    EXPECT_THAT(After("Show = 1;", 9000), IsEmpty());
}

TEST_F(MultimediaTest, ARewoundClipStartsAgainAfterItsDelayUnlessItIsHidden) {
    StartClip("rewind = TRUE;");
    EXPECT_THAT(After("Show = 0;"), ElementsAre("stop"));
    EXPECT_THAT(After("Show = 1;", 2000), IsEmpty());
    // Hiding drops the running delay: 2000 ms had passed, yet the next showing waits the full 2500
    // and not the remaining 500.
    EXPECT_THAT(After("Show = 0;", 9000), ElementsAre("stop"));
    EXPECT_THAT(After("Show = 1;", 2500), ElementsAre("play"));
}

TEST_F(MultimediaTest, OnlyANewFileNameOpensTheClipAgain) {
    StartClip("");
    // Volumes are capped at 100, and a new volume alone does not reopen the file.
    EXPECT_THAT(After("Volume = 250;"), ElementsAre("volume 100"));
    EXPECT_THAT(After("File = \"b\";", 2500), ElementsAre("open b.Wav", "volume 100", "play"));
}

TEST_F(MultimediaTest, APictureFollowsItsFileNameAmongPicturesOnly) {
    resources.files = {{"a.jpg", {10, 10}}, {"b.GIF", {20, 20}}};
    Build(R"(URL = <><if(File == "a", "a.jpg", File)|1>;)");
    const auto& box = screen->BoxAt<QIVImageCtrl>();

    screen->Change("Volume = 1;");
    // The URL is evaluated anew but still gives a.jpg, so no second load happens.
    EXPECT_EQ(resources.loads, 1);
    screen->Change("File = \"b.GIF\";");
    // A name that is no picture leaves b.GIF in place, while a picture name without a file clears
    // the box.
    screen->Change("File = \"c.wav\";");
    ASSERT_NE(box.Picture(), nullptr);
    EXPECT_EQ(box.Picture()->GetSize().width, 20);
    screen->Change("File = \"missing.bmp\";");
    EXPECT_EQ(box.Picture(), nullptr);

    EXPECT_EQ(MediaKindOf("jpg"), MediaKind::None);
    EXPECT_EQ(MediaKindOf("a.png"), MediaKind::None);
}

}  // namespace
}  // namespace murvel::test
