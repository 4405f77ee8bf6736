/*
 * Exercises what an application offers through free functions, from dialogs and posted calls to
 * process starts and random numbers. The fixture supplies an application, app, and a scripted
 * world whose loop the tests run or advance by hand. A test acts through functions such as
 * ShowMessage, which reach the application in scope, and then compares what the world recorded.
 * Options and seeded generators are tested as plain values without it.
 */
#include <thread>
#include <utility>

#include <gmock/gmock.h>

#include "foundation/app/command_line.h"
#include "foundation/app/dialogs.h"
#include "foundation/app/system.h"
#include "foundation/scope_guard.h"
#include "tests/support/app_test.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Words = std::vector<std::string>;

using Application = AppTest;

TEST_F(Application, SeveralShareAProcessAndKeepTheirOwnCalls) {
    ScriptedWorld clientWorld(world.loop);
    QIVApp client(clientWorld.Outside());
    {
        const AppScope scope(client);
        ShowMessage("scoped");
    }
    Timer timer(client);
    timer.Start(5, [] { ShowMessage("timed"); });
    const CallQueue calls(client);
    // No scope of the client is open when the loop runs this, so the queue has to supply its
    // application for the call and withdraw it again: "server" must reach the fixture's. It is due
    // at once, hence before the timer.
    calls.Post([] { ShowMessage("posted"); });
    world.loop.Advance(5);
    ShowMessage("server");

    EXPECT_THAT(clientWorld.dialogs.messages, ElementsAre("scoped", "posted", "timed"));
    EXPECT_THAT(TakeMessages(), ElementsAre("server"));
}

// The oldest application is what a program with just one needs. With a server and its clients in one process
// it is the wrong one for most threads, so where scopes are required a thread without one fails at once.
TEST_F(Application, AThreadWithoutAScopeFailsLoudlyUnlessTheOldestWillDo) {
    ScriptedWorld clientWorld(world.loop);
    const QIVApp client(clientWorld.Outside());
    const auto askOnAThreadOfItsOwn = [] {
        QIVApp* found = nullptr;
        std::jthread([&] { found = FindTheApp(); }).join();
        return found;
    };
    EXPECT_DEATH(askOnAThreadOfItsOwn(), "without an AppScope");

    RequireAppScopes(false);
    // The setting reaches threads other than the one that makes it and would outlast this test
    // without the guard.
    const ScopeGuard requiredAgain([] { RequireAppScopes(); });
    EXPECT_EQ(askOnAThreadOfItsOwn(), &app);
}

TEST_F(Application, MessagesOfOtherThreadsWaitForTheLoopAndForEachOther) {
    std::jthread([this] {
        const AppScope scope(app);
        ShowMessage("first");
        ShowMessage("second");
    }).join();
    EXPECT_THAT(TakeMessages(), IsEmpty());

    // Runs the loop again while a message is open, as a modal dialog does; "second" is pending by
    // then and must wait until "first" closes.
    world.dialogs.whileOpen = [&] {
        const std::size_t shown = world.dialogs.messages.size();
        world.loop.RunPending();
        EXPECT_EQ(world.dialogs.messages.size(), shown);
    };
    world.loop.RunPending();
    EXPECT_THAT(TakeMessages(), ElementsAre("first", "second"));
}

TEST_F(Application, CallsDieWithTheirOwner) {
    const auto fail = [] { ADD_FAILURE(); };
    Timer(app).Start(1, fail);
    CallQueue(app).Post(fail);

    auto timer = std::make_unique<Timer>(app);
    timer->Start(1, fail);
    // Replaces the call due after 1 ms, which would fail the test. This one destroys its own timer
    // while it runs, which must do no harm.
    timer->Start(30, [&] {
        EXPECT_EQ(app.Now(), FakeLoop::kStart + 30);
        timer.reset();
    });
    world.loop.Advance(100);
    EXPECT_EQ(timer, nullptr);
}

TEST_F(Application, StampsFollowTheLocalTime) {
    EXPECT_EQ(DateTimeStamp(ReadStartTime().value()), "140307_0905");
    world.loop.SetLocalTime({.year = 2099, .month = 12, .day = 31, .hour = 23, .minute = 59});
    // One minute in milliseconds carries 2099 into 2100, which the stamp's two digits show as 00.
    world.loop.Advance(60'000);
    EXPECT_EQ(DateTimeStamp(ReadStartTime().value()), "000101_0000");

    world.loop.SetLocalTime({});
    EXPECT_EQ(ReadStartTime(), std::nullopt);
    EXPECT_THAT(TakeMessages(), ElementsAre("Error in getting time. Check your system time."));
}

TEST_F(Application, ServerAddressFileNamesLoopbackOnlyForWantOfAnother) {
    const TempFolder folder;
    EXPECT_TRUE(WriteServerAddressFile(folder.Path()));
    EXPECT_EQ(folder.Read("server.pmq"), "127.0.0.1");

    world.network.addresses = {"127.0.0.1", "10.0.0.7", "192.168.1.2"};
    EXPECT_TRUE(WriteServerAddressFile(folder.Path()));
    EXPECT_EQ(folder.Read("server.pmq"), "10.0.0.7,192.168.1.2");
    EXPECT_FALSE(WriteServerAddressFile(folder / "missing"));

    world.network.addresses.clear();
    EXPECT_FALSE(WriteServerAddressFile(folder.Path()));
}

TEST_F(Application, ChosenFilesComeSorted) {
    world.fileChooser.answers = {{"/d/b", "/d/a2", "/d/B", "/d/a10"}};
    // The order is that of the bytes: B precedes a, and a10 precedes a2 because the character 1 is
    // less than 2.
    EXPECT_THAT(AskOpenFileNames(), ElementsAre("/d/B", "/d/a10", "/d/a2", "/d/b"));
}

TEST_F(Application, CommandLinesAreSplitWithoutAShell) {
    // Quotes may open inside a word, an empty pair is an empty word, and one left open runs to the
    // end. Backslashes matter only before a quote: a pair gives one and lets the quote close, so
    // "d\\" is d\, while a single one makes the quote part of the word.
    const std::pair<const char*, Words> cases[] = {
        {" a \t b; $(c) *", {"a", "b;", "$(c)", "*"}},
        {R"("my prog" "" x"y z"w "open end)", {"my prog", "", "xy zw", "open end"}},
        {R"(a\b\\c "d\\" \"e "f""g" "h\\\" i")", {R"(a\b\\c)", R"(d\)", R"("e)", R"(f"g)", R"(h\" i)"}},
    };
    for (const auto& [line, words] : cases) {
        EXPECT_EQ(SplitCommandLine(line), words);
    }

    const std::string longWord(5000, 'x');
    EXPECT_FALSE(StartProcess("  ", ""));
    // Program and folder are paths, so their backslashes become slashes; the argument keeps its
    // own, and its byte E4 is converted from the code page.
    EXPECT_TRUE(StartProcess("bin\\tool \xE4\\ " + longWord, "a\\b"));
    EXPECT_THAT(world.processes.started,
                ElementsAre(RecordingProcessStarter::Started{{"bin/tool", "ä\\", longWord}, "a/b"}));
}

TEST(Options, ValuesMayBeAbsolutePaths) {
    constexpr OptionSyntax kKnown[] = {{"DIR"}, {"NAME"}, {"ASK", false}};
    const TempFolder folder;
    const std::string file = folder.Write("game.smx", "");
    // After /Name the known option /ask is no value, while /srv/Data after /dir is one. ASK takes
    // none, so the file behind it is the document. From "my" on, the words are joined, /DIR
    // included. /no/file ends as an unknown option, marked false.
    const std::tuple<Words, std::vector<Option>, std::string> cases[] = {
        {{"/dir", "/srv/Data", "/Name", "/ask"},
         {{"DIR", "/srv/Data", true}, {"NAME", "", true}, {"ASK", "", true}},
         ""},
        {{"/ASK", file, "/NAME", file}, {{"ASK", "", true}, {"NAME", file, true}}, file},
        {{"/ASK", "my", "game.smx", "/DIR"}, {{"ASK", "", true}}, "my game.smx /DIR"},
        {{"/odd", "3", "/no/file"}, {{"ODD", "3", false}, {"NO/FILE", "", false}}, ""},
    };
    for (const auto& [words, options, document] : cases) {
        const CommandLine line = ReadCommandLine(words, kKnown);
        EXPECT_EQ(line.options, options) << words.front();
        EXPECT_EQ(line.document, document);
    }
}

// From seed 1, state n is 16807^n modulo 2^31 - 1. Entry 0 holds state 40, which picks entry 11, state 29.
TEST(Random, FollowsTheMinimalStandardWithItsShuffle) {
    std::vector<std::int64_t> states = {1};
    while (states.size() <= 40) {
        states.push_back(states.back() * 16807 % 2147483647);
    }
    ASSERT_EQ(states[40] / 67108864, 11);
    // Seeds below 1 count as 1, so the three draw alike.
    for (const std::int32_t seed : {1, 0, -5}) {
        RandomGenerator generator(seed);
        EXPECT_EQ(generator.Uniform(), states[29] * (1.0 / 2147483647));
        // Entry k holds state 40 - k, and the number just drawn picks the next entry: state 29
        // picks entry 13, state 27.
        EXPECT_EQ(generator.Uniform(), states[40 - states[29] / 67108864] * (1.0 / 2147483647));
    }
}

TEST_F(Application, RandomIntegersCoverTheirRangeEvenly) {
    std::map<int, int> counts;
    for (int draw = 0; draw < 30'000; ++draw) {
        ++counts[RandomInteger(2)];
    }
    const auto aboutAThird = testing::AllOf(testing::Gt(9'500), testing::Lt(10'500));
    EXPECT_THAT(counts, ElementsAre(Pair(0, aboutAThird), Pair(1, aboutAThird), Pair(2, aboutAThird)));
    EXPECT_EQ(RandomInteger(0), 0);
}

TEST_F(Application, AnUnseededGeneratorStartsFromTheTimeOfItsFirstUse) {
    QIVApp unseeded(world.Outside());
    world.loop.SetLocalTime({.year = 1970, .month = 1, .day = 2});
    EXPECT_EQ(unseeded.Random().Uniform(), RandomGenerator(86'400).Uniform());
}

// From January 2038 on the seconds need 32 bits, and as a signed seed they would all count as 1.
TEST_F(Application, SessionsBeyond2038StillDrawDifferentNumbers) {
    // 2040 begins 2,208,988,800 seconds after 1970; less the modulus 2147483647 that is
    // 61,505,153, and a day adds 86,400.
    for (const auto& [day, seed] : {std::pair{1, 61'505'153}, {2, 61'591'553}}) {
        QIVApp unseeded(world.Outside());
        world.loop.SetLocalTime({.year = 2040, .month = 1, .day = day});
        EXPECT_EQ(unseeded.Random().Uniform(), RandomGenerator(seed).Uniform());
    }
}

}  // namespace
}  // namespace murvel::test
