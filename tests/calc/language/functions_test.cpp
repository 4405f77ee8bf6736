/*
 * Checks the built-in functions of the language: arithmetic, texts, time and random numbers. Most
 * cases evaluate a text in the fixture's context and compare the result. The clock and the random
 * generator belong to the context, so the tests swap in their own and use a twin generator with
 * the same seed to predict each number. The order of draws therefore matters, in the tests as much
 * as in the code under test.
 */
#include <cmath>
#include <numbers>

#include "calc/language/parse.h"
#include "tests/calc/language/language_fixture.h"

namespace murvel::test {
namespace {

using Functions = LanguageTest;

TEST_F(Functions, Arithmetic) {
    Given("g: n b | 3i TRUE");
    // mod takes the sign of its first argument. Halves round away from zero: -7.5 is one and a
    // half units of 5 and becomes -10. A unit of 0 leaves the number alone, and a formatted zero
    // carries no minus sign.
    ExpectValues({{"n + b", "4"},
                  {"7 / 0", "Inf"},
                  {"abs(-2) + abs(3)", "5"},
                  {"sqrt(16)", "4"},
                  {"log(1000)", "3"},
                  {"max(2, 5) * 10 + min(2, 5)", "52"},
                  {"mod(-7, 3)", "-1"},
                  {"round(-7.5, 5)", "-10"},
                  {"round(7.5, 0)", "7.5"},
                  {"rounddown(9, 5)", "5"},
                  {"roundup(6, 5)", "10"},
                  {"format(3.14159, 0.01)", "'3.14'"},
                  {"format(-0.001, 0.01)", "'0.00'"}});
    EXPECT_TRUE(std::isnan(Real("0 / 0")));
    EXPECT_DOUBLE_EQ(Real("4 * atan(1)"), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Real("sin(pi() / 6)"), 0.5);
    EXPECT_DOUBLE_EQ(Real("cos(pi())"), -1);
    EXPECT_DOUBLE_EQ(Real("exp(1)"), std::numbers::e);
    EXPECT_DOUBLE_EQ(Real("ln(2)"), std::numbers::ln2);
    // In doubles 3 * 0.1 is not quite 0.3, yet the rounded number must compare equal to the
    // literal.
    ExpectTrue({"round(0.31, 0.1) == 0.3"});
}

TEST_F(Functions, PowerIsExactAndNeverNaN) {
    // Several results differ from std::pow, which gives NaN for a negative base with a fractional
    // exponent, 1 for power(0, 0) and infinity for power(0, -1).
    ExpectValues({{"power(2, 3)", "8"},
                  {"power(-2, 3)", "-8"},
                  {"power(-2, -3)", "-0.125"},
                  {"power(-2, 2)", "4"},
                  {"power(-4, 0.5)", "2"},
                  {"power(-8, 1 / 3)", "-2"},
                  {"power(-3, 0)", "1"},
                  {"power(0, 0)", "0"},
                  {"power(0, -1)", "0"}});
}

TEST_F(Functions, Texts) {
    Given("g: s | 'banana'");
    // Positions count from 1, and a start below 1 means 1 without shortening the piece. Fractions
    // round: mid(s, 2.5, 1.5) takes two characters from the third. An empty text is found as far
    // as one place behind the last character, here 7, but not at 8.
    ExpectValues({{R"(s + "-" + s)", "'banana-banana'"},
                  {"len(s)", "6"},
                  {R"(upper("a1b") + lower("C2D"))", "'A1Bc2d'"},
                  {R"(trim(" \t a b\r\n"))", "'a b'"},
                  {R"(code(""))", "-1"},
                  {"code(char(200))", "200"},
                  {"code(char(0.5))", "1"},
                  {"char(0) + char(256) + char(0 / 0)", "''"},
                  {"mid(s, 0, 2)", "'ba'"},
                  {"mid(s, 2.5, 1.5)", "'na'"},
                  {"mid(s, 5, 1 / 0)", "'na'"},
                  {"mid(s, 8, 1) + mid(s, 1, -1) + mid(s, 1 / 0, 1)", "''"},
                  {R"(pos(s, "an", -5))", "2"},
                  {R"(pos(s, "an", 3))", "4"},
                  {R"(pos(s, "x", 1))", "0"},
                  {R"(pos(s, "", 7))", "7"},
                  {R"(pos(s, "", 8))", "0"}});
}

TEST_F(Functions, CaseFollowsTheCodePageOfTheLanguage) {
    // In Windows-1252: a-umlaut, the division sign, sharp s, y-umlaut.
    ExpectValues(
        {{"upper(\"a\xE4\xF7\xDF\xFF\")", "'A\xC4\xF7\xDF\x9F'"}, {"lower(\"A\xC4\xD7\")", "'a\xE4\xD7'"}});
    ASSERT_TRUE(app.SetLanguageByName("russian"));
    // The byte F7, a division sign above, is a letter here and does change.
    ExpectValues({{"upper(\"\xF7\xFF\xB8\")", "'\xD7\xDF\xA8'"}});
    // The second byte of this character looks like an "a".
    ASSERT_TRUE(app.SetLanguageByName("japanese"));
    ExpectValues({{"upper(\"\x83\x61z\")", "'\x83\x61Z'"}});
}

TEST_F(Functions, ATextCannotGrowWithoutLimit) {
    // The colon reaches the s outside the iterator's own record. Sixty doublings would give 2^60
    // characters; the text stops at 2^22 and keeps that value when the next addition fails.
    Execute(R"(s = "a"; iterator(i, 60).do { :s = s + s; })");
    EXPECT_EQ(Real("len(s)"), 4 << 20);
    EXPECT_EQ(Messages(), "/Please inform the Experimenter: ERROR in addition: the text is too long");
}

TEST_F(Functions, GetTimeCountsSecondsBeyond32BitsOfMilliseconds) {
    const double start = Real("gettime()");
    // The clock runs in milliseconds, and 32 bits end at 4,294,967,295, below this step.
    world.loop.Advance(5'000'000'500);
    EXPECT_EQ(Real("gettime()") - start, 5'000'000.5);
}

TEST_F(Functions, GetTimeReadsTheClockOfItsContextAndItsCopies) {
    FakeLoop otherClock;
    otherClock.Advance(2500);
    context.SetClockAndGenerator({otherClock, app.Random()});
    EXPECT_EQ(Real("gettime()"), (FakeLoop::kStart + 2500) / 1000.0);
    const CMultiVarTable copy = context;
    // The copy points to the very same clock object, so the clock must outlive each context that
    // uses it.
    EXPECT_EQ(copy.GetClock(), &otherClock);
}

// Tables that come from a file or the wire have neither; the context that takes them keeps its own.
TEST_F(Functions, AContextKeepsItsClockAndGeneratorWhenTablesAreAssignedToIt) {
    FakeLoop otherClock;
    otherClock.Advance(2500);
    RandomGenerator own(7);
    context.SetClockAndGenerator({otherClock, own});
    context = MakeContext("g: n | 1", "g");
    EXPECT_EQ(Real("gettime()"), (FakeLoop::kStart + 2500) / 1000.0);
    EXPECT_EQ(Real("random()"), RandomGenerator(7).Uniform());
}

TEST_F(Functions, DeviatesDrawFromTheGeneratorOfTheContextAlone) {
    RandomGenerator own(7);
    RandomGenerator twin(7);
    context.SetClockAndGenerator({world.loop, own});
    // The twin must draw in the same order as the expressions below, first the uniform and then
    // the normal deviate.
    const double uniform = twin.Uniform();
    const double gauss = twin.Gauss();
    EXPECT_EQ(Real("random()"), uniform);
    EXPECT_EQ(Real("randomgauss()"), gauss);
    Real("randompoisson(3) + randompoisson(50)");
    // The application's generator still gives its first number, so none of the deviates above came
    // from it.
    EXPECT_EQ(app.Random().Uniform(), RandomGenerator(kSeed).Uniform());
}

TEST_F(Functions, AContextWithoutClockOrGeneratorFailsLoudlyRatherThanTakeTheApplications) {
    CMultiVarTable bare;
    for (const char* needing : {"gettime()", "random()", "randomgauss()", "randompoisson(2)"}) {
        EXPECT_DEATH(ParseExpression(needing)->EvaluateValue(bare), "should have been given") << needing;
    }
}

TEST_F(Functions, ArgumentsDrawFromLeftToRightAtEveryEvaluation) {
    RandomGenerator twin(kSeed);
    const auto expression = ParseExpression("random() - random() / random()");
    for (int round = 0; round < 2; ++round) {
        // C++ does not fix the order in which operands are evaluated, so the first two draws go
        // into variables. The second round shows that a parsed expression draws afresh each time.
        const double a = twin.Uniform();
        const double b = twin.Uniform();
        EXPECT_EQ(expression->EvaluateValue(context).GetNumber(), a - b / twin.Uniform());
    }
}

TEST_F(Functions, EverySecondNormalDeviateDrawsNothing) {
    Real("randomgauss()");
    // Normal deviates come in pairs. The twin is copied after the first of a pair; as the second
    // uses up no uniform number, both generators then continue alike.
    RandomGenerator twin = app.Random();
    Real("randomgauss()");
    EXPECT_EQ(Real("random()"), twin.Uniform());
}

TEST_F(Functions, RandomDeviatesHaveTheirMeanAndSpread) {
    const struct {
        std::string draw;
        double mean;
        double deviation;
    } cases[] = {{"randomgauss()", 0, 1}, {"randompoisson(4)", 4, 2}, {"randompoisson(100)", 100, 10}};
    for (const auto& [draw, mean, deviation] : cases) {
        // The mean of 20,000 draws has a standard error of about deviation / 141, so the tolerance
        // is nearly five times that. A Poisson deviation is the root of its mean, such as 10 for
        // 100.
        EXPECT_NEAR(Real("iterator(i, 20000).average(" + draw + ")"), mean, deviation / 30) << draw;
        EXPECT_NEAR(Real("iterator(i, 20000).stddev(" + draw + ")"), deviation, deviation / 30) << draw;
    }
    // A mean that is zero, negative, infinite or NaN gives 0 instead of a failure.
    ExpectValues(
        {{"randompoisson(0) + randompoisson(-1) + randompoisson(1 / 0) + randompoisson(0 / 0)", "0"}});
    EXPECT_GT(Real("randompoisson(1.e308)"), 1e307);
}

}  // namespace
}  // namespace murvel::test
