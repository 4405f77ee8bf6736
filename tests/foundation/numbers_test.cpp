/*
 * Pins down how numbers become text and text becomes numbers, to the last digit and whatever the C
 * locale. Formatting, rounding to steps, parsing and conversion to integers are each tried at
 * ties, signed zeros, overflow and non-finite values. Expected doubles are mostly compared
 * exactly, so a change in the order of arithmetic can fail a test even if the result is only one
 * bit off.
 */
#include "foundation/text/numbers.h"

#include <clocale>
#include <cstdlib>

#include <gmock/gmock.h>

#include "foundation/scope_guard.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Numbers, RealsPrintWithSixteenDigits) {
    // Ties at the sixteenth digit go away from zero: 1234567890123456.5 ends in 457, where
    // rounding to even would give 456. Exponents start below 0.0001 and from 1e16, with at least
    // three digits, and neither zero nor NaN shows a sign.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {-120, "-120"},
        {0.1, "0.1"},
        {0.1f, "0.1000000014901161"},
        {2.0 / 3, "0.6666666666666666"},
        {-123.456, "-123.456"},
        {0.0001, "0.0001"},
        {0.00001, "1e-005"},
        {9999999999999998.0, "9999999999999998"},
        {1e16, "1e+016"},
        {-1.5e-300, "-1.5e-300"},
        {std::nextafter(100.0, 101.0), "100"},
        {1234567890123456.5, "1234567890123457"},
        {1234567890123457.5, "1234567890123458"},
        {-123456789012345.25, "-123456789012345.3"},
        {kInfinity, "Inf"},
        {-kInfinity, "-Inf"},
        {-kNaN, "NaN"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatReal(value), text);
    }
}

TEST(Numbers, FixedDecimalsRoundTiesAwayFromZero) {
    // The tie is judged on the stored double: 0.125 is exact and gives 0.13, but 1.005 is stored
    // slightly below its name and gives 1.00. A result that rounds to zero loses its minus sign.
    const std::tuple<double, int, const char*> cases[] = {
        {0.5, 0, "1"},       {2.5, 0, "3"},      {-9.5, 0, "-10"},   {0.125, 2, "0.13"},
        {0.375, 2, "0.38"},  {1.005, 2, "1.00"}, {3, 6, "3.000000"}, {1e20, 1, "100000000000000000000.0"},
        {-0.004, 2, "0.00"}, {-0.0, 0, "0"},     {kNaN, 2, "NaN"},
    };
    for (const auto& [value, decimals, text] : cases) {
        EXPECT_EQ(FormatFixed(value, decimals), text);
    }
    // A minus sign, 309 digits before the point, then the point and two decimals: 313 characters,
    // too long for a small fixed buffer.
    EXPECT_EQ(FormatFixed(-1.7e308, 2).size(), 1 + 309 + 3U);
}

TEST(Numbers, StepsRoundAndChooseTheDecimals) {
    // The step also sets the decimals: 0.7 at step 0.25 rounds to 0.75, and is then printed with
    // one decimal as 0.8. A step of 0 prints a whole number.
    const std::tuple<double, double, const char*> cases[] = {
        {2.345, 0.01, "2.35"}, {-2.5, 1, "-3"},        {13, 5, "15"}, {0.7, 0.25, "0.8"},
        {1, 0.001, "1.000"},   {-0.001, 0.01, "0.00"}, {2.6, 0, "3"}, {1.26, 0.5, "1.5"},
    };
    for (const auto& [value, step, text] : cases) {
        EXPECT_EQ(FormatRoundedToStep(value, step), text);
    }
    EXPECT_EQ(FormatIntegerForStep(17, 5), "17");
    // The integer isn't rounded to the step but padded with zeros to as many digits as the step
    // has decimals, here two, not counting the sign.
    EXPECT_EQ(FormatIntegerForStep(-5, 0.01), "-05");
    EXPECT_EQ(FormatIntegerForStep(0, 0.99999), "0");
    // The magnitude 2147483648 doesn't fit an int, so negating the value as an int would overflow.
    EXPECT_EQ(FormatIntegerForStep(std::numeric_limits<int>::min(), 0), "-2147483648");

    EXPECT_EQ(RoundToStep(-0.5, 1), -1);
    EXPECT_EQ(FloorToStep(-0.5, 1), -1);
    EXPECT_EQ(FloorToStep(7.5, 0), 7.5);
    EXPECT_EQ(CeilToStep(-7, 5), -5);
    EXPECT_EQ(CeilToStep(6, 5), 10);
    // Rounds to seven significant digits. The expected value is the double just below 0.1, as the
    // scaling leaves it.
    EXPECT_EQ(RoundToSignificantDigits(0.1f), 0.09999999999999999);
    EXPECT_EQ(RoundToSignificantDigits(-12345678.f), -12345680);
}

TEST(Numbers, ParseNumberSumsDigitByDigit) {
    // 0.3 comes out as 3 times 0.1, one bit above the nearest double. Missing digits count as
    // zero, so "1e" is 1. "0e999" must stay 0, although 0 times an overflowed power would be NaN.
    const std::pair<const char*, double> accepted[] = {
        {"-2.5e2", -250}, {"+.5", 0.5},  {"0.3", 0.30000000000000004},
        {"1e-005", 1e-5}, {"1E-1", 0.1}, {"1e", 1},
        {"2.e-", 2},      {"", 0},       {"-", 0},
        {".", 0},         {"0e999", 0},  {"1e99999999999", kInfinity},
    };
    for (const auto& [text, value] : accepted) {
        EXPECT_EQ(ParseNumber(text), value) << text;
    }
    EXPECT_DOUBLE_EQ(ParseNumber("1.7e+308").value(), 1.7e308);
    for (const char* text : {"1.2.3", "5-", " 5", "5 ", "1,5", "e5", "-e5", "--1", "1e2.5", "1e+-2", "Inf"}) {
        EXPECT_EQ(ParseNumber(text), std::nullopt) << text;
    }
    EXPECT_EQ(ParseNonFinite("-Inf"), -kInfinity);
    EXPECT_TRUE(std::isnan(ParseNonFinite("NaN").value()));
    EXPECT_EQ(ParseNonFinite("Info"), std::nullopt);
}

TEST(Numbers, IntegersSaturate) {
    EXPECT_EQ(ParseLeadingInteger(" \t-12.7abc"), -12);
    EXPECT_EQ(ParseLeadingInteger("99999999999"), 2147483647);
    EXPECT_EQ(ParseLeadingInteger("- 1"), std::nullopt);
    EXPECT_EQ(ToInteger(-2.9), -2);
    EXPECT_EQ(ToInteger(kNaN), 0);
    EXPECT_EQ(ToInteger(-kInfinity), std::numeric_limits<int>::min());
    // 2^63 is one more than the largest 64-bit integer, and a plain cast of it would be undefined.
    EXPECT_EQ(ToInteger<std::int64_t>(0x1p63), std::numeric_limits<std::int64_t>::max());
}

TEST(Numbers, AGermanLocaleChangesNothing) {
    const TempFolder folder;
    const std::string generate = "localedef -i de_DE -f ISO-8859-1 '" + (folder / "de_DE").string() + "'";
    ASSERT_EQ(std::system(generate.c_str()), 0);
    // NOLINTBEGIN(concurrency-mt-unsafe): the test changes the locale on purpose, and starts no thread
    setenv("LOCPATH", folder.Path().c_str(), true);
    // Stands before the next assertion because a failing ASSERT returns at once, and a German
    // locale left behind would reach later tests in this process. The guard also runs before the
    // folder is removed, as it was declared after it.
    const ScopeGuard restore([] {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    });
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE"), nullptr);
    // NOLINTEND(concurrency-mt-unsafe)
    ASSERT_EQ(std::to_string(1.5), "1,500000");

    // The comma from std::to_string has just proved the locale active; without that check these
    // expectations could pass under "C" and show nothing.
    EXPECT_EQ(FormatReal(12345.5), "12345.5");
    EXPECT_EQ(FormatReal(1.5e20), "1.5e+020");
    EXPECT_EQ(FormatRoundedToStep(12345.678, 0.01), "12345.68");
    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(ParseNumber("1,5"), std::nullopt);
}

}  // namespace
}  // namespace murvel::test
