// The command line, the opening of a session and its exit.
#include "foundation/text/text.h"
#include "tests/server/session_fixture.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

namespace fs = std::filesystem;

// Reads command lines against a temporary home directory that holds a few empty directories, so
// that relative paths in options have something to lead to.
class CommandLineOptions : public AppTest {
protected:
    CommandLineOptions() {
        // The order matters: create_directory makes only the last part of a path, so "a" has to
        // exist before "a/out".
        for (const char* name : {"a", "b", "a/out", "out"}) {
            fs::create_directory(folder / name);
        }
    }

    // Every space separates two words, so a file name with a space reaches the reader in pieces,
    // as it would from a real command line without quotes.
    std::optional<SessionSettings> Read(std::string_view line) {
        const std::vector<std::string_view> words = Split(line, ' ');
        return ReadSessionSettings(std::vector<std::string>(words.begin(), words.end()), folder.Path());
    }

    // Home, xls, sbj, adr, pay, gsf, smx, temp and Mirrel's, relative to the working directory.
    std::string Directories(std::string_view line) {
        // Refused settings make value() throw, which fails the test at this point.
        const SessionSettings s = Read(line).value();
        std::vector<std::string> names;
        for (const fs::path& path : {s.homeDir, s.xlsDir, s.sbjDir, s.adrDir, s.payDir, s.gsfDir, s.smxDir,
                                     s.tempDir, s.mirrelDir}) {
            // The home directory itself comes out as ".", and generic_string gives forward slashes
            // on every platform.
            names.push_back(fs::relative(path, folder.Path()).generic_string());
        }
        return Join(names, " ");
    }

    TempFolder folder;
};

// A relative directory is resolved against the home directory that holds when its option is read.
// DIR sets all nine, DATADIR those for xls, sbj and smx, and PRIVDIR those for adr and pay.
TEST_F(CommandLineOptions, DirectoriesFollowTheHomeDirectoryOfTheirMoment) {
    EXPECT_EQ(Directories("/dir a"), "a a a a a a a a a");
    EXPECT_EQ(Directories("/DATADIR a /PRIVDIR b"), ". a a b b . a . .");
    // "out" is read while home is "a" and becomes "a/out"; the later change of home to "b" does
    // not move it.
    EXPECT_EQ(Directories("/HOMEDIR a /XLSDIR out /HOMEDIR b"), "b a/out . . . . . . .");
    // Here "out" comes before the change of home and stays directly in the folder, while "..\b"
    // starts from "a" and leads to "b". The backslash counts as a separator.
    EXPECT_EQ(Directories("/XLSDIR out /HOMEDIR a /SBJDIR ..\\b"), "a out b . . . . . .");
    EXPECT_EQ(Directories("/ADRDIR a /PAYDIR b /GSFDIR out /SMXDIR a /TEMPDIR b /MIRRELDIR " +
                          (folder / "a").string()),
              ". . . a b out a b a");
}

// Option names work in either case, "3x" counts as channel 3, and the percent sign of a prefix is
// kept as plain text. An unknown language only gives a message and does not stop the reading.
TEST_F(CommandLineOptions, PlainOptionsTakeEffect) {
    // The treatment has to exist before the line is read, because a missing one ends the start-up.
    folder.Write("t.smx", "");
    folder.Write("@arakiri.txt", "");
    const SessionSettings settings = Read("/channel 3x /LANGUAGE klingon /SESSIONPREFIX Lab%d_ /TREATMENT "
                                          "t.smx /CHECKDISKSPACE 1k my file.smy")
                                         .value();
    EXPECT_EQ(settings.channel, 3);
    EXPECT_EQ(settings.TimePath(), folder / "Lab%d_140307_0905_time.xls");
    EXPECT_EQ(settings.treatment, folder / "t.smx");
    EXPECT_EQ(settings.document, folder / "my file.smy");
    EXPECT_THAT(TakeMessages(), ElementsAre("unknown language parameter"));
    EXPECT_FALSE(folder.Has("@arakiri.txt"));

    Read("/LANGUAGE deutsch");
    EXPECT_EQ(app.GetLanguage(), kGerman);
}

// Each line must yield no settings and exactly one message. Channels are added to a base port of
// 7000, so 58536 would give port 65536, one above the highest, and -7000 would give port 0.
TEST_F(CommandLineOptions, FirstFaultEndsStartUpWithItsMessage) {
    const std::pair<std::string, std::string> cases[] = {
        {"/CHANNEL", "Error in commandline: Illegal port number."},
        {"/CHANNEL 58536", "Error in commandline: Illegal port number."},
        {"/CHANNEL -7000", "Error in commandline: Illegal port number."},
        {"/nonsense 1 /CHANNEL", "Error in commandline. Unknown option \"NONSENSE\""},
        {"/xlsdir /CHANNEL 1", "Illegal Directory in option XLSDIR"},
        {"/DIR none", "Error in option \"DIR\": Directory does not exist or you have no write permission."},
        {"/TREATMENT none.smx", "Error: Could not open file: none.smx"},
        {"/TREATMENT a", "Error: Could not open file: a"},
        {"/CHECKDISKSPACE m", "Check disk option not a number."},
        {"/CHECKDISKSPACE 500", "Check disk option size has format 123k of 123m"},
        {"/CHECKDISKSPACE 2000000000M", "Not enough disk space available."},
    };
    // The line is added to both checks, so a failure tells which case it belongs to.
    for (const auto& [line, message] : cases) {
        EXPECT_FALSE(Read(line)) << line;
        EXPECT_THAT(TakeMessages(), ElementsAre(message)) << line;
    }
    // Even without any option, the home directory has to exist.
    EXPECT_FALSE(ReadSessionSettings({}, folder / "none"));
    EXPECT_THAT(TakeMessages(), ElementsAre("Error: Could not open home directory."));
}

// "pilot" lacks the date 140307, so a message follows and the same question comes again with the
// same suggestion. The prefix is part of that suggestion only; the accepted answer is used as it
// was typed.
TEST_F(CommandLineOptions, AskedSessionNameMustContainTheDate) {
    world.dialogs.promptAnswers = {"pilot", "pilot140307"};
    EXPECT_EQ(Read("/SESSIONPREFIX x /ASKSESSIONNAME").value().sessionName, "pilot140307");
    EXPECT_THAT(TakeMessages(), ElementsAre("The session name must contain the date."));
    const ScriptedDialogs::Prompt prompt = {"Session name", "x140307_0905"};
    EXPECT_THAT(world.dialogs.prompts, ElementsAre(prompt, prompt));

    // Both scripted answers are used up by now, and without a name there are no settings.
    EXPECT_FALSE(Read("/ASKSESSIONNAME"));
}

// The question is asked at its place in the line, when the name is "b_a_140307_0905". The answer
// replaces all of that, and the two later prefixes go before the answer: "c_" first, then "d_" in
// front of it.
TEST_F(CommandLineOptions, EachSessionPrefixGoesBeforeTheEarlierOnes) {
    world.dialogs.promptAnswers = {"pilot140307"};
    EXPECT_EQ(Read("/SESSIONPREFIX a_ /SESSIONPREFIX b_ /ASKSESSIONNAME /SESSIONPREFIX c_ /SESSIONPREFIX d_")
                  .value()
                  .sessionName,
              "d_c_pilot140307");
    EXPECT_THAT(world.dialogs.prompts,
                ElementsAre(ScriptedDialogs::Prompt{"Session name", "b_a_140307_0905"}));
    EXPECT_EQ(Read("/SESSIONPREFIX a_ /SESSIONPREFIX b_ /CHANNEL 2").value().sessionName, "b_a_140307_0905");
}

class SessionLife : public SessionFixture {
protected:
    // Opens another session beside the fixture's own, in the same folder and on the same network.
    // The result is null when it could not open.
    std::unique_ptr<Session> OpenSecond(int channel) {
        SessionSettings settings(folder.Path());
        settings.sessionName = "second";
        settings.channel = channel;
        return Session::Open(app, serverNetwork, settings);
    }

    // Gives the text of the question that kept the session from quitting, or nothing when it
    // agreed without asking. The old questions are cleared first, and a refusal without a question
    // fails the test.
    std::string QuitQuestion() {
        world.dialogs.questions.clear();
        const bool quits = session->ConfirmQuit();
        EXPECT_EQ(quits, world.dialogs.questions.empty());
        return quits ? "" : world.dialogs.questions.back().text;
    }
};

// One existing file of any of these kinds is enough to refuse the name, and its four bytes must
// still be there afterwards.
TEST_F(SessionLife, NeverOverwritesAnEarlierSession) {
    for (const char* ending : {".gsf", ".xls", ".sbj", ".adr", ".pay", "_time.xls"}) {
        const fs::path path = folder.Write(std::string("second") + ending, "data");
        EXPECT_FALSE(OpenSecond(1));
        EXPECT_THAT(TakeMessages(), ElementsAre("File \"" + path.string() + "\" already exists"));
        EXPECT_EQ(fs::file_size(path), 4u);
        // Removed again, so that in the next round only the next ending can be the reason for the
        // refusal.
        fs::remove(path);
    }
}

TEST_F(SessionLife, ListensOnItsChannelOrSaysWhyNot) {
    // The fixture's own session already listens on channel 0.
    EXPECT_FALSE(OpenSecond(0));
    EXPECT_THAT(TakeMessages(), ElementsAre(testing::StartsWith("Error when initializing network.\n")));

    world.network.addresses = {};
    EXPECT_FALSE(OpenSecond(5));
    EXPECT_THAT(TakeMessages(), ElementsAre(testing::StartsWith("Could not get or write server's adress.")));

    world.network.addresses = {"127.0.0.1", "10.0.0.2", "10.0.1.2"};
    // The session is held in a variable because it must still be listening when the client
    // connects to port 7005, that is 7000 plus channel 5.
    const std::unique_ptr<Session> second = OpenSecond(5);
    EXPECT_TRUE(clientNetwork.Connect(kLoopbackAddress, 7005));
    // The loopback address is left out of the list, since it would be of no use on another
    // computer.
    EXPECT_EQ(folder.Read("server.pmq"), "10.0.0.2,10.0.1.2");
    // The length is given because the text contains zero bytes, at which a plain literal would end
    // after one character.
    EXPECT_EQ(folder.Read("second.gsf"), std::string("\x26\0\0\0", 4));
}

// A running game and a finished but unpaid one each lead to a question of their own. Writing the
// payment file settles only what was played before it: the next game makes the session ask again.
TEST_F(SessionLife, QuittingAsksUntilEverybodyIsPaid) {
    EXPECT_EQ(QuitQuestion(), "");
    BeginSession(1);
    EXPECT_EQ(QuitQuestion(),
              "There is a treatment or a questionnaire running.\n\nDo you nevertheless want to quit ?");
    EndGame();
    session->Files().WriteAddressAndPaymentFiles({});
    EXPECT_EQ(QuitQuestion(), "");

    StartGame(1);
    EndGame();
    EXPECT_EQ(QuitQuestion(), "The session is not finished with the writing of a paymentfile.\n\nDo you "
                              "nevertheless want to quit ?");
    // With a scripted yes the session quits although it is still unpaid.
    world.dialogs.answers = {true};
    EXPECT_TRUE(session->ConfirmQuit());
}

// The first session ends unpaid and leaves the file with the client order in place; the second is
// paid before it ends, and the file goes while the database file stays.
TEST_F(SessionLife, OnlyAPaidSessionRemovesTheClientOrder) {
    BeginSession(1);
    EndGame();
    // The new session needs another name, because the files of the first one are still in the
    // folder.
    Reopen("second");
    EXPECT_FALSE(subjects[0].IsConnected());
    EXPECT_TRUE(folder.Has("@lastclt.txt"));

    BeginSession(1);
    EndGame();
    session->Files().WriteAddressAndPaymentFiles({});
    session.reset();
    EXPECT_FALSE(folder.Has("@lastclt.txt"));
    EXPECT_TRUE(folder.Has("@db.txt"));
}

}  // namespace
}  // namespace murvel::test
