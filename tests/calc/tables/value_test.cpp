/*
 * Pins down single values: which assignments convert, which comparisons hold, how a value reads as
 * text and how two types combine. Operands in the first two tests are literals that MakeValue
 * turns into values: a bare number is a Real, a trailing i marks an Int, quotes a String.
 */
#include "calc/values/value.h"

#include <gtest/gtest.h>

#include "tests/calc/support/table_notation.h"

namespace murvel::test {
namespace {

// A refused row repeats its target as the result, since Assign must then leave the value alone. An
// allowed row keeps the target's type: 9 = -3i gives the Real -3.
TEST(ValueTest, AssignmentConvertsOrLeavesTheTarget) {
    const struct {
        const char* target;
        const char* source;
        const char* result;
        bool allowed;
    } cases[] = {
        {"9", "2.5", "2.5", true},      {"9", "-3i", "-3", true},        {"9", "TRUE", "1", true},
        {"9", "'4'", "9", false},       {"9i", "2.7", "9i", false},      {"9i", "4i", "4i", true},
        {"9i", "TRUE", "1i", true},     {"9i", "'4'", "9i", false},      {"'a'", "0.1", "'0.1'", true},
        {"'a'", "-7i", "'-7'", true},   {"'a'", "TRUE", "'TRUE'", true}, {"'a'", "'b\"'", "'b\"'", true},
        {"FALSE", "0.5", "TRUE", true}, {"TRUE", "0", "FALSE", true},    {"FALSE", "-2i", "TRUE", true},
        {"TRUE", "''", "TRUE", false},  {"9", "untyped", "9", false},    {"'a'", "untyped", "'a'", false},
    };
    for (const auto& [target, source, result, allowed] : cases) {
        SCOPED_TRACE(std::string(target) + " = " + source);
        CValue value = MakeValue(target);
        // CanAssignFrom has to be asked first, because Assign changes the value that it judges.
        EXPECT_EQ(value.CanAssignFrom(MakeValue(source)), allowed);
        EXPECT_EQ(value.Assign(MakeValue(source)), MakeValue(result));
    }
}

// Strings go by unsigned byte: 'B' comes before 'a', and 0xE4 after 'z', where a signed char would
// put it first.
TEST(ValueTest, ComparesOnlyWithinOneType) {
    const struct {
        const char* left;
        const char* right;
        const char* holds;
    } cases[] = {
        {"1", "2", "< <= "},
        {"2i", "2i", "<= == >= "},
        {"TRUE", "FALSE", ">= > "},
        {"'ab'", "'abc'", "< <= "},
        {"'B'", "'a'", "< <= "},
        {"'\xE4'", "'z'", ">= > "},
        {"1", "1i", ""},
        {"NaN", "NaN", ""},
        {"0", "''", ""},
    };
    for (const auto& [left, right, holds] : cases) {
        const CValue a = MakeValue(left);
        const CValue b = MakeValue(right);
        std::string found;
        found += a.IsLess(b) ? "< " : "";
        found += a.IsLessOrEqual(b) ? "<= " : "";
        found += a.IsEqual(b) ? "== " : "";
        found += a.IsGreaterOrEqual(b) ? ">= " : "";
        found += a.IsGreater(b) ? "> " : "";
        EXPECT_EQ(found, holds) << left << " and " << right;
    }
}

TEST(ValueTest, TextFormEscapesWhatWouldBreakADataFile) {
    // The carriage return passes through as it is; quote, backslash, tab and line feed are
    // escaped.
    EXPECT_EQ(CValueString("a\"\\\t\r\n").ToText(), "\"a\\q\\\\\\t\r\\n\"");
    EXPECT_EQ(CValueReal(1e16).ToText(), "1e+016");
    EXPECT_EQ(CValueInt(-2147483647 - 1).ToText(), "-2147483648");
    EXPECT_EQ(CValue().ToText(), "");
}

TEST(ValueTest, TypeRules) {
    constexpr ValueType types[] = {ValueType::None, ValueType::Real, ValueType::Int, ValueType::String,
                                   ValueType::Boolean};
    std::string compatible;
    std::string combined;
    for (const ValueType a : types) {
        for (const ValueType b : types) {
            compatible += TypesCompatible(a, b) ? 'y' : '.';
            combined += ".RISB"[static_cast<int>(CombineResultTypes(a, b))];
        }
        compatible += ' ';
        combined += ' ';
    }
    // Each group holds one a, with b running through the types in order. The relation has a
    // direction: Real goes with Int, but Int not with Real, although both pairs combine to Real.
    EXPECT_EQ(compatible, "..... .yy.y ..y.y ...y. .yy.y ");
    EXPECT_EQ(combined, "..... .RR.R .RI.I ...S. .RI.B ");
}

}  // namespace
}  // namespace murvel::test
