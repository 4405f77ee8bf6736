/*
 * Compiles texts and looks at what the grammar accepts, which line an error names, how literals
 * are read and how operators group. ExpectKinds tries a text as program, expression and condition.
 * Other tests evaluate or run the result, as grouping and escapes show only in values. The last
 * ones push length, memory, nesting and threads.
 */
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "calc/language/parse.h"
#include "tests/calc/language/language_fixture.h"
#include "tests/foundation/allocation_meter.h"

namespace murvel::test {
namespace {

std::string Repeated(std::string_view text, int times) {
    std::string result;
    for (int time = 0; time < times; ++time) {
        result += text;
    }
    return result;
}

class Syntax : public LanguageTest {
protected:
    // The kind of each text, followed by the messages of compiling it as a program.
    void ExpectKinds(std::initializer_list<Case> cases) {
        for (const auto& [text, expected] : cases) {
            // Just the attempt as a program may report. The other two are quiet, so an error
            // appears once in the expected text.
            std::string kind = ParseProgram(text) ? "program" : "";
            kind += ParseExpression(text, Report::Quiet) ? "expression" : "";
            kind += ParseCondition(text, Report::Quiet) ? "condition" : "";
            // Some texts have hundreds of thousands of characters, so a failure prints the first
            // 80.
            EXPECT_EQ(kind + Messages(), expected) << text.substr(0, 80);
        }
    }

    // The text must compile, since the tree is used without a test for null.
    std::string Literal(const std::string& text) {
        return ParseExpression(text)->EvaluateValue(context).GetString();
    }
};

// Keywords match whole words in their exact case: dox, Do, True and summe are ordinary names.
TEST_F(Syntax, TheTextAloneDecidesItsKind) {
    ExpectKinds({{"", "program"},
                 {" ;;; // x\n /* y */", "program"},
                 {"x = 1; t.do { } if (x < 1) { }", "program"},
                 {"dox = Do + DO + True + summe + abs2;", "program"},
                 {"x", "expression"},
                 {"(x)", "expression"},
                 {"if (x < 1, 2, 3)", "expression"},
                 {"a * (-b) + -c - -d", "expression"},
                 {"TRUE", "condition"},
                 {"((x < 1)) & TRUE", "condition"},
                 {"same(x)", "condition"}});
}

// None of these compiles as any of the three kinds. A sign after * needs brackets, as in a * (-b),
// and an exponent needs a decimal point and a small e: 1e5 fails where 2.5e3 is read. A bracketed
// variable is an expression and cannot stand beside &.
TEST_F(Syntax, RefusesWhatTheGrammarLacks) {
    for (const char* text : {"x = 1",
                             "if (TRUE) { } else if (TRUE) { }",
                             "if (TRUE) x = 1;",
                             "repeat { } while (TRUE)",
                             "a[1][2]",
                             "x.y",
                             "not(x)",
                             "count(x)",
                             "sum()",
                             "if(x, 1, 2)",
                             "a * -b",
                             "a < b < c",
                             "(x) & TRUE",
                             "pi",
                             "abs(1, 2)",
                             "sum = 1;",
                             "min = 1;",
                             "a!b",
                             "1e5",
                             "2.5E3",
                             "007",
                             "1.e05",
                             "array a;",
                             "later (1) { }",
                             "x = 1; x"}) {
        ExpectKinds({{text, "/syntax error: line 1 (or above)"}});
    }
}

TEST_F(Syntax, ErrorsNameTheLineOfTheOffendingToken) {
    EXPECT_FALSE(ParseProgram("a = 1;\r\n/* two\nthree **/ // rest\n\nb = 2\nc = 3;\n\n"));
    EXPECT_EQ(Messages(), "/syntax error: line 6 (or above)");
    EXPECT_EQ(LastErrorLine(), 6);
}

// Stray characters are skipped, so the sixth text is 1+2, and a zero byte ends the text. 0.3 is
// read as the double just above the one that C++ gives for 0.3; such small differences are why the
// last line compares with a tolerance.
TEST_F(Syntax, ReadsNumbersAndSkipsStrayCharacters) {
    ExpectValues({{".5", "0.5"},
                  {"5.", "5"},
                  {"2.5e3", "2500"},
                  {"1.e+2", "100"},
                  {"0.3", "0.30000000000000004"},
                  {"#1 $+ \xE4\xFF?!2\r", "3"},
                  {std::string("1\0+ 2", 5), "1"}});
    EXPECT_DOUBLE_EQ(Real("2.5e-3"), 0.0025);
}

// Both \" and \q give a quote. An octal escape takes up to three digits, so \1018 is A followed by
// 8, and \0 cuts the string off. 4096 characters still fit; the next test shows that one more does
// not.
TEST_F(Syntax, StringLiteralsUndoTheirEscapes) {
    EXPECT_EQ(Literal(R"("\n\r\t\"\q\\ // /*")"), "\n\r\t\"\"\\ // /*");
    EXPECT_EQ(Literal(R"("\101\1018\377\7")"), "AA8\xFF\a");
    EXPECT_EQ(Literal(R"("ab\0cd")"), "ab");
    EXPECT_EQ(Literal('"' + std::string(4096, 'a') + '"').size(), 4096U);
}

TEST_F(Syntax, AFaultyLiteralFailsEvenAfterCompleteStatements) {
    ExpectKinds(
        {{"x = 1; \"open", "/unterminated string constant: line 1 (or above)"},
         {"x = 1;\n\"open\\\ny = 2;", "/unterminated string constant: line 3 (or above)"},
         {R"(x = 1; "\8" y = 2;)", "/bad escape sequence: line 1 (or above)"},
         {R"(x "\400")", "/constant of octal escape sequence is out-of-bounds: line 1 (or above)"},
         {'"' + std::string(4096, 'a') + "\\n\"", "/string literal ist too long: line 1 (or above)"},
         {R"(x = "\x";)", "/bad escape sequence: line 1 (or above)/syntax error: line 1 (or above)"}});
}

// Unlike an open string, an open comment leaves a usable program. The line named is the one where
// the text ends.
TEST_F(Syntax, AnOpenCommentIsReportedButKeepsWhatCameBefore) {
    ExpectKinds({{"x = 1; /* open\n*", "program/open comment at end of file: line 2 (or above)"}});
}

// Minus binds tighter than plus: 1 + big - big is 1 + (big - big) = 1, where grouping from the
// left would give 0. Likewise huge * (huge / huge) avoids the overflow, and 10 - +3 - 2 is 10 - (3
// - 2) = 9.
TEST_F(Syntax, OperatorsGroupAsStoredTreatmentsExpect) {
    // Beside `big`, a 1 is lost to rounding; `huge` squared overflows.
    Given("g: big huge | 1e17 1e200");
    ExpectValues({{"10 - 3 - 2", "5"},
                  {"10 - 3 + 2", "9"},
                  {"2 + 3 * 4", "14"},
                  {"-2 + 3", "1"},
                  {"-2 - 3", "-5"},
                  {"8 / 4 / 2", "1"},
                  {"8 / 4 * 2", "4"},
                  {"1 + big - big", "1"},
                  {"big - big + 1", "1"},
                  {"1 + big + (-big)", "0"},
                  {"huge * huge / huge", "1e200"},
                  {"10 - +3 - 2", "9"}});
    // & and | share one rank and group from the right. FALSE & (TRUE | TRUE) is false, where the
    // usual precedence would give TRUE.
    ExpectTrue({"TRUE | TRUE & FALSE"});
    ExpectFalse({"FALSE & TRUE | TRUE"});
}

// These lengths and depths have to keep compiling, in contrast to the runaway ones below. The
// program first sets x to 0, so the 7 is lost and 12000 additions give 12000.
TEST_F(Syntax, LongTextsCompileAndRun) {
    ExpectValues({{fmt::format("0{}", Repeated(" + 1", 4900)), "4900"},
                  {Repeated("abs(", 490) + "-1" + Repeated(")", 490), "1"},
                  {fmt::format("len(\"\"{})", Repeated(" + \"a\"", 4900)), "4900"},
                  {Repeated("find(sum(", 245) + "1" + Repeated("))", 245), "1"}});
    ExpectTrue({Repeated("TRUE & ", 4900) + "TRUE"});
    const std::string program =
        fmt::format("x = 0;{}{}if (FALSE) {{ }}{}{}", Repeated("x = x + 1;", 12000), Repeated("do {", 440),
                    Repeated(" elsif (FALSE) { }", 3000), Repeated("}", 440));
    ExpectChecks({{program, "ok"}});
    ExpectRuns({{program, "g: x | 7", "g: x | 12000"}});
}

// Every place that writes a name shares one copy of it, and of what it remembers of where its variable
// stands, so that a long program costs its nodes and no more.
TEST_F(Syntax, AProgramPaysForEachNameOnce) {
    constexpr int kStatements = 10'000;
    const std::string program = Repeated("x = x + 1; ", kStatements);
    // Started after the text is built, so the bytes of the text are not counted.
    const AllocationMeter meter;
    const auto tree = ParseProgram(program);
    ASSERT_TRUE(tree);
    // The two variables of a statement take 40 bytes each, its literal 64, its sum 56 and its assignment 32,
    // and the list of statements grows by doubling: 248 bytes. A name of its own at each place took 536.
    EXPECT_LT(meter.Bytes(), std::size_t{kStatements} * 300);
    ExpectRuns({{program, "g: x | 2", "g: x | 10002"}});
}

// Nesting that is too deep must end in a message rather than a stack overflow. The limit depends
// on the construct: 40 pairs of count(same( are refused, while 245 pairs of find(sum( pass above.
TEST_F(Syntax, RunawayNestingIsAnError) {
    const std::string exhausted = "/memory exhausted: line 1 (or above)";
    ExpectKinds({{fmt::format("0{}", Repeated("+1", 100000)), exhausted},
                 {Repeated("-", 100000) + "1", exhausted},
                 {Repeated("TRUE|", 100000) + "TRUE", exhausted},
                 {Repeated("a[", 1000) + "1" + Repeated("]", 1000), exhausted},
                 {Repeated("do{", 1000) + Repeated("}", 1000), exhausted},
                 {Repeated("count(same(", 40) + "x" + Repeated("))", 40), exhausted}});
}

// Every thread has its own context and compiles quietly, so the compiler is what they share. The
// expected length is the thread's number, 0 to 3, so a literal mixed up between threads would
// show. The jthreads join when the vector is destroyed.
TEST_F(Syntax, ThreadsCompileSideBySide) {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([thread] {
            CMultiVarTable own;
            for (int round = 0; round < 200; ++round) {
                const auto tree =
                    ParseExpression("len(\"" + Repeated("x", thread) + "\") /* c */", Report::Quiet);
                ASSERT_TRUE(tree);
                EXPECT_EQ(tree->EvaluateReal(own), thread);
            }
        });
    }
}

}  // namespace
}  // namespace murvel::test
