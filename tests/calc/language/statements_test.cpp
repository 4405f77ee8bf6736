/*
 * Runs whole programs on small tables and compares the tables afterwards, covering assignments,
 * scopes, loops, new records, arrays and check mode. Loops are bounded by the records, by their
 * condition or by a simulated hot key. The Later tests act as the scheduler themselves: they
 * collect the handed-over programs and run one of them by hand.
 */
#include <utility>
#include <vector>

#include "calc/context/guards.h"
#include "calc/context/later_scheduler.h"
#include "calc/language/parse.h"
#include "tests/calc/language/language_fixture.h"

namespace murvel::test {
namespace {

using Statements = LanguageTest;

// A new variable takes the type of its value, while an existing one keeps its type and converts,
// so 0.5 becomes TRUE in b. Assigning an unknown variable does nothing, silently. A text for a
// number is refused with a message, and the next statement still runs.
TEST_F(Statements, AnAssignmentCreatesOrConverts) {
    ExpectRuns({{R"(y = x + 1; s = "a"; m = n; c = b;)", "g: x n b | 1 2i TRUE",
                 "g: x n b y s m c | 1 2i TRUE 2 'a' 2i TRUE"},
                {"x = n; b = 0.5; s = 1.5;", "g: x n b s | 0 2i FALSE ''", "g: x n b s | 2 2i TRUE '1.5'"},
                {"x = missing; y = missing;", "g: x | 1", "g: x | 1"},
                {R"(x = "a"; y = 2;)", "g: x | 1",
                 "g: x y | 1 2/Please inform the Experimenter: ERROR in CVarTable::Type mismatch"}});
}

// A plain name is read from the nearest table that has it but written to the innermost: x = x + 1
// reads 1 from g and creates x = 2 in t. A colon goes one scope out. A backslash means the
// outermost, with or without a colon, so c is 1 + 1 + 1.
TEST_F(Statements, ScopePrefixesChooseTheTable) {
    ExpectRuns({{"t.do { x = x + 1; }", "g: x | 1; t: y | 0", "g: x | 1; t: y x | 0 2"},
                {"t.do { :x = :x + x; }", "g: x | 1; t: x | 2 | 3", "g: x | 6; t: x | 2 | 3"},
                {R"(t.do { u.do { a = :x; b = ::x; c = \x + :\x + \:x; ::x = 9; } })",
                 "g: x | 1; t: x | 2; u: x | 3", "g: x | 9; t: x | 2; u: x a b c | 3 2 1 3"}});
}

// x is found in g first, then in the second column of t, then in its first. A tree that kept to
// the place found in an earlier run would read a wrong value.
TEST_F(Statements, OneTreeFollowsTablesThatChangeUnderIt) {
    const auto program = ParseProgram("t.do { y = x; }");
    for (const auto& [before, after] :
         {Case{"g: x | 1; t: y | 0", "y | 1"}, Case{"g: x | 1; t: y x | 0 2", "y x | 2 2"},
          Case{"g: x | 1; t: x y | 3 0", "x y | 3 3"}}) {
        Given(before);
        program->Execute(context);
        EXPECT_EQ(DescribeTable(context, "t"), after);
    }
}

// The inner block ends the trial, whose destructor puts the tables back. Until then 10 + 20 gives
// x = 30.
TEST_F(Statements, ATrialSeesItsOwnAssignments) {
    Given("g: x | 1; t: y | 1 | 2");
    {
        const QIVDBTrialer trial(context);
        Execute("t.do { y = y * 10; } x = t.sum(y);");
        EXPECT_EQ(Real("x"), 30);
    }
    EXPECT_EQ(Describe(context), "g: x | 1; t: y | 1 | 2");
}

// For x = 2 the empty branch counts as taken, so the else branch is not run and y stays 0.
TEST_F(Statements, IfTakesTheFirstBranchThatHolds) {
    ExpectRuns({{"do { if (x < 1) { y = 1; } elsif (x < 2) { y = 2; } elsif (x < 3) { } else { y = 4; } }",
                 "t: x y | 0 0 | 1 0 | 2 0 | 3 0", "t: x y | 0 1 | 1 2 | 2 0 | 3 4"}});
}

// The iterator takes 2, 4 and 6, and each pass appends a digit: 2, 24, 246. Starting from 5, while
// makes no pass and repeat makes one. A do on a missing table makes none.
TEST_F(Statements, Loops) {
    ExpectRuns({{"while (x < 3) { x = x + 1; }", "g: x | 0", "g: x | 3"},
                {"while (x < 3) { x = x + 1; }", "g: x | 5", "g: x | 5"},
                {"repeat { x = x + 1; } while (x < 3);", "g: x | 0", "g: x | 3"},
                {"repeat { x = x + 1; } while (x < 3);", "g: x | 5", "g: x | 6"},
                {"iterator(i, 2, 6, 2).do { :x = 10 * x + i; }", "g: x | 0", "g: x | 246"},
                {"missing.do { :x = 1; }", "g: x | 0", "g: x | 0"}});
}

// The key is looked at after a pass: four looks find it up and the fifth finds it down, so a ends
// at 5. It stays down, which leaves the later loops one pass each.
TEST_F(Statements, TheHotKeyEndsEveryLoopAfterItsPass) {
    world.loopBreak.PressAfter(4);
    ExpectRuns(
        {{"while (TRUE) { a = a + 1; } repeat { b = b + 1; } while (TRUE); while (TRUE) { c = c + 1; }",
          "g: a b c | 0 0 0", "g: a b c | 5 1 1"}});
}

// A do also visits records added while it runs. With the key down, the two initial records add 11
// and 12; the pass on 11 adds 21, and then the loop ends.
TEST_F(Statements, TheHotKeyEndsADoOnlyBeyondTheRecordsThatItStartedWith) {
    ExpectRuns({{"t.do { if (x < 3) { t.new { x = :x + 1; } } }", "t: x | 1", "t: x | 1 | 2 | 3"}});
    world.loopBreak.PressAfter(0);
    ExpectRuns({{"t.do { t.new { x = :x + 10; } }", "t: x | 1 | 2", "t: x | 1 | 2 | 11 | 12 | 21"},
                {"do { x = x + 1; }", "t: x | 1 | 2 | 3", "t: x | 2 | 3 | 4"},
                {"iterator(i).do { :x = x + i; }", "g: x | 0", "g: x | 6"}});
}

// A numeric Period is copied into the new record, the text 'no' is not. Without a table name the
// record goes to the current table. Iterators take no records, so a counts just the three passes.
TEST_F(Statements, NewAddsARecordThatKnowsItsPeriod) {
    ExpectRuns(
        {{"t.new { x = Period + 1; }", "g: Period | 2i", "g: Period | 2i; t: Period x | 2i 3"},
         {"t.new { x = 2; }", "g: Period | 'no'; t: x | 1", "g: Period | 'no'; t: x | 1 | 2"},
         {"new { x = :x + 1; }", "t: Period x | 4 1", "t: Period x | 4 1 | 4 2"},
         {"iterator(i).do { t.new { x = i; } }", "g: a | 0", "g: a | 0; t: x | 1 | 2 | 3"},
         {"iterator(i).do { new { } i.new { } :a = a + 1; } iterator(j).new { }", "g: a | 0", "g: a | 3"}});
}

// Without bounds an array runs from 1 to kSubjectCount. An index outside is clamped: a[9] is a[2]
// and a[-9] is a[1], hence 5 + 1 = 6. Between elements the nearest is taken, so 0.3 means 0.5.
// With 0 / 0 as index a write is dropped and a read gives 0.
TEST_F(Statements, Arrays) {
    ExpectRuns(
        {{"array a[];", "g: n | 2", "g: n a[1] a[2] a[3] | 2 0 0 0"},
         {"array a[n]; a[1] = 5; a[9] = a[-9] + 1;", "g: n | 2", "g: n a[1] a[2] | 2 5 6"},
         {"array a[0, 1, 0.5]; a[0.3] = 1;", "g: n | 2", "g: n a[0] a[0.5] a[1] | 2 0 1 0"},
         {"array a[n, 3]; iterator(i, 2, 3).do { a[i] = i * i; }", "g: n | 2", "g: n a[2] a[3] | 2 4 9"},
         {"a[0 / 0] = 7; y = a[0 / 0];", "g: n a[1] | 2 3", "g: n a[1] y | 2 3 0"}});
}

// All branches run whatever their conditions, and loop bodies run once: 0 + 1 + 10 = 11. The
// iterator's variable is 0 here, not its lower bound 3. `new` overwrites the existing record
// instead of adding one, and OLDt reads table t.
TEST_F(Statements, CheckModeRunsEverythingOnce) {
    ExpectRunsInCheckMode({
        {"if (FALSE) { a = 1; } elsif (TRUE) { b = 2; } else { c = 3; }", "g: x | 0", "g: x a b c | 0 1 2 3"},
        {"while (FALSE) { x = x + 1; } while (TRUE) { x = x + 10; }", "g: x | 0", "g: x | 11"},
        {"repeat { x = x + 1; } while (TRUE);", "g: x | 0", "g: x | 1"},
        {"later (5) repeat { x = x + 1; }", "g: x | 0", "g: x | 1"},
        {"iterator(i, 3, 9).do { :x = x + i + 1; }", "g: x | 0", "g: x | 1"},
        {"t.new { y = 2; } x = OLDt.sum(y);", "g: x | 0; t: y | 1", "g: x | 2; t: y | 2"},
    });
}

class Later : public LanguageTest, LaterScheduler {
protected:
    Later() {
        Given("g: x | 0; t: wait | 5 | 0.25");
        // Set after Given, which assigns a whole new context.
        context.SetScheduler(this);
    }

    // Not the application's time: delays count from the time by which the scheduler goes.
    Milliseconds Now() const override { return 5'000'000'000; }
    void ScheduleLater(LaterProgram program) override { scheduled.push_back(std::move(program)); }

    std::vector<LaterProgram> scheduled;
};

// The do makes one entry per record of t, with delays of 5 and 0.25 seconds turned into
// milliseconds. x stays 0 because nothing runs until the scheduler does it.
TEST_F(Later, HandsOverItsBodyWithTheScopesOfTheMoment) {
    Execute("t.do { later (wait) repeat { :x = wait; } } later (1) do { }");
    ASSERT_EQ(scheduled.size(), 3U);
    EXPECT_EQ(scheduled[0].dueTime, Now() + 5000);
    EXPECT_EQ(scheduled[1].dueTime, Now() + 250);
    EXPECT_EQ(scheduled[1].kind, LaterKind::Repeating);
    EXPECT_EQ(scheduled[2].kind, LaterKind::Once);
    EXPECT_EQ(Real("x"), 0);

    // The program that they came from is gone by now.
    context.SetScopes(scheduled[1].scopes);
    // In the stored scopes `wait` is 0.25 from the second record and :x is the x of g. The delay
    // can be evaluated again there, as a repeating program needs.
    scheduled[1].body->Execute(context);
    EXPECT_EQ(Real("x"), 0.25);
    EXPECT_EQ(scheduled[1].delay->EvaluateReal(context), 0.25);
}

// An infinite delay must stay a large due time rather than overflow to a negative one, and 0 / 0
// means at once. The LL keeps the product, about 3.2e11, from overflowing an int.
TEST_F(Later, ClampsDelaysThatAreNoTimes) {
    constexpr Milliseconds kDecade = 10LL * 365 * 24 * 3600 * 1000;
    Execute("later (1 / 0) do { } later (-1 / 0) do { } later (0 / 0) do { }");
    ASSERT_EQ(scheduled.size(), 3U);
    EXPECT_GT(scheduled[0].dueTime, Now() + kDecade);
    EXPECT_LT(scheduled[1].dueTime, Now());
    EXPECT_EQ(scheduled[2].dueTime, Now());
}

// The iterator counts even with a do on t in between. Without a scheduler the body is dropped, not
// run at once.
TEST_F(Later, IsDroppedInsideAnIteratorAndWithoutAScheduler) {
    Execute("iterator(i).do { t.do { later (1) do { \\x = 1; } } }");
    context.SetScheduler(nullptr);
    Execute("later (1) do { x = 1; }");
    EXPECT_TRUE(scheduled.empty());
    EXPECT_EQ(Real("x"), 0);
}

}  // namespace
}  // namespace murvel::test
