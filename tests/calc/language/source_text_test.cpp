/*
 * Covers the texts that keep their source beside the compiled tree, and the functions that
 * evaluate or check them. A text can be empty, faulty or compiled, and the tests pin down which
 * fallback or message follows from each. Colors are texts of the form rgb(r,g,b), split first and
 * then evaluated part by part.
 */
#include "calc/language/text_functions.h"
#include "tests/calc/language/language_fixture.h"

namespace murvel::test {
namespace {

using SourceTexts = LanguageTest;

constexpr char kSyntaxError[] = "/syntax error: line 1 (or above)";

// An empty program is a valid tree, while an empty condition has no tree and still is not faulty.
// An expression such as x + 1 is faulty as a condition.
TEST_F(SourceTexts, TellEmptyFromFaulty) {
    EXPECT_TRUE(ProgramText().Tree());
    EXPECT_FALSE(ConditionText().Tree());
    EXPECT_FALSE(ConditionText().IsFaulty());
    EXPECT_TRUE(ConditionText("x + 1").IsFaulty());
    EXPECT_TRUE(ConditionText("x <").IsFaulty());
    EXPECT_EQ(Messages(), "");
}

// The second evaluation uses a copy and adds no message, so a copy knows that the error was shown.
// A check reports it again. Assigning a new text drops the old tree and fault.
TEST_F(SourceTexts, ShowASyntaxErrorOnceInUseAndAtEveryCheck) {
    ExpressionText text = "1 +";
    EXPECT_EQ(EvaluateExpressionText(text, context, 7), 7);
    EXPECT_EQ(EvaluateExpressionText(ExpressionText(text), context, 7), 7);
    EXPECT_EQ(Messages(), kSyntaxError);
    EXPECT_FALSE(CheckExpressionText(text, context));
    EXPECT_EQ(Messages(), kSyntaxError);

    text = "2 +";
    EXPECT_FALSE(text.Compile(Report::Quiet));
    EXPECT_FALSE(text.Tree());
    text = "1 + 2";
    EXPECT_EQ(EvaluateExpressionText(text, context, 7), 3);
    EXPECT_EQ(Messages(), "");
}

// The fallback 7 stands in for an empty text, not for a value without a number: "text" evaluates
// to 0.
TEST_F(SourceTexts, EmptyTextsAndOtherKindsAreSilent) {
    EXPECT_FALSE(CheckExpressionText("", context));
    EXPECT_TRUE(CheckExpressionTextOrEmpty("", context));
    EXPECT_FALSE(CheckExpressionTextOrEmpty("TRUE", context));
    EXPECT_FALSE(CheckConditionText("1", context));
    EXPECT_TRUE(CheckConditionTextOrEmpty("", context));
    EXPECT_FALSE(CheckProgramText("1", context));
    EXPECT_TRUE(EvaluateCondition("", context, true));
    EXPECT_FALSE(EvaluateCondition("1 > 2", context, true));
    EXPECT_EQ(EvaluateExpressionText("", context, 7), 7);
    EXPECT_EQ(EvaluateExpressionText("\"text\"", context, 7), 0);
    EXPECT_EQ(Messages(), "");
}

using Colors = LanguageTest;

// The comma inside max(a,b) does not split. With too many commas the rest stays in the third part;
// with too few parts the outputs are left untouched.
TEST_F(Colors, AreSplitAtTheOuterCommas) {
    for (const auto& [text, expected] :
         {Case{"rgb(max(a,b), 0,1) ", "true max(a,b)| 0|1"}, Case{"rgb(1,2,3,4)", "false 1|2|3,4"},
          Case{"x(1,2,3)(4)", "false 1|2|3"}, Case{"rgb(1,2)", "false -|-|-"},
          Case{"rgb(1,2,3", "false -|-|-"}, Case{"(1,2,3)", "false -|-|-"}}) {
        std::string first = "-", second = "-", third = "-";
        const bool split = SplitColorText(text, first, second, third);
        EXPECT_EQ(fmt::format("{} {}|{}|{}", split, first, second, third), expected);
    }
}

// Fractions are scaled by 255 and rounded: 0.5 gives 127.5, so 128. Infinity clamps to 255, while
// 0 / 0 and an empty part count as 0. Two decimals lose detail on the way back: 32 is written as
// 0.13, which would read as 33.
TEST_F(Colors, AreClampedFractions) {
    const Color fallback{1, 2, 3};
    EXPECT_EQ(EvaluateColorText("rgb(1, 0.5, 0)", context, fallback), (Color{255, 128, 0}));
    EXPECT_EQ(EvaluateColorText("rgb(-1, 1 / 0, 0.25)", context, fallback), (Color{0, 255, 64}));
    EXPECT_EQ(EvaluateColorText("rgb(0 / 0, , 1)", context, fallback), (Color{0, 0, 255}));
    EXPECT_EQ(EvaluateColorText("rgb(1, 1)", context, fallback), fallback);
    EXPECT_EQ(ColorToText({255, 128, 32}), "rgb(1.00,0.50,0.13)");
}

TEST_F(Colors, PassTheCheckWhenAllThreePartsDo) {
    EXPECT_TRUE(CheckColorText("rgb(1, \"a\", 0)", context));
    EXPECT_TRUE(CheckColorTextOrEmpty("", context));
    EXPECT_FALSE(CheckColorTextOrEmpty("red", context));
    EXPECT_FALSE(CheckColorText("rgb(1, 1, z)", context));
    EXPECT_EQ(Messages(), "/Unknown variable: z");
    EXPECT_FALSE(CheckColorText("rgb(1, +, 1)", context));
    EXPECT_EQ(Messages(), kSyntaxError);
}

}  // namespace
}  // namespace murvel::test
