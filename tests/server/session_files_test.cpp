// The text files of a session, and the table windows' texts that they are written from.
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "tests/server/full_disk.h"
#include "tests/server/session_fixture.h"

namespace murvel::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::Not;

// Starts from a session of two subjects whose first treatment is running, as the rows in the files
// carry its number and the clients' names.
class DataFiles : public SessionFixture {
protected:
    DataFiles() { BeginSession(2); }

    SessionFiles& Files() { return session->Files(); }

    // With LF, and with "S" for the session's name and "" for its folder.
    std::string Read(const std::string& name) {
        // Any capital S in the name stands for the session, so a file with an S of its own cannot
        // be read this way. The folder is removed with its closing separator, which leaves just
        // the file's name.
        const std::string text = ToLf(folder.Read(ReplaceAll(name, "S", kSessionName)));
        return ReplaceAll(ReplaceAll(text, (folder / "").string(), ""), kSessionName, "S");
    }
};

TEST_F(DataFiles, TablesFileGetsOneBlockForEachWrite) {
    // A table without records and one that does not exist write nothing, not even an empty file.
    SetTable("contracts", "Price");
    Files().WriteTableFile("contracts");
    Files().WriteTableFile("none");
    EXPECT_FALSE(folder.Has("140307_0905.xls"));

    SetTable("t", "a b | 1 'x' | 2.5 'y'");
    // The records are written first, and then their cells turn into dashes while the columns stay.
    Files().WriteAndDashTable("t");
    EXPECT_EQ(session->Tables().GetText("t").GetCell(1, 1), "-");
    // Only b and c get values now. Column a is kept from before and shows a dash, so the second
    // block has three columns under a heading of its own.
    SetTable("t", "b c | 'z' 3");
    Files().WriteAndClearCells("t");
    EXPECT_EQ(session->Tables().GetText("t").ColumnCount(), 3);
    EXPECT_EQ(session->Tables().GetText("t").RowCount(), 0);
    EXPECT_EQ(folder.Read("140307_0905.xls"),
              ReplaceAll("#a\tb\t\r\n#1\t\"x\"\t\r\n#2.5\t\"y\"\t\r\n#a\tb\tc\t\r\n#-\t\"z\"\t3\t\r\n", "#",
                         "140307_0905\t1\tt\t"));

    Files().WriteAndClearTable("t");
    EXPECT_EQ(session->Tables().GetText("t").ColumnCount(), 0);
}

TEST_F(DataFiles, TimeFileNamesTheSenderAndLetsNobodyForgeRows) {
    // Tabs stay, as they part the client's own columns. CR and LF become a blank each, which puts
    // two blanks between State and forged and keeps the text in one row.
    subjects[1].Send(CGESMTimeLog("1\t2014\tState\r\nforged"));
    subjects[1].Send(CGESMTimeLog("a\nforged\rtoo"));
    Connect("spare").Send(CGESMTimeLog("x\tstarted"));
    Settle();
    EXPECT_EQ(
        Read("S_time.xls"),
        "TreatmentNumber\tSubject\tClientName\tPeriod\tYear\tMonth\tDay\tHour\tMin\tSec\tEvent\tParameters\n"
        "1\t2\tc2\t1\t2014\tState  forged\n1\t2\tc2\ta forged too\n1\t?\tspare\tx\tstarted\n");
}

TEST_F(DataFiles, AddressAndPaymentFilesAreWrittenAfresh) {
    Files().WriteAddressAndPaymentFiles({});
    // Money goes up to the next tenth, for losses too: 12.301 gives 12.40 and -3.25 gives -3.20.
    // The last row adds the rounded amounts, so it shows 9.20, where the raw sum of 9.051 would
    // give 9.10.
    SetTable("session", "MoneyEarned Bonus | 12.301 1.26 | -3.25 2");
    CSubjectInfo& address = Player(0).address.emplace();
    address.firstName = "Ann\tMary";
    address.lastName = "Lee\n";
    address.location = "Bern";
    address.moreExperiments = false;
    Files().WriteAddressAndPaymentFiles(
        std::vector<PaymentColumn>{{"Extra", "Bonus", 0.1}, {"Other", "None", 1}});

    // Subject 2 has sent no address and still counts as willing to come again: yes here, OK in the
    // payment file.
    EXPECT_EQ(Read("S.adr"),
              "\"@@\"\tSubject\tfirstName\tlastName\tadress\tzipCode\tlocation\ttelNumber\temailAddress\t"
              "moreExperiments\n"
              "S.adr\t1\tAnn Mary\tLee \t\t\tBern\t\t\tno\n"
              "S.adr\t2\t\t\t\t\t\t\t\tyes\n");
    EXPECT_EQ(Read("S.pay"), "Subject\tComputer\tInterested\tName\tProfit\tSignature\tExtra\tOther\n"
                             "1\tc1\tno\tLee , Ann Mary\t12.40\t\t1.3\t???\n"
                             "2\tc2\tOK\t, \t-3.20\t\t2.0\t???\n"
                             "Experiment \t\t\tS.pay\t9.20\t\t\t\n");
}

TEST(Payment, NoiseOfArithmeticIsNotMoney) {
    for (int tenths = -200; tenths <= 2000; ++tenths) {
        const std::string exact = FormatFixed(tenths / 10.0, 2);
        // Binary fractions miss the tenth slightly: 3 * 0.1 is a little over 0.3, and plain
        // rounding up would pay 0.40.
        ASSERT_EQ(FormatFixed(RoundUpPayment(tenths * 0.1), 2), exact);
        ASSERT_EQ(FormatFixed(RoundUpPayment(tenths / 10.0 + 1e-12), 2), exact);
        // This amount is truly above the tenth before and must go up, so the tolerance lies
        // between 1e-12 and 1e-6. For tenths = 0 it is -0.099999, which has to come out as 0.00
        // without a minus sign.
        ASSERT_EQ(FormatFixed(RoundUpPayment((tenths - 1) / 10.0 + 1e-6), 2), exact);
    }
}

TEST_F(DataFiles, FileThatCannotBeOpenedIsAskedForUntilOneOpens) {
    fs::create_directory(folder / "140307_0905.pay");
    // The first write ends when the chooser is cancelled. The second gets a path in a folder that
    // does not exist, asks again with a.pay as its proposal, and succeeds with b.pay: three
    // requests for two writes.
    world.fileChooser.answers = {{}, {folder / "none/a.pay"}, {folder / "b.pay"}};
    Files().WriteAddressAndPaymentFiles({});
    Files().WriteAddressAndPaymentFiles({});

    std::vector<fs::path> proposals;
    for (const FileRequest& request : world.fileChooser.requests) {
        proposals.push_back(request.proposal.filename());
        EXPECT_EQ(request.defaultExtension, "pay");
    }
    EXPECT_THAT(proposals, ElementsAre("140307_0905.pay", "140307_0905.pay", "a.pay"));
    EXPECT_THAT(Read("b.pay"), HasSubstr("Experiment \t\t\tb.pay\t"));
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(DataFiles, FailedWriteIsReportedAndRepeatedWithoutLosingAnything) {
    const std::string head = "\nSubject\t1\t2\nclient\tc1\tc2\n";
    const fs::path original = folder / "140307_0905.sbj";
    std::optional<FullDisk> disk;
    // The disk has room again while the warning is open, so the repeated write can succeed.
    world.dialogs.whileOpen = [&disk] { disk.reset(); };

    // There is room for three bytes more, not for the whole row. The same file is chosen again,
    // and the row must then be there once, without a broken start before it.
    disk.emplace(fs::file_size(original) + 3);
    world.fileChooser.WillChoose(original);
    Files().AppendToSubjectsFile("age\t20\t30\n");

    disk.emplace(fs::file_size(original) + 3);
    // Another file gets the heading under its own name and the row that failed, but not the
    // earlier age row. The old file must not keep a piece of the failed one.
    world.fileChooser.WillChoose(folder / "other.txt");
    Files().AppendToSubjectsFile("size\t1\t2\n");

    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("0905.sbj"), HasSubstr("0905.sbj")));
    EXPECT_EQ(Read("S.sbj"), "S.sbj" + head + "age\t20\t30\n");
    EXPECT_EQ(Read("other.txt"), "other.txt" + head + "size\t1\t2\n");
}

TEST_F(DataFiles, DatabaseFileHoldsWhatOutlivesAPeriodAndKeepsItsPredecessor) {
    CPGXGenParam& background = game->treatment.GetBackground();
    background.showUpFee = 7;
    SetTable("leftover", "x | 5");
    session->Tables().InitSessionTable(2, background);
    background.showUpFee = 9;
    // The session table exists by now, so this call leaves it alone and the fee stays 7.
    session->Tables().InitSessionTable(2, background);
    Files().WriteDatabaseFile(background);
    const std::string sessionBlock =
        "S\t1\tsession\tSubject\tFinalProfit\tShowUpFee\tShowUpFeeInvested\tMoneyAdded\tMoneyToPay\tMoneyEarn"
        "ed\t\n"
        "S\t1\tsession\t1\t0\t7\t0\t0\t0\t0\t\nS\t1\tsession\t2\t0\t7\t0\t0\t0\t0\t\n";
    const std::string kept = sessionBlock + "S\t1\tleftover\tx\t\nS\t1\tleftover\t5\t\n";

    // The period's own tables, subjects and OLDsubjects, stay out of the file, while summary goes
    // in.
    SetTable("subjects", "x | 1");
    SetTable("OLDsubjects", "x | 1");
    SetTable("summary", "Period | 1");
    Files().WriteTableFile("subjects");
    Files().WriteDatabaseFile(background);
    EXPECT_EQ(Read("@prevdb.txt"), "S.xls\n" + kept);
    EXPECT_EQ(Read("@db.txt"), "S.xls\nS\t1\tsummary\tPeriod\t\nS\t1\tsummary\t1\t\n" + kept);
}

// The previous database file too: a write that stops in the middle, as when the program is killed, leaves it
// whole.
TEST_F(DataFiles, WorkingFilesSurviveAFailedWriteAndWarnOnce) {
    SetTable("session", "x | 1");
    Files().WriteDatabaseFile(game->treatment.GetBackground());
    SetTable("session", "x | 2");
    Files().WriteDatabaseFile(game->treatment.GetBackground());
    const std::string previous = Read("@prevdb.txt");
    EXPECT_EQ(previous, "\nS\t1\tsession\tx\t\nS\t1\tsession\t1\t\n");
    const std::string before = Read("@db.txt") + Read("@lastclt.txt");
    {
        // Five bytes are too few for either file. Both attempts fail for both, yet one warning for
        // each file is enough.
        const FullDisk disk(5);
        for (int attempt = 0; attempt < 2; ++attempt) {
            Files().WriteDatabaseFile(game->treatment.GetBackground());
            session->Commands().SaveClientOrder();
        }
    }
    Settle();
    EXPECT_EQ(Read("@db.txt") + Read("@lastclt.txt"), before);
    EXPECT_EQ(Read("@prevdb.txt"), previous);
    EXPECT_THAT(folder.Names(), Not(Contains(HasSubstr(".tmp"))));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("@db.txt"), HasSubstr("@lastclt.txt")));
}

// Each step of a write may be the last: the new file is put in place before the copy of the old one, so that
// the copy is always an older version. A full disk stops the write at each step in turn.
TEST_F(DataFiles, PreviousDatabaseFileIsOlderWhereverAWriteStops) {
    const auto write = [this](const std::string& rows) {
        SetTable("session", "x | " + rows);
        Files().WriteDatabaseFile(game->treatment.GetBackground());
    };
    const auto size = [this] { return fs::file_size(folder / "@db.txt"); };
    write("1");
    write("2");
    const std::string first = Read("@prevdb.txt");
    const std::string second = Read("@db.txt");
    ASSERT_NE(first, second);

    {  // The new file does not fit: neither changes.
        // The limit is the size of the old file, and the new one has a record more.
        const FullDisk disk(size());
        write("3 | 3");
    }
    EXPECT_EQ(Read("@db.txt"), second);
    EXPECT_EQ(Read("@prevdb.txt"), first);
    Settle();
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("@db.txt")));

    write("3 | 3");
    const std::string third = Read("@db.txt");
    EXPECT_EQ(Read("@prevdb.txt"), second);
    {  // The new file fits, the copy of the old one does not: the copy before stays.
        // The old file of two records is one byte over this limit, while the new one with a single
        // record fits. So @db.txt moves on to 4 and the copy stays at 2: the version with 3 is
        // lost, but the copy is still the older one. This failure brings no message.
        const FullDisk disk(size() - 1);
        write("4");
    }
    EXPECT_EQ(Read("@db.txt"), "\nS\t1\tsession\tx\t\nS\t1\tsession\t4\t\n");
    EXPECT_EQ(Read("@prevdb.txt"), second);
    EXPECT_NE(third, second);
    EXPECT_THAT(folder.Names(), Not(Contains(HasSubstr(".tmp"))));
    Settle();
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(DataFiles, ResettingProfitsTouchesOneSubject) {
    SetTable("session", "MoneyAdded FinalProfit ShowUpFee | 1 2 3 | 1 2 3");
    // Neither subjects nor OLDsubjects has been set yet, and the reset has to work without them.
    session->Tables().ResetSubjectProfits(1);
    SetTable("subjects", "Profit TotalProfit | 4 5 | 4 5");
    SetTable("OLDsubjects", "Profit TotalProfit | 6 7 | 6 7");
    // Index 1 is the second record. Its ShowUpFee stays 3, and in OLDsubjects only TotalProfit is
    // cleared while Profit stays 6.
    session->Tables().ResetSubjectProfits(1);
    EXPECT_EQ(Describe(session->Database()), "session: MoneyAdded FinalProfit ShowUpFee | 1 2 3 | 0 0 3; "
                                             "subjects: Profit TotalProfit | 4 5 | 0 0; "
                                             "OLDsubjects: Profit TotalProfit | 6 7 | 6 0");
    EXPECT_THAT(session->Tables().GetTableNames(), ElementsAre("session", "subjects"));
}

TEST_F(DataFiles, WindowsHearOnceOfManyChangesAndOfTablesOnlyBetweenEvents) {
    struct Observer : SessionObserver, CallLog {
        void OnClientsChanged() override { Note("clients"); }
        void OnTableChanged(const std::string& table) override { Note(table); }
        void OnRunChanged() override { Note("run"); }
    } observer;
    session->Windows().AddObserver(observer);
    session->Events().Perform([&] {
        CMultiVarTable& database = session->Database();
        for (int offer = 0; offer < 3; ++offer) {
            database.SetScope("contracts", database.AddRecord("contracts"));
            database.SetValue("Price", CValueReal(offer));
            session->Tables().UpdateTablesFromDatabase();
            session->State().SetAllPlayersState(13 + offer);
        }
        // Settling inside the event lets the windows hear of the clients, once for three state
        // changes, while news of the table is held back until Perform is done.
        Settle();
        EXPECT_THAT(observer.TakeCalls(), ElementsAre("clients"));
    });
    EXPECT_THAT(observer.TakeCalls(), ElementsAre("contracts"));
    EXPECT_EQ(session->Tables().GetText("contracts").GetCellByName("Price", 2), "2");

    EndGame();
    EXPECT_THAT(observer.TakeCalls(), ElementsAre("run", "clients"));
    // The observer is a local of this test and the session outlives it.
    session->Windows().RemoveObserver(observer);
}

}  // namespace
}  // namespace murvel::test
