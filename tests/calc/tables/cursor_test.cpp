/*
 * Exercises a cursor, which takes a table name, a condition and a list of sort keys and, on
 * Refresh(), works out the numbers of the matching records in sorted order. The tests compare that
 * selection with lists worked out by hand, by a plain bisection or by a second cursor over a
 * similar table. They also demand that the scopes of the context are the same after a refresh or a
 * check as before. Equal keys don't keep the order of their records, so many expected lists depend
 * on the exact way records are inserted.
 */
#include <gmock/gmock.h>

#include "calc/tables/var_table_cursor.h"
#include "tests/calc/support/table_notation.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CursorTest : public AppTest {
protected:
    // The scope stands on record 1 of subjects, so Limit reads as 2.
    CMultiVarTable context =
        MakeContext("subjects: Limit | 1 | 2; t: x y | 3 0 | 1 1 | 2 0 | 1 2; empty: x", "subjects:1");
};

TEST_F(CursorTest, SelectsAndSorts) {
    // With the key 0 all records are equal: 1 goes behind 0, then 2 behind 0 again, giving 0 2 1,
    // and 3 behind the middle record 2, giving 0 2 3 1. A missing table and a faulty condition
    // both select nothing.
    const struct {
        const char* table;
        const char* condition;
        const char* sorting;
        std::vector<int> selection;
    } cases[] = {
        {"t", "", "", {0, 1, 2, 3}},
        {"t", " ", "-x", {0, 2, 1, 3}},
        {"t", "x <= :Limit", "", {1, 2, 3}},
        {"t", "x > 0", " +x; - y; ", {3, 1, 2, 0}},
        {"t", "", "-y - x", {3, 1, 2, 0}},  // the sign belongs to the whole key: descending by y - x
        {"t", "", "0", {0, 2, 3, 1}},       // an equal record goes behind the one that the bisection meets
        {"missing", "", "", {}},
        {"t", "x >", "", {}},
    };
    for (const auto& [table, condition, sorting, selection] : cases) {
        CVarTableCursor cursor(table, condition, sorting);
        cursor.Refresh(context);
        EXPECT_EQ(cursor.GetSelection().ToVector(), selection) << condition << " / " << sorting;
        EXPECT_EQ(DescribeScopes(context), "subjects:1");
    }
}

// The order of the bisection, followed by hand on a plain list: an equal record goes behind the one that the
// bisection meets first. Enough records of few keys that the selection is kept in many parts.
TEST_F(CursorTest, ManyEqualKeysKeepTheOrderOfTheBisection) {
    constexpr int kRecords = 5'000;
    CVarTable& table = context.CreateTable("many");
    std::vector<double> keys;
    for (int record = 0; record < kRecords; ++record) {
        // Six of seven records get key 1 and the rest 0, 1 or 2, so nearly all insertions meet an
        // equal key.
        keys.push_back(record % 7 == 0 ? record % 3 : 1);
        table.SetValue("k", table.AddRecord(), CValueReal(keys.back()));
    }
    std::vector<int> expected;
    for (int record = 0; record < kRecords; ++record) {
        // Both bounds lie outside the open range, -1 before the first entry and size() behind the
        // last, so middle is a valid index while they are more than 1 apart.
        int low = -1;
        int high = static_cast<int>(expected.size());
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            const double other = keys[static_cast<std::size_t>(expected[middle])];
            if (keys[static_cast<std::size_t>(record)] == other) {
                low = middle;
                // The bounds are now 1 apart, which ends the loop and puts the record directly
                // behind its equal.
                high = middle + 1;
            } else {
                (keys[static_cast<std::size_t>(record)] < other ? high : low) = middle;
            }
        }
        expected.insert(expected.begin() + high, record);
    }
    CVarTableCursor cursor("many", "", "k");
    cursor.Refresh(context);
    EXPECT_EQ(cursor.GetSelection().ToVector(), expected);
    // GetPosition() is the inverse of the selection.
    EXPECT_EQ(cursor.GetPosition(expected[2'500]), 2'500);
}

// Records of a table without variables are worked out from the first two; a table of the same records with
// a variable, whose records are each visited, shows what they must come to.
TEST_F(CursorTest, RecordsWithoutVariablesAreSelectedAsIfEachWereVisited) {
    const struct {
        const char* condition;
        const char* sorting;
    } cases[] = {{"", ""}, {"", "1"}, {"1 > 2", "1"}, {":Limit = 1", "-:Limit; 2"}, {":Limit = 2", ""}};
    // The small counts cover no record, one, two and then odd and even numbers beyond the two that
    // are evaluated.
    for (const int records : {0, 1, 2, 3, 4, 5, 6, 7, 50}) {
        context.CreateTable("bare").SetRecordCount(records);
        CVarTable& full = context.CreateTable("full");
        // Neither conditions nor sort keys read z; it only makes this a table with a variable.
        full.AddVariable("z", CValueReal(0));
        full.SetRecordCount(records);
        for (const auto& [condition, sorting] : cases) {
            CVarTableCursor bare("bare", condition, sorting);
            CVarTableCursor visited("full", condition, sorting);
            bare.Refresh(context);
            visited.Refresh(context);
            EXPECT_EQ(bare.GetSelection().ToVector(), visited.GetSelection().ToVector())
                << records << ": " << condition << " / " << sorting;
            // -1 and the count itself are no records, so both cursors have to agree outside the
            // range as well.
            for (int record = -1; record <= records; ++record) {
                EXPECT_EQ(bare.GetPosition(record), visited.GetPosition(record)) << records << ": " << record;
            }
        }
        // Each round creates both tables anew with another count.
        context.RemoveTable("bare");
        context.RemoveTable("full");
    }
}

// The records are alike, so their count costs nothing, unless what the cursor evaluates draws a number.
TEST_F(CursorTest, ManyRecordsWithoutVariablesCostWhatTwoDo) {
    constexpr int kRecords = 10'000'000;
    context.CreateTable("bare").SetRecordCount(kRecords);
    CVarTableCursor cursor("bare", "1 < 2", "-1");
    const AllocationMeter meter;
    cursor.Refresh(context);
    // A list of ten million int would take about 40 MB, so this limit holds only if the selection
    // is not stored record by record.
    EXPECT_LT(meter.Bytes(), 64U * 1024);
    EXPECT_EQ(cursor.GetSelectedCount(), kRecords);
    // With equal keys, record r goes to position (r - 1) / 2 + 1. From record 2 on that is before
    // the last place, so record 1 stays at the end.
    EXPECT_EQ(cursor.GetSelectedRecord(kRecords - 1), 1);
    // Record 9,999,998 goes to 9,999,997 / 2 + 1 = 4,999,999, rounding down, and the one record
    // after it lands behind it.
    EXPECT_EQ(cursor.GetPosition(kRecords - 2), kRecords / 2 - 1);

    context.SetClockAndGenerator({world.loop, app.Random()});
    context.CreateTable("drawn").SetRecordCount(1'000);
    CVarTableCursor drawn("drawn", "random() < 2", "");
    const std::uint64_t draws = context.WorldReads();
    drawn.Refresh(context);
    // Each draw advances the generator, so evaluating only two records would change later random
    // numbers. The condition has to be evaluated once for each record.
    EXPECT_EQ(context.WorldReads() - draws, 1'000U);
    EXPECT_EQ(drawn.GetSelectedCount(), 1'000);
}

TEST_F(CursorTest, AScopeWalksTheLatestSelection) {
    CVarTableCursor cursor("t", "y < 2", "x");
    cursor.Refresh(context);
    // The first refresh selected 1, 2 and 0. With y at 5, record 2 fails the condition, and the
    // second refresh has to drop it.
    context.FindTable("t")->SetValue("y", 2, CValueReal(5));
    cursor.Refresh(context);
    EXPECT_EQ(cursor.GetPosition(0), 1);
    EXPECT_EQ(cursor.GetPosition(2), -1);

    std::vector<std::string> visited;
    context.OpenCursorScope(cursor);
    // The first call moves to the first selected record. The call that finds no further record
    // also closes the scope, as the check after the loop shows.
    while (context.NextRecord()) {
        visited.push_back(DescribeScopes(context));
    }
    EXPECT_THAT(visited, ElementsAre("subjects:1 t:1", "subjects:1 t:0"));
    EXPECT_EQ(DescribeScopes(context), "subjects:1");

    cursor.Reset();
    EXPECT_THAT(cursor.GetSelection(), IsEmpty());
}

TEST_F(CursorTest, FaultyTextsNeverCompile) {
    // Empty keys at the start or between others, a sign without an expression and a comparison are
    // no sort keys, while a trailing ";" is accepted in SelectsAndSorts. These faults leave no
    // message, unlike the faulty condition below.
    for (const char* sorting : {"x;;y", "-", ";x", "x > 1"}) {
        EXPECT_FALSE(CVarTableCursor("t", "", sorting).Compile()) << sorting;
    }
    EXPECT_THAT(TakeMessages(), IsEmpty());

    CVarTableCursor cursor("t", "x >", "");
    EXPECT_FALSE(cursor.Compile());
    EXPECT_FALSE(cursor.Check(context));
    EXPECT_EQ(TakeMessages().size(), 2u);
}

TEST_F(CursorTest, Check) {
    // Unknown names pass for a table without records. Checking ends at the first fault: with z in
    // the condition the sorting is not reported, and of z and w among the keys only z is named. A
    // missing table fails without a message.
    const struct {
        const char* table;
        const char* condition;
        const char* sorting;
        bool passes;
        std::vector<std::string> messages;
    } cases[] = {
        {"t", "x > Limit", "y", true, {}},
        {"empty", "z > 0", "z", true, {}},
        {"missing", "", "", false, {}},
        {"t", "z > 0", "w", false, {"Unknown variable: z", "Error in condition"}},
        {"t", "", "x; z; w", false, {"Unknown variable: z"}},
    };
    for (const auto& [table, condition, sorting, passes, messages] : cases) {
        CVarTableCursor cursor(table, condition, sorting);
        EXPECT_EQ(context.CheckCursor(cursor), passes) << table << " " << condition;
        EXPECT_EQ(TakeMessages(), messages);
        EXPECT_EQ(DescribeScopes(context), "subjects:1");
    }
}

TEST_F(CursorTest, DeclaresWhatItsTextsRead) {
    // "|" gives each target table one record without variables, so that the declared ones show up
    // with a value.
    CMultiVarTable target = MakeContext("subjects: |; t: |", "subjects");
    CVarTableCursor("t", "", "-y").DeclareVariables(target, context);
    CVarTableCursor("t", "x > Limit", "").DeclareVariables(target, context);
    // Limit lands in subjects, where the source context has it, and not in t. The values are the
    // defaults of the types, not those of the source.
    EXPECT_EQ(Describe(target), "subjects: Limit | 0; t: y x | 0 0");
    EXPECT_EQ(DescribeScopes(target), "subjects:0");
}

}  // namespace
}  // namespace murvel::test
