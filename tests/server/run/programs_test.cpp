// On which records, and how often, the programs of stages and responses run.
#include <fmt/format.h>

#include "calc/language/parse.h"
#include "foundation/io/paths.h"
#include "tests/server/run/run_test.h"

namespace murvel::test {
namespace {

// Fixture that makes program runs countable: each visit adds 1 to N of the record visited.
class Programs : public RunTest {
protected:
    // Three subjects, and tables whose records count in N how often a program has visited them.
    void PlayWithTables(std::string_view stages) {
        // The owners 2, 3 and 4 are shifted against the subjects 1 to 3. Record 0 thus belongs to
        // subject 2, and the last record to nobody, which tells a choice by owner from one by
        // record number.
        Play(3,
             "table first{ execute = WITHFIRST; } table each{ execute = WITHEACH; }"
             "table last{ execute = WITHLAST; } table owned{ execute = WITHFIRST; }" +
                 Program("globals", "N = 0; first.new { N = 0; } each.new { N = 0; } last.new { N = 0; }"
                                    "owned.new { N = 0; Owner = 2; } owned.new { N = 0; Owner = 3; }"
                                    "owned.new { N = 0; Owner = 4; }") +
                 Program("subjects", "N = 0;") + Program("session", "N = 0;") + Program("summary", "N = 0;"),
             stages);
    }

    // The owned table is left out, as the tests give it programs of their own.
    static std::string CountVisits() {
        std::string programs;
        for (const char* table : {"globals", "subjects", "session", "summary", "first", "each", "last"}) {
            programs += Program(table, "N = N + 1;");
        }
        return programs;
    }

    // Covers the tables that start with a single record. Those with one record for each subject
    // are checked as whole columns.
    std::vector<double> Visits() {
        std::vector<double> counts;
        for (const char* table : {"globals", "summary", "first", "each", "last"}) {
            counts.push_back(Number(table, "N"));
        }
        return counts;
    }

    std::string Quoted(std::string_view file) const {
        return fmt::format("\"{}\"", PathToText(folder / file));
    }
};

// The subjects enter stage B one at a time. For globals a program runs with the first entrant, for
// summary with the last, and for the other tables as their execute setting says.
TEST_F(Programs, ForLoneEntrantsRunWithTheFirstWithEachOrWithTheLast) {
    PlayWithTables(Stage("A") +
                   Stage("B", kAtOnce + CountVisits() +
                                  Program("owned", "N = N + :Subject;", "ownervariable = Owner;")));
    Press(1);
    // The second subject is the first to enter, so the tables that wait for the last entrant are
    // still at 0.
    EXPECT_THAT(Visits(), ElementsAre(1, 0, 1, 1, 0));
    EXPECT_THAT(Column("subjects", "N"), ElementsAre(0, 1, 0));
    EXPECT_THAT(Column("session", "N"), ElementsAre(0, 1, 0));
    // Subject 2 owns record 0, which gets 0 + 2. The table's own setting, to run with the first,
    // does not hold back the owner's program of subject 3 later.
    EXPECT_THAT(Column("owned", "N"), ElementsAre(2, 0, 0));
    Press(0);
    Press(2);
    // Three entrants give three visits to the table that runs with each, and one to the others.
    EXPECT_THAT(Visits(), ElementsAre(1, 1, 1, 3, 1));
    EXPECT_THAT(Column("owned", "N"), ElementsAre(2, 3, 0));
}

TEST_F(Programs, ForAJointEntryRunOnceOnEveryRecord) {
    PlayWithTables(
        Stage("A", CountVisits() + Program("owned", "N = 7;", "ownervariable = Owner;") +
                       Program("owned", "N = :Subject;", "ownervariable = Owner; condition = Owner < 4;") +
                       Program("each", "each.new { N = 9; }")));
    EXPECT_THAT(Visits(), Each(1));
    EXPECT_THAT(Column("session", "N"), Each(1));
    // The first program reaches the record of owner 4 too, although there is no such subject. The
    // second leaves that record out by its condition, so its 7 stays.
    EXPECT_THAT(Column("owned", "N"), ElementsAre(2, 3, 7));
    // The record that a program adds while it runs is not visited in the same run, otherwise more
    // records with 9 would follow.
    EXPECT_THAT(Column("each", "N"), ElementsAre(1, 9));
}

TEST_F(Programs, OfAButtonRunOnTheOwnRecordUnlessTheyHaveACondition) {
    PlayWithTables(
        Stage("A", "",
              Box(Button("OK", CountVisits() +
                                   Program("subjects", "N = N + 10;", "condition = Subject > :Subject;") +
                                   Program("owned", "N = :Subject;", "condition = Owner > 2;")))));
    Press(1);
    EXPECT_THAT(Visits(), Each(1));
    // The pressing subject is the second. Its own record gets the 1, while the program with a
    // condition runs on the records that meet it, here that of subject 3.
    EXPECT_THAT(Column("subjects", "N"), ElementsAre(0, 1, 10));
    EXPECT_THAT(Column("session", "N"), ElementsAre(0, 1, 0));
    // Owners 3 and 4 meet the condition, and :Subject is the one who pressed, so both records get
    // 2.
    EXPECT_THAT(Column("owned", "N"), ElementsAre(0, 2, 2));
}

// A contract's record number is used for other tables as well: where the table has such a record
// the program runs on it, and where it has none the program is skipped. A condition makes the
// program go through the whole table instead.
TEST_F(Programs, OfAContractTakeItsRecordNumberToAnyTableThatHasIt) {
    const std::string programs = Program("contracts", "Runs = 1;") + Program("first", "\\N = \\N + 1;") +
                                 Program("owned", "N = N + 1;") +
                                 Program("contracts", "Runs = Runs + 10;", "condition = Price > 0;");
    PlayWithTables(Stage(
        "A", "",
        "makecontractbox \"Offers\"{ table = contracts;" + Input("Price") + Button("Offer", programs) + "}"));
    Offer(0, "Offers", "Offer", Record({{"Price", CValueReal(1)}}));
    Offer(1, "Offers", "Offer", Record({{"Price", CValueReal(0)}}));
    // Contract 0 gets 1, then 10 from its own offer and 10 more from the second, since the
    // condition looks at both contracts. Contract 1 has a price of 0 and keeps its 1.
    EXPECT_THAT(Column("contracts", "Runs"), ElementsAre(21, 1));
    EXPECT_THAT(Column("owned", "N"), ElementsAre(1, 1, 0));
    // The program of the table "first" adds to the globals. That table has a record 0 but no
    // record 1, so the second offer adds nothing.
    EXPECT_EQ(Number("globals", "N"), 1);
    // Outside an auction a contract ends the stage.
    EXPECT_THAT(States(), ElementsAre(After(0), After(0), In(0)));
}

// The profit is set by a globals program through subjects.do, not by a program of the subjects
// table, and the total must still follow: 100 + 2.
TEST_F(Programs, TotalProfitFollowsWhicheverProgramSetsTheProfit) {
    Play(2, "startendowment = 100;",
         Stage("A") + Stage("B", kAtOnce + Program("globals", "subjects.do { Profit = Subject; }"),
                            Box(Display("TotalProfit") + Button("OK"))));
    Press(1);
    EXPECT_EQ(subjects[1].Own("TotalProfit"), 102);
}

// The session's programs, and what the contexts of its treatment compute, read the clock and draw from the
// generator of the session.
TEST_F(Programs, ReadTheClockAndDrawFromTheGeneratorOfTheSession) {
    // The clock is moved before the start, so a program that read the loop's first time would be
    // 30 seconds off.
    AdvanceSeconds(30);
    Play(1, Program("globals", "Start = gettime();"), Stage("A"));
    EXPECT_EQ(Number("globals", "Start"), FakeLoop::kStart / 1000 + 30);
    for (CMultiVarTable* context : {&session->Database(), treatment->GetBackground().m_fullContext.get()}) {
        // Seeding again for each context makes its draw the first one after the seed, which a
        // fresh generator with the same seed reproduces.
        app.SeedRandom(7);
        EXPECT_EQ(ParseExpression("random()")->EvaluateReal(*context), RandomGenerator(7).Uniform());
    }
}

// The same two programs are attached to a joint stage, its button and a stage entered alone. The
// one for the server carries the period in its command line, the one for clients the subject.
TEST_F(Programs, ExternalOnesStartHereOnceOrOnEachClient) {
    const std::string external =
        R"(externalprogram{ runonclient = FALSE; commandline = "<>log <Period|1>"; }
           externalprogram{ condition = Subject == 2; runonclient = TRUE; commandline = "<>show <Subject|1>"; })";
    Load(2, "", Stage("Joint", external, Box(Button("OK", external))) + Stage("Alone", kAtOnce + external));
    StartTreatment();
    PressAll();

    // With the joint entry, with both presses, and with the first lone entrant.
    EXPECT_THAT(world.processes.started,
                testing::AllOf(testing::SizeIs(4), Each(RecordingProcessStarter::Started{{"log", "1"}, {}})));
    EXPECT_THAT(subjects[0].inbox.All<CGEMS_PGX_StartExtProgram>(), IsEmpty());
    Lines starts;
    for (const auto* start : subjects[1].inbox.All<CGEMS_PGX_StartExtProgram>()) {
        starts.push_back(fmt::format("{} in {}", start->commandLine, start->state));
    }
    // The condition holds for subject 2 alone: at the joint entry, at its own press, and at its
    // entry to the second stage. Each start names the state it belongs to.
    EXPECT_THAT(starts, ElementsAre("show 2 in 12", "show 2 in 12", "show 2 in 14"));
}

TEST_F(Programs, LoadersReplaceAndAppendAndDumpersWrite) {
    folder.Write("items1.txt", "items\tPrice\nitems\t5\nitems\t6\n");
    folder.Write("more.txt", "items\tPrice\nitems\t7\n");
    // The period is part of the file name, so the first period finds items1.txt, and the second
    // looks for a file that does not exist.
    const std::string replacing = "\"<>" + PathToText(folder / "items<Period|1>.txt") + "\"";
    Play(1, "numactualperiods = 2; table items{ }" + Program("globals", "items.new { Price = 1; }"),
         Stage("A", fmt::format(
                        "tableloader{{ inputreplacefilename = {}; inputappendfilename = {}; }}"
                        "tabledumper{{ outputfilename = {}; tabledescriptions = \" items;; none;summary\"; }}"
                        "tabledumper{{ condition = Period == 2; outputfilename = {}; }}",
                        replacing, Quoted("more.txt"), Quoted("dump.txt"), Quoted("nowhere/dump.txt"))));
    // The loaders have replaced the record with 1 by 5 and 6 and then appended 7, before the
    // dumper wrote. In its list of tables, blanks, empty entries and the unknown name "none" are
    // passed over.
    EXPECT_EQ(folder.Read("dump.txt"),
              "items\tPrice\r\nitems\t5\r\nitems\t6\r\nitems\t7\r\nsummary\tPeriod\r\nsummary\t1\r\n");

    Press(0);
    // Both failures belong to the second period: its replacement file is missing, and the second
    // dumper, which runs in that period alone, names a folder that does not exist.
    EXPECT_THAT(TakeMessages(), ElementsAre("Could not open replacement file.",
                                            "Could not create/open file for table dump."));
    // A replacement that fails leaves the table's record in place, and the file to append is still
    // loaded.
    EXPECT_THAT(Column("items", "Price"), ElementsAre(1, 7));
}

// The delay of the repeated program is the subject's number, so subject 1 ticks each second and
// subject 2 every other second. A delay of -1 ends the repetition after three ticks.
TEST_F(Programs, DelayedOnesRunInTheirScopesAndEndWithThePeriod) {
    Play(2, "numactualperiods = 2;" + Program("subjects", "Ticks = 0; LeaveStage = 0;"),
         Stage("A",
               Program("subjects",
                       "if (Period == 1) { later (if(Ticks < 3, Subject, -1)) repeat { Ticks = Ticks + 1; }"
                       "later (20) do { LeaveStage = 1; } later (25) do { Ticks = 99; } }"),
               Box(Display("Ticks") + Button("OK"))));
    AdvanceSeconds(2);
    EXPECT_EQ(subjects[0].Own("Ticks"), 2);
    EXPECT_EQ(subjects[1].Own("Ticks"), 1);
    // LeaveStage at 20 seconds ends the period. The program due at 25 seconds must then not run,
    // or a 99 would show up in one of the two periods.
    AdvanceSeconds(60);
    EXPECT_THAT(Blocks("subjects").at(0).Column("Ticks"), ElementsAre("3", "3"));
    EXPECT_THAT(Column("subjects", "Ticks"), ElementsAre(0, 0));
}

}  // namespace
}  // namespace murvel::test
