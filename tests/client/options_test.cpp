/*
 * Tests how a client's command line becomes its options, and which faults are ignored, reported or
 * end the start. Read goes through the test client and expects the line to be accepted, so the
 * tests of refusal call ReadOptions or InitInstance themselves. A test has to take the messages
 * its lines cause, since the fixture expects none to be left at the end.
 */
#include <filesystem>

#include "client/startup/client_options.h"
#include "foundation/text/text.h"
#include "tests/client/lab/client_test.h"
#include "tests/foundation/allocation_meter.h"

namespace murvel::test {
namespace {

class OptionsTest : public ClientTest {
protected:
    ClientOptions Read(std::string_view commandLine) {
        EXPECT_TRUE(client.ReadOptions(commandLine)) << commandLine;
        return client.app.Options();
    }
};

TEST_F(OptionsTest, LaterOptionsWinAndNamesTakeAnyCase) {
    // Order decides three of the results: "Lab 12" replaces "first", /logtime after /logtimelocal
    // leaves the log not local, and the bare word "rest" ends the options, so the last /name has
    // no effect. Of the channel "3x" the leading 3 counts.
    const ClientOptions options = Read(
        R"(/name first /Name "Lab 12" /SERVER a,b /channel 3x /size 800x600 /position 10,20 /fontsize 16 )"
        R"(/fontface Courier /buttonfontface Times /logtimelocal /logtime 1 /xlsdirsrv . rest /name ignored)");
    EXPECT_EQ(options.name, "Lab 12");
    EXPECT_EQ(options.servers, "a,b");
    EXPECT_EQ(options.channel, 3);
    EXPECT_EQ(options.windowSize, (Size{800, 600}));
    EXPECT_EQ(options.windowPosition, (Point{10, 20}));
    EXPECT_EQ(options.fonts.size, 16);
    EXPECT_EQ(options.fonts.face, "Courier");
    EXPECT_EQ(options.fonts.buttonFace, "Times");
    EXPECT_TRUE(options.timeLog.on && !options.timeLog.local);
    EXPECT_TRUE(std::filesystem::equivalent(options.timeLog.copyFolder, client.home.Path()));
}

TEST_F(OptionsTest, FaultyValuesOfTheWindowAreIgnoredWithoutAWord) {
    // The silence is checked by the fixture's teardown. In the last case /name begins with a
    // slash, so it is not taken as the face and Arial stays.
    for (const char* faulty :
         {"/size 800X600", "/size 19x600", "/size 800x10001", "/size x", "/position 10001,0",
          "/position -1,5", "/position 5", "/fontsize 0", "/fontsize big", "/fontface /name"}) {
        const ClientOptions options = Read(faulty);
        EXPECT_EQ(options.windowSize, std::nullopt) << faulty;
        EXPECT_EQ(options.windowPosition, Point{}) << faulty;
        EXPECT_EQ(options.fonts.size, 12) << faulty;
        EXPECT_EQ(options.fonts.face, "Arial") << faulty;
    }
}

TEST_F(OptionsTest, TheLanguageSetsTheJapaneseFaceAndTheCodePageOfTheName) {
    // The language sets the face at the moment it is read: it replaces an earlier /fontface, and a
    // later one replaces it.
    EXPECT_EQ(Read("/fontface A /language jp").fonts.face, "MS UI Mincho");
    EXPECT_EQ(Read("/language jp /fontface A").fonts.face, "A");
    // The name is turned into bytes of the Russian code page, where Я is DF and д is E4, although
    // the language comes after it.
    EXPECT_EQ(Read("/name Яд /language russian").name, "\xDF\xE4");
    client.world.network.addresses = {"10.0.0.1", "127.0.0.1", "10.0.0.2"};
    // The loopback address is left out and the others are joined by a comma, in place of the name
    // given before.
    EXPECT_EQ(Read("/name x /nameisipaddress").name, "10.0.0.1,10.0.0.2");
}

TEST_F(OptionsTest, ReadsTheDevices) {
    // A COM port's name is put in capitals, while a device path keeps its case.
    EXPECT_EQ(Read("/keyfromserial com1,9600").serialKeys, (SerialKeysOption{"COM1", 9600}));
    EXPECT_EQ(Read("/keyfromserial /dev/ttyUSB0,0").serialKeys, (SerialKeysOption{"/dev/ttyUSB0", 0}));
    EXPECT_EQ(Read("/counttriggers 888,3=1").trigger, (TriggerOption{888, 3, 1}));
    // The line before set a trigger, so the missing one here also shows that each reading starts
    // afresh.
    const ClientOptions faulty = Read("/counttriggers 888;3=1");
    EXPECT_EQ(faulty.trigger, std::nullopt);
    EXPECT_TRUE(faulty.timeLog.on);
}

TEST_F(OptionsTest, SomeFaultsShowAMessageAndReadingGoesOn) {
    // A port without a number and one with -1 bring the same message, whereas 0 is accepted in the
    // test above. The name at the end proves that reading got past all four faults.
    const ClientOptions options =
        Read("/language klingon /keyfromserial COM1 /keyfromserial COM1,-1 /xlsdir missing /name late");
    EXPECT_THAT(
        client.TakeMessages(),
        ElementsAre("Unknown language parameter.", "Problems with keyfromserial command",
                    "Problems with keyfromserial command",
                    "Error in option \"XLSDIR\": Directory does not exist or you have no write permission."));
    EXPECT_EQ(options.serialKeys, std::nullopt);
    EXPECT_EQ(options.name, "late");
    EXPECT_EQ(client.app.GetLanguage(), kEnglish);
}

TEST_F(OptionsTest, OthersEndTheStart) {
    // In the second line /logtime does not swallow /colour as its value. The message names the
    // option in capitals and without its slash.
    for (const char* faulty : {"/name a /colour red", "/logtime /colour"}) {
        EXPECT_FALSE(client.ReadOptions(faulty));
        EXPECT_THAT(client.TakeMessages(), ElementsAre("Error in commandline. Unknown option \"COLOUR\"."));
    }
    // ReadOptions passes a home folder that exists, so this case has to call InitInstance
    // directly.
    const std::string words[] = {"/logtimelocal"};
    EXPECT_FALSE(client.app.InitInstance(words, {.home = client.home / "missing"}));
    EXPECT_THAT(client.TakeMessages(), ElementsAre("Error: Could not open home directory."));
}

// Each option is applied as it is read, so that a long command line keeps none of them: its short names and
// values ask the heap for nothing, and the table of known options is the same for any length. A list of the
// options took 236 bytes for each as it grew.
TEST_F(OptionsTest, ALongCommandLineKeepsNoOption) {
    constexpr int kPairs = 10'000;
    std::vector<std::string> words;
    for (int pair = 0; pair < kPairs; ++pair) {
        words.insert(words.end(), {"/fontface", "Arial", "/name", "pc"});
    }
    words.insert(words.end(), {"/fontface", "Courier"});
    // Made after the words, so that their own storage is not counted. The limit below is eight
    // bytes for each of the 20,000 options, or 160,000 bytes.
    const AllocationMeter meter;
    const std::optional<ClientOptions> options =
        ReadClientOptions(words, {.home = client.home.Path(), .fixed = client.home.Path()}, client.app);
    EXPECT_LT(meter.Bytes(), std::size_t{kPairs} * 2 * 8);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->fonts.face, "Courier");
    EXPECT_EQ(options->name, "pc");
}

// Mirrel has no document to open, so a file's name is a word like any other.
TEST_F(OptionsTest, AWordThatNamesAFileEndsTheOptionsToo) {
    const std::filesystem::path file = client.home.Write("notes.txt", "");
    // The relative path has no leading slash and ends the options as any bare word does, which
    // leaves /server unread. The absolute path below begins with one, so it is taken for an
    // unknown option and refused.
    const std::string relative = std::filesystem::relative(file).generic_string();
    ASSERT_FALSE(relative.starts_with('/'));
    EXPECT_EQ(Read("/name a " + relative + " /server b").servers, "");

    const std::string absolute = file.generic_string();
    EXPECT_FALSE(client.ReadOptions("/name a " + absolute + " /server b"));
    EXPECT_THAT(client.TakeMessages(),
                ElementsAre("Error in commandline. Unknown option \"" + ToUpper(absolute.substr(1)) + "\"."));
}

}  // namespace
}  // namespace murvel::test
