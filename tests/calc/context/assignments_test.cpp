/*
 * Pins down how CMultiVarTable stores assignments and which records it notes as changed, both
 * directly and in a trial, where writes are held back until a commit. Each test starts from the
 * fixture's small context, acts on it, and compares the tables and the collected changes as text.
 * In that text "+3" is an added record and "~3" a changed one. Later tests cover copying a context
 * and declaring names from another one.
 */
#include <limits>

#include <gmock/gmock.h>

#include "calc/context/guards.h"
#include "calc/context/later_scheduler.h"
#include "tests/calc/support/table_notation.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

class AssignmentsTest : public AppTest {
protected:
    // The second text lists the open scopes from the outside in, with t at record 1, so a plain
    // "a" starts as 20.
    CMultiVarTable context = MakeContext("globals: g x[1] x[2] | 1 0 0; t: a | 10 | 20 | 30", "globals t:1");
};

TEST_F(AssignmentsTest, OnlyRealChangesAreCollected) {
    // Record 1 already holds 20, so nothing is noted.
    context.SetValue("a", CValueReal(20));
    EXPECT_EQ(DescribeChanges(context), "");

    // Record 2 is raised twice, from 30 to 32, but is noted once.
    for (const int record : {2, 0, 2}) {
        const CScopeCloser scope(context, "t", record);
        context.SetValue("a", CValueReal(context.GetNumber("a") + 1));
    }
    context.SetValue("g", CValueReal(2), kOutermostScope);
    // This scope stays open, so the assignment after ClearChanges reaches record 3 again, which
    // then counts as changed and no longer as added.
    context.PushScope("t", context.AddRecord("t"));
    context.SetValue("a", CValueReal(40));
    EXPECT_EQ(Describe(context), "globals: g x[1] x[2] | 2 0 0; t: a | 11 | 20 | 32 | 40");
    EXPECT_EQ(DescribeChanges(context), "t +3 ~0 ~2; globals ~0");

    context.ClearChanges();
    context.SetValue("a", CValueReal(41));
    EXPECT_EQ(DescribeChanges(context), "t ~3");
}

TEST_F(AssignmentsTest, ARecordOfAReplacedTableCountsAsAdded) {
    // No scope has "b", so t gains it as a new variable, which marks all three records. After the
    // replacement record 0 moves to the added ones, while the notes on 1 and 2 remain.
    context.SetValue("b", CValueReal(1));
    context.RetireTable("t");
    context.AddRecord("t");
    EXPECT_EQ(DescribeChanges(context), "t +0 ~1 ~2");
}

TEST_F(AssignmentsTest, AVariableShadowsWhereAnElementSearchesOutward) {
    // Without a level, g becomes a new variable of t and the global g stays 1. The element x[2] is
    // found in globals instead, and is noted although it already holds 0.
    context.SetValue("g", CValueReal(0));
    EXPECT_TRUE(context.SetArrayElement("x", 2, CValueReal(0)));
    EXPECT_EQ(DescribeChanges(context), "t ~0 ~1 ~2; globals ~0");

    // An index beyond the array lands on its last element, so x[2] becomes 5. An unknown array is
    // refused, and so is x itself once the outward search is off.
    EXPECT_TRUE(context.SetArrayElement("x", 9, CValueReal(5)));
    EXPECT_FALSE(context.SetArrayElement("y", 1, CValueReal(6)));
    context.SetAutoScope(false);
    EXPECT_FALSE(context.SetArrayElement("x", 1, CValueReal(7)));
    EXPECT_EQ(Describe(context), "globals: g x[1] x[2] | 1 0 5; t: a g | 10 0 | 20 0 | 30 0");
}

TEST_F(AssignmentsTest, TablesGrowOnRequestButNotInCheckMode) {
    // Record 2 exists already, so nothing is added and the answer is false; the huge number is
    // refused.
    EXPECT_FALSE(context.AddRecordsUpTo("t", 2));
    EXPECT_FALSE(context.AddRecordsUpTo("t", 2'000'000'000));
    EXPECT_TRUE(context.AddRecordsUpTo("t", 4));

    const CCheckModeLock lock(context);
    // In check mode an existing table does not grow, and a missing one gets record 0 alone, even
    // where records up to 9 are asked for.
    EXPECT_EQ(context.AddRecord("t"), 0);
    EXPECT_FALSE(context.AddRecordsUpTo("t", 9));
    EXPECT_EQ(context.AddRecord("u"), 0);
    EXPECT_TRUE(context.AddRecordsUpTo("v", 9));
    EXPECT_EQ(DescribeChanges(context), "t +3 +4; u +0; v +0");
}

// A record count is an int, so the highest record number can never be reached.
TEST_F(AssignmentsTest, ATableGrowsToTheLastRecordThatItsCountReachesAndNoFurther) {
    constexpr int kHighest = std::numeric_limits<int>::max();
    // The count starts at kHighest - 3, so three more records bring it to kHighest, with kHighest
    // - 1 as the last record. One more would overflow the count.
    context.CreateTable("w").SetRecordCount(kHighest - 3);
    EXPECT_TRUE(context.AddRecordsUpTo("w", kHighest - 1, kHighest));
    EXPECT_FALSE(context.AddRecordsUpTo("w", kHighest, kHighest));
    EXPECT_EQ(context.FindTable("w")->GetRecordCount(), kHighest);
}

TEST_F(AssignmentsTest, ModificationsThatFitNowhereAreSkipped) {
    // Only the last entry fits: the others name a missing table, a record outside 0 to 2, or no
    // value. Their variables are not created either. The integer 30 leaves the cell a real 30, yet
    // record 2 is noted.
    context.ApplyModifications({{"missing", "a", 0, CValueReal(1)},
                                {"t", "b", 3, CValueReal(1)},
                                {"t", "c", -1, CValueReal(1)},
                                {"t", "d", 0, std::nullopt},
                                {"t", "e", 0, CValue()},
                                {"t", "a", 2, CValueInt(30)}});
    EXPECT_EQ(DescribeTable(context, "t"), "a | 10 | 20 | 30");
    EXPECT_EQ(DescribeChanges(context), "t ~2");

    // A new variable gives every record a cell, so all three are noted.
    context.ApplyModifications({{"t", "s", 1, CValueString("new")}});
    EXPECT_EQ(DescribeTable(context, "t"), "a s | 10 '' | 20 'new' | 30 ''");
    EXPECT_EQ(DescribeChanges(context), "t ~0 ~1 ~2");
}

TEST_F(AssignmentsTest, AModificationFindsItsElementDespiteRounding) {
    // Steps of 0.1 from 0 reach 0.7999999999999999 rather than 0.8, and the modification must find
    // that element instead of creating "y[0.8]". As 0.85 is near no element, it becomes a variable
    // of its own.
    context.DefineArray("y", {0, 1, 0.1}, CValueReal());
    context.ApplyModifications({{"t", "y[0.8]", 1, CValueReal(7)}, {"t", "y[0.85]", 1, CValueReal(8)}});
    EXPECT_EQ(context.GetNumber("y[0.7999999999999999]"), 7);
    EXPECT_FALSE(context.FindCell("y[0.8]"));
    EXPECT_EQ(context.GetNumber("y[0.85]"), 8);
}

TEST_F(AssignmentsTest, CopiesARecordIntoTheScope) {
    for (const bool onTrial : {false, true}) {
        CMultiVarTable copy = context;
        if (onTrial) {
            copy.BeginTrial();
        }
        copy.CopyRecordIntoScope(MakeTable("b a | 'x' 7 | 'y' 8"), 1);
        EXPECT_EQ(copy.GetNumber("a"), 8);
        // In a trial nothing is noted before the commit; afterwards both ways must agree.
        EXPECT_EQ(copy.GetChangeCollector().IsEmpty(), onTrial);
        copy.CommitTrial();
        EXPECT_EQ(DescribeTable(copy, "t"), "a b | 10 '' | 8 'y' | 30 ''");
        EXPECT_EQ(DescribeChanges(copy), "t ~1");
    }
}

TEST_F(AssignmentsTest, ATrialIsSeenByReadsAndDroppedUnlessCommitted) {
    {
        const QIVDBTrialer trial(context);
        context.SetValue("a", CValueReal(1));
        context.SetValue("a", CValueReal(2));
        context.SetValue("b", CValueReal(3));
        context.SetArrayElement("x", 2, CValueReal(4));
        EXPECT_EQ(context.GetNumber("a"), 2);
        EXPECT_EQ(context.FindArrayElementCell("x", 2), CValueReal(4));
        EXPECT_EQ(context.FindArrayElementCell("x", 1), CValueReal(0));
        const CScopeCloser otherRecord(context, "t", 0);
        EXPECT_EQ(context.GetNumber("a"), 10);
    }
    EXPECT_FALSE(context.IsTrialMode());
    // An empty trial is committed to show that nothing of the dropped one is left over. The
    // variable b does remain, with 0 in each record, and is not noted as a change.
    context.BeginTrial();
    context.CommitTrial();
    EXPECT_EQ(Describe(context), "globals: g x[1] x[2] | 1 0 0; t: a b | 10 0 | 20 0 | 30 0");
    EXPECT_EQ(DescribeChanges(context), "");
}

TEST_F(AssignmentsTest, ACommitStoresInOrderAndAppendsTheNextNewRecord) {
    QIVDBTrialer trial(context);
    // Record 1 goes to 1 and back to 20, and is noted because both writes are stored in turn.
    context.SetValue("a", CValueReal(1));
    context.SetValue("a", CValueReal(20));
    // Entries are judged in order. With three records, 4 is too far and is skipped; 3 is the next
    // new one and is appended, after which 4 fits. Record 6 is again too far.
    context.ApplyModifications({{"t", "far", 4, CValueReal(9)},
                                {"t", "a", 3, CValueReal(40)},
                                {"t", "b", 3, CValueReal(41)},
                                {"t", "a", 4, CValueReal(50)},
                                {"t", "far", 6, CValueReal(9)},
                                {"t", "a", 0, CValueString("refused")}});
    EXPECT_EQ(DescribeChanges(context), "");
    trial.Commit();
    EXPECT_EQ(DescribeTable(context, "t"), "a b | 10 0 | 20 0 | 30 0 | 40 41 | 50 0");
    EXPECT_EQ(DescribeChanges(context), "t +3 +4 ~0 ~1");
    EXPECT_THAT(TakeMessages(),
                ElementsAre("Please inform the Experimenter: ERROR in CVarTable::Type mismatch"));
}

TEST_F(AssignmentsTest, ATrialOutlivesRemovedTablesAndClosedIterators) {
    QIVDBTrialer trial(context);
    context.SetValue("a", CValueReal(1));
    // Level 1 is globals here, one scope out from t. Its value is the only one stored, since t and
    // the iterator's table are gone by the commit.
    context.SetValue("g", CValueReal(2), 1);
    context.OpenIteratorScope("i");
    while (context.NextRecord()) {
        context.SetValue("local", CValueReal(3));
        EXPECT_EQ(context.GetNumber("local"), 3);
    }
    context.RemoveTable("t");
    trial.Commit();
    EXPECT_EQ(Describe(context), "globals: g x[1] x[2] | 2 0 0");
    EXPECT_EQ(DescribeChanges(context), "globals ~0");
}

TEST_F(AssignmentsTest, ACopyTakesTheTrialButNeitherChangesNorScheduler) {
    struct : LaterScheduler {
        std::int64_t Now() const override { return 0; }
        void ScheduleLater(LaterProgram) override {}
    } scheduler;
    context.SetScheduler(&scheduler);
    context.AddRecord("t");
    context.BeginTrial();
    context.SetValue("a", CValueReal(1));

    CMultiVarTable copy = context;
    EXPECT_EQ(copy.GetScheduler(), nullptr);
    // The two trials are separate: committing the copy's gives it 1, while cancelling the
    // original's leaves 20.
    copy.CommitTrial();
    context.CancelTrial();
    EXPECT_EQ(copy.GetNumber("a"), 1);
    EXPECT_EQ(context.GetNumber("a"), 20);
    EXPECT_EQ(DescribeChanges(copy), "t ~1");

    // Assignment brings the values but leaves the target its own scheduler and its own noted
    // changes, here the record added at the start.
    context = copy;
    copy.Clear();
    EXPECT_EQ(context.GetNumber("a"), 1);
    EXPECT_EQ(context.GetScheduler(), &scheduler);
    EXPECT_EQ(DescribeChanges(context), "t +3");
}

TEST_F(AssignmentsTest, ANameIsDeclaredWhereTheSourceHasIt) {
    const auto source = MakeContext("globals: g both x[0] x[5] | 1i 2 'p' 'q'; t: both s | TRUE 'text'");
    CMultiVarTable target = MakeContext("globals: |; t: |", "globals t");
    target.SetAutoScope(false);
    target.OpenIteratorScope("g");
    // The iterator's own g is met first at level 0, so nothing is declared.
    target.DeclareVariable("g", 0, source);
    EXPECT_EQ(Describe(target), "globals: |; t: |");

    for (const char* name : {"both", "unknown"}) {
        target.DeclareVariable(name, 0, source);
    }
    target.DeclareVariable("g", 1, source);
    // Even from the outermost level, s goes to t, because the source has it there. Declared
    // variables take the type of the source's but start at 0, FALSE or an empty text.
    target.DeclareVariable("s", kOutermostScope, source);
    target.DeclareArrayVariable("x", 0, source);
    target.DeclareArrayVariable("unknown", 0, source);
    EXPECT_EQ(Describe(target), "globals: g x[0] x[5] | 0i '' ''; t: both s | FALSE ''");
}

TEST_F(AssignmentsTest, ADeclaredCopyHasOnlyTheDeclaredTables) {
    context.SetDefaultIterations(5);
    CMultiVarTable copy;
    // Only t is both declared and present: "missing" is not in the context, and globals is not
    // declared.
    copy.CopyDeclaredFrom(MakeContext("missing: a; t: a; "), context);
    EXPECT_EQ(Describe(copy), "t: a | 10 | 20 | 30");
    EXPECT_EQ(copy.GetDefaultIterations(), 5);
}

}  // namespace
}  // namespace murvel::test
