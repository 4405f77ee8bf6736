// Going on from the files of an earlier session.
#include "calc/tables/var_array_info.h"
#include "foundation/app/random.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/text.h"
#include "server/recovery/saved_session.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/server/session_fixture.h"

namespace murvel::test {
namespace {

// A block of an earlier session's file: "a b | 1 2" has a header and one row.
std::string Block(int treatment, std::string_view table, std::string_view lines) {
    std::string block;
    for (const std::string_view line : Split(lines, '|')) {
        block += fmt::format("old\t{}\t{}\t{}\t\r\n", treatment, table, ReplaceAll(Trim(line), " ", "\t"));
    }
    return block;
}

std::string Period(int treatment, int total) {
    return Block(treatment, "globals", "Period | 1") +
           Block(treatment, "subjects", fmt::format("TotalProfit | {} | {}", total, total + 1));
}

std::string Money(int treatment, int profit) {
    return Block(treatment, "session", fmt::format("FinalProfit | {} | {}", profit, profit + 1));
}

class Reload : public SessionFixture {
protected:
    void Save(const std::string& database, const std::string& tables) {
        folder.Write("@db.txt", folder.Write("old.xls", tables).string() + "\r\n" + database);
    }

    std::vector<std::string> TryReload() {
        session->Commands().ReloadDatabase();
        Settle();
        return TakeMessages();
    }

    // The tables after the reload.
    std::string Reloaded(const std::string& database, const std::string& tables) {
        Save(database, tables);
        Connect(2);
        EXPECT_THAT(TryReload(), IsEmpty());
        return Describe(session->Database());
    }
};

TEST_F(Reload, InterruptedTreatmentKeepsItsLastSubjectsAndRebuildsTheHistories) {
    const std::string tables = Period(1, 50) + Money(1, 5) + Period(2, 10) + Period(2, 20);
    EXPECT_EQ(Reloaded(Block(2, "summary", "Period | 1 | 2") + Money(2, 5), tables),
              "summary: Period | 1 | 2; session: FinalProfit | 5 | 6; globals: Period | 1; "
              "subjects: TotalProfit | 20 | 21");
    EXPECT_THAT(States(), ElementsAre(1, 1));
    EXPECT_EQ(session->Tables().GetText("subjects").GetCell(0, 1), "21");
    EXPECT_THAT(subjects[1].inbox.Names(),
                ElementsAre("CGEMSSessionInfo", "CGEMSIDInfo", "CGEXXChangeState", "CGEMSSelectGame",
                            "CGEMS_PGX_PeriodParameters", "CGEMS_PGX_DBReplace", "CGEMS_PGX_PeriodParameters",
                            "CGEMS_PGX_DBReplace"));
    EXPECT_EQ(subjects[1].Own("TotalProfit"), 21);

    // The next treatment has its own rows and columns, in the earlier file, and the money stays.
    StartGame(2);
    session->Tables().InitSessionTable(2, game->treatment.GetBackground());
    EXPECT_EQ(Number("session", "FinalProfit"), 5);
    EXPECT_EQ(Number("subjects", "TotalProfit"), 20);
    SetTable("globals", "x | 7");
    session->Files().WriteTableFile("globals");
    session->Files().WriteTableFile("summary");
    EXPECT_EQ(folder.Read("old.xls"), tables + ReplaceAll(Block(3, "globals", "x | 7"), "old", kSessionName));
}

TEST_F(Reload, TreatmentThatLeavesOutItsFirstPeriodsKeepsTheSummary) {
    Reloaded(Block(1, "summary", "Period | 1") + Money(1, 0), Period(1, 10));
    game = std::make_shared<NotingGame>(*session, 2);
    game->treatment.GetBackground().numPracticePeriods = -1;
    Start(game);
    EXPECT_EQ(DescribeTable(session->Database(), "summary"), "Period | 1");
}

TEST_F(Reload, FinishedTreatmentLeavesNothingThatWouldCountAgain) {
    const std::string tables = Period(1, 10) + Block(1, "summary", "Period | 1") + Money(1, 10);
    EXPECT_EQ(Reloaded("old\t1\tsummary\t\r\n" + Money(1, 10), tables), "session: FinalProfit | 10 | 11");
    EXPECT_TRUE(session->Tables().GetText("subjects").IsEmpty());
    EXPECT_EQ(subjects[0].view.period, 0);
    EXPECT_THAT(StartQuestionnaire()->TakeCalls(), ElementsAre("Start"));
}

TEST_F(Reload, CrashJustAfterTheEndWasWrittenCountsTheProfitOnce) {
    EXPECT_EQ(Reloaded(Money(1, 0), Period(1, 10) + Money(1, 10)), "session: FinalProfit | 10 | 11");
}

TEST_F(Reload, SecondCrashStillFindsTheProfitOfTheFirstTreatment) {
    EXPECT_EQ(Reloaded(Money(2, 0), Period(1, 10)),
              "session: FinalProfit | 0 | 1; subjects: TotalProfit | 10 | 11");
}

// The database file of the period's start names no tables file, since none has been written yet.
TEST_F(Reload, KillBetweenTheFirstPeriodsTablesAndTheDatabaseFileKeepsThatPeriod) {
    BeginSession(2);
    SetTable("session", "FinalProfit | 0 | 1");
    session->Files().WriteDatabaseFile(game->treatment.GetBackground());
    SetTable("globals", "Period | 1");
    SetTable("subjects", "TotalProfit | 10 | 11");
    session->Files().WriteTableFile("globals");
    session->Files().WriteTableFile("subjects");

    subjects.clear();
    Reopen("later");
    Connect(2);
    EXPECT_THAT(TryReload(), IsEmpty());
    EXPECT_EQ(DescribeTable(session->Database(), "subjects"), "TotalProfit | 10 | 11");
    EXPECT_EQ(subjects[0].view.period, 0);
}

TEST_F(Reload, BlockThatTheCrashCutShortIsPassedOver) {
    const std::string whole = Period(1, 10) + Period(1, 20);
    const std::string cut = whole.substr(0, whole.size() - std::string_view("1\t\r\n").size());
    EXPECT_THAT(Reloaded(Money(1, 0), cut), HasSubstr("subjects: TotalProfit | 10 | 11"));
    EXPECT_EQ(folder.Read("old.xls"), cut + "\r\n");

    // The cut row has its line end now, and is no better for it after a second crash.
    subjects.clear();
    Reopen("later");
    Save(Money(2, 0), cut + "\r\n");
    Connect(2);
    EXPECT_THAT(TryReload(), IsEmpty());
    EXPECT_EQ(DescribeTable(session->Database(), "subjects"), "TotalProfit | 10 | 11");
}

// A header may name an element whose index the reader evaluates; such an index reads the session's clock and
// draws from the session's generator, first in the database file and then in the tables file.
TEST_F(Reload, AnIndexInAHeaderReadsTheSessionsClockAndGenerator) {
    Save(Block(1, "session", "FinalProfit r[random()] t[gettime()] | 1 2 3 | 4 5 6"),
         Block(1, "x", "s[random()] | 7"));
    Connect(2);
    RandomGenerator twin = app.Random();
    const double now = static_cast<double>(world.loop.Now()) / kMillisecondsPerSecond;
    EXPECT_THAT(TryReload(), IsEmpty());
    const CVarTable& money = *session->Database().FindTable("session");
    EXPECT_EQ(money.GetCell(ElementName("r", twin.Uniform()), 1), CValueReal(5));
    EXPECT_EQ(money.GetCell(ElementName("t", now), 1), CValueReal(6));
    EXPECT_EQ(session->Database().FindTable("x")->GetCell(ElementName("s", twin.Uniform()), 0),
              CValueReal(7));
}

// Each table of the file is kept as it was read: a file of many tiny tables asks the heap for little more
// than loading its blocks into one context does, and for no copy of each table.
TEST_F(Reload, ReadingTheFileKeepsEachTableAsItWasRead) {
    constexpr int kTables = 2'000;
    std::string database = Money(1, 0);
    for (int table = 0; table < kTables; ++table) {
        database += Block(1, fmt::format("t{}", table), fmt::format("x | {}", table));
    }
    std::size_t loading = 0;
    {
        MemorySource source(database);
        LineReader file(source);
        CMultiVarTable context;
        const AllocationMeter meter;
        while (context.LoadTable(file, {.leadingColumns = true})) {
        }
        loading = meter.Bytes();
    }
    const std::filesystem::path path = folder.Write("@db.txt", "\r\n" + database);
    const AllocationMeter meter;
    const std::optional<SavedSession> saved = ReadSavedSession(path, {world.loop, app.Random()});
    ASSERT_TRUE(saved);
    // A copy of each table took some 570 bytes a table on top.
    EXPECT_LT(meter.Bytes(), loading + std::size_t{kTables} * 250);
    EXPECT_EQ(saved->tables.GetTableCount(), kTables + 1);
    EXPECT_EQ(DescribeTable(saved->tables, "t1999"), "x | 1999");
}

// The session takes the tables that were read as they are: it keeps no copy of each beside them, only their
// text for the table windows.
TEST_F(Reload, TheSessionTakesTheTablesThatWereRead) {
    constexpr int kTables = 2'000;
    std::string database = Money(1, 0);
    for (int table = 0; table < kTables; ++table) {
        database += Block(1, fmt::format("t{}", table), fmt::format("x | {}", table));
    }
    std::optional<SavedSession> saved =
        ReadSavedSession(folder.Write("@db.txt", "\r\n" + database), {world.loop, app.Random()});
    ASSERT_TRUE(saved);
    const AllocationMeter meter;
    session->Tables().AdoptReloaded(std::move(saved->tables));
    // Each table's place in the database, and its text: the text's entry and its column's, the column, its
    // page of cells and the list of records copied into it, while the lists grow by doubling. A copy of each
    // table took three blocks more, for its columns, its names and its cells.
    EXPECT_LT(meter.Blocks(), std::size_t{kTables} * 7);
    EXPECT_EQ(DescribeTable(session->Database(), "t1999"), "x | 1999");
}

TEST_F(Reload, RefusalsChangeNothing) {
    EXPECT_THAT(TryReload(), ElementsAre("Could not open @db file."));
    Save(Block(1, "summary", "Period | 1"), "");
    EXPECT_THAT(TryReload(), ElementsAre("Could not open @db file."));
    folder.Write("@db.txt", "gone.xls\r\n" + Money(1, 0));
    EXPECT_THAT(TryReload(), ElementsAre("Could not find or open xls file \"gone.xls\"."));

    folder.Write("@db.txt", "\r\n" + Money(1, 0));
    const std::string previous = "The previous session was started with 2 subjects.\n";
    Connect(1);
    EXPECT_THAT(TryReload(), ElementsAre(previous + "There are not yet enough clients connected."));
    Connect(2);
    EXPECT_THAT(TryReload(), ElementsAre(previous + "There are too many clients connected."));

    subjects[2].Disconnect();
    Settle();
    world.dialogs.answers = {true};
    StartGame(3);
    EXPECT_THAT(
        TryReload(),
        ElementsAre("Cannot start treatment.\nAll treatments must have the same number of subjects."));
    EXPECT_THAT(subjects[0].inbox.Names(), ElementsAre("CGEMSSessionInfo"));
    EXPECT_EQ(session->Database().GetTableCount(), 0);

    Connect(1);
    EXPECT_THAT(TryReload(),
                ElementsAre("You cannot reload a database when the session has already been started."));
}

}  // namespace
}  // namespace murvel::test
