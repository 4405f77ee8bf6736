/*
 * Runs the check of a program against a context without executing the program, and compares
 * verdict and messages with one text: "ok", or "refused" followed by each message after a slash.
 * The check follows the order in which statements would run, since assignments and array
 * definitions make names known to what comes after them. The last two tests look at what a check
 * leaves behind, the error line, and at the demand that a program define a given variable.
 */
#include "calc/language/parse.h"
#include "tests/calc/language/language_fixture.h"

namespace murvel::test {
namespace {

class TypeCheck : public LanguageTest {
protected:
    // g offers one variable of each type and an array with the single element a[1]. t has a record
    // and none has not, which matters because the bodies of functions over an empty table are
    // checked less strictly.
    TypeCheck() { Given("g: x n b s a[1] | 1 1i TRUE 'a' 0; t: y | 1; none: y"); }
};

TEST_F(TypeCheck, Variables) {
    // Only the type of an index is checked, not its range: a[99] passes though a has one element.
    // :x looks outside the innermost scope, and here nothing lies outside g.
    ExpectChecks({{"x = z;", "refused/Unknown variable: z"},
                  {"x = :x;", "refused/Unknown variable: x"},
                  {"x = a[n] + a[b] + a[99];", "ok"},
                  {"x = a[z];", "refused/Unknown variable: z"},
                  {"x = a[s];", "refused/Index has wrong type, array variable: a"},
                  {"x = c[1];", "refused/Undefined array variable: c"},
                  {"c[1] = 1;", "refused/Undefined array variable: c"}});
}

TEST_F(TypeCheck, Arguments) {
    // The first operand decides what an addition is: s + s joins texts, s + 1 blames the first
    // argument and 1 + s the second. A sign counts as a subtraction, so the operand of -s is its
    // second argument. In s * z the unknown variable is reported rather than the wrong type of s.
    ExpectChecks({{"x = abs(b) + n * len(s + s);", "ok"},
                  {"x = abs(s);", "refused/Argument of abs(x) has wrong type"},
                  {"s = char(s);", "refused/Argument of char(str) has wrong type"},
                  {"x = len(x);", "refused/Argument of len(str) has wrong type"},
                  {"x = s + 1;", "refused/First argument of addition has wrong type"},
                  {"x = 1 + s;", "refused/Second argument of addition has wrong type"},
                  {"x = -s;", "refused/Second argument of subtraction has wrong type"},
                  {"x = s * z;", "refused/Unknown variable: z"},
                  {"x = s / s;", "refused/First argument of division has wrong type"},
                  {"x = round(1, s);", "refused/Second argument of round(x, y) has wrong type"},
                  {"s = mid(1, 1, 1);", "refused/First argument of mid(str, start, len) has wrong type"},
                  {"x = pos(s, 1, 1);", "refused/Second argument of pos(str, substr, start) has wrong type"},
                  {"x = pos(s, s, s);", "refused/Third argument of pos(str, substr, start) has wrong type"}});
}

TEST_F(TypeCheck, Conditions) {
    // Comparisons are not symmetric: a plain 1 is a real, and 1 == n passes while n == 1 is
    // refused. same(x) passes although t has no x, and same(y) fails although t has y, so the name
    // is looked up outside t.
    ExpectChecks(
        {{"if (1 == n & b == x & n == b) { }", "ok"},
         {"if (n == 1) { }", "refused/Comparing incompatible types"},
         {"while (TRUE | not(s == 1)) { }", "refused/Comparing incompatible types"},
         {"x = if (TRUE, 1, n);", "refused/Expressions x and y of 'if (a, x, y)' have different types."},
         {"x = t.count(same(x));", "ok"},
         {"x = t.count(same(y));", "refused/Unknown variable: y"}});
}

TEST_F(TypeCheck, TablesAndTheirFunctions) {
    // The unknown z passes in none.sum(z) and none.do because none has no records. An iterator
    // gets no such leniency: the body of iterator(i, 5, 1) is checked even though it would run
    // zero times.
    ExpectChecks(
        {{"x = OLDt.sum(y); s = find(s);", "ok"},
         {"x = none.sum(z); none.do { y = z; }", "ok"},
         {"x = u.count();", "refused/No DB \"u\" available."},
         {"u.new { }", "refused/No DB \"u\" available."},
         {"iterator(i).new { }", "refused/No DB \"i\" available."},
         {"x = t.sum(z > 0, y);", "refused/Unknown variable: z"},
         {"x = t.sum(s);", "refused"},
         {"x = t.regressionslope(y, s);", "refused"},
         {"x = t.spearmancorr(y, y);", "refused/ pearsoncorr und spearmancorr not yet implemented. "},
         {"x = iterator(i, s, 2).count();", "refused/Iterator minimum has wrong type"},
         {"iterator(i, s).do { }", "refused/Iterator maximum has wrong type"},
         {"iterator(i, 1, 2, s).do { }", "refused/Iterator increment has wrong type"},
         {"iterator(i, 5, 1).do { y = z; }", "refused/Unknown variable: z"}});
}

TEST_F(TypeCheck, AssignmentsCreateTheVariablesOfLaterStatements) {
    // repeat checks its body before its condition, so z is known there; while checks the condition
    // first and refuses it. The branches of an if are checked in turn, so the else branch already
    // knows the z of the elsif and only w is missing. Inside t.new, s is still the text of g,
    // hence the wrong type.
    ExpectChecks(
        {{"z = 1; t.do { w = z + y; } x = t.sum(w);", "ok"},
         {"z = 1; z = s;", "refused/Assignment has wrong type, variable: z"},
         {"n = 1;", "refused/Assignment has wrong type, variable: n"},
         {"t.new { s = 1; }", "refused/Assignment has wrong type, variable: s"},
         {"repeat { z = 1; } while (z < 1);", "ok"},
         {"while (z < 1) { z = 1; }", "refused/Unknown variable: z"},
         {"if (TRUE) { } elsif (FALSE) { z = 1; } else { x = z + w; }", "refused/Unknown variable: w"}});
}

TEST_F(TypeCheck, LaterAndArrays) {
    // A bare unknown name as the delay counts as a wrong type, while 1 + z names the variable.
    // array c[z] yields two messages, joined by a slash.
    ExpectChecks({{"later (b) do { array c[0, x]; c[1] = 1; }", "ok"},
                  {"later (z) do { }", "refused/Later expression has wrong type"},
                  {"later (1 + z) do { }", "refused/Unknown variable: z"},
                  {"later (1) repeat { x = z; }", "refused/Unknown variable: z"},
                  {"array c[z];", "refused/Unknown variable: z/array variable already defined c"},
                  {"array c[1, 5, 0];", "refused/Increment of array variable must be strictly positive"}});
    EXPECT_FALSE(ParseProgram("array c[1 / 0];")->Check(context));
    EXPECT_EQ(TakeMessages().size(), 1U);
}

TEST_F(TypeCheck, AFailingExpressionLeavesItsLine) {
    EXPECT_FALSE(ParseProgram("x = 1;\n\nx = 2 +\nz;\nx = 3;")->Check(context));
    EXPECT_EQ(LastErrorLine(), 4);
    // The error line outlives the check, so without this reset the last expectation would still
    // see 4. In x = s the expression itself is sound and the assignment fails, which leaves no
    // line.
    SetLastErrorLine(kNoErrorLine);
    EXPECT_FALSE(ParseProgram("\nx = s;")->Check(context));
    EXPECT_EQ(LastErrorLine(), kNoErrorLine);
}

TEST_F(TypeCheck, AProgramCanBeRequiredToDefineAVariable) {
    EXPECT_TRUE(ParseProgram("z = 1;")->CheckDefines("z", context));
    // The assignment makes w a variable of t, which does not count as defined in the scope where
    // the program runs.
    EXPECT_FALSE(ParseProgram("t.do { w = 1; }")->CheckDefines("w", context));
    EXPECT_EQ(Messages(), "/You must define variable: w");
}

}  // namespace
}  // namespace murvel::test
