/*
 * Expands inserts, written <expression|format> in a text that starts with <>, against one small
 * table. ExpectExpansions joins output, error and messages into one string, so a case also fails
 * on an error or message that it does not name. The last two tests expand without it, one to reuse
 * a kept text and one to pass a filter.
 */
#include <string>

#include "calc/language/text_functions.h"
#include "tests/calc/language/language_fixture.h"

namespace murvel::test {
namespace {

class Inserts : public LanguageTest {
protected:
    Inserts() { Given("g: x n b s step | 3.14159 5i TRUE 'a<b>' 0.5"); }

    // The expansion, then the error in brackets, then the messages.
    void ExpectExpansions(std::initializer_list<Case> cases, std::string_view defaultExpression = {}) {
        for (const auto& [text, expected] : cases) {
            // Were the expansion appended instead of replacing the old content, the case that
            // expects "" would give "stale".
            std::string out = "stale";
            const std::string error = CStringParser(text).ExpandInserts(context, out, defaultExpression);
            EXPECT_EQ(out + (error.empty() ? "" : "[" + error + "]") + Messages(), expected) << text;
        }
    }
};

TEST_F(Inserts, OnlyAMarkedTextIsExpanded) {
    ExpectExpansions({{"<x|1> <<", "<x|1> <<"},
                      {"", ""},
                      {"<>", ""},
                      {"<>a<<b|c>\"'", "a<b|c>\"'"},
                      {"<>\xFF<x|1>\xFF!", "\xFF"
                                           "3\xFF!"}});
}

// A real goes to the nearest multiple of the step: 13.14159 by 5 gives 15, and 0.7 by 0.25 gives
// 0.75, shown as 0.8. The integer n is not rounded, so 5 by 2 stays 5.
TEST_F(Inserts, FormatsGiveTheStep) {
    ExpectExpansions({{"<>x = <x|0.01>.", "x = 3.14."},
                      {"<>< x + 10 | 5 >", "15"},
                      {"<><0.7|0.25>", "0.8"},
                      {"<><x|step> <x|step / 50>", "3.0 3.14"},
                      {"<><n|2> <n|0.01>", "5 05"},
                      {"<><s|1> <b|1> [<|1>]", "a<b> TRUE []"},
                      {"<><if (x > 3, 1, 2)|1>", "1"}});
}

TEST_F(Inserts, TheDefaultStandsInForAnEmptyExpression) {
    ExpectExpansions({{"<>< |0.1> <n|1>", "3.1 5"}}, "x");
    ExpectExpansions({{"<><n|1> <|1>", "5 [Illegal variable name]"}}, "x +");
}

// At 2.5 the entries 2 and 3 are equally near and the earlier one wins; TRUE counts as 1. Inside
// an entry an empty expression means the value that chose it, so <|0.1> gives 3.1.
TEST_F(Inserts, LayoutsChooseTheNearestEntry) {
    const std::string layout = "|!text: 1 = 'low'; 2 = 'mid' 1 + 2 = \"high\" ; >";
    ExpectExpansions({{"<><2.4" + layout, "mid"},
                      {"<><2.5" + layout, "mid"},
                      {"<><2.6" + layout + "!", "high!"},
                      {"<><-7" + layout, "low"},
                      {"<><b" + layout, "low"},
                      {"<>(<x| ! button :>)", "()"},
                      {R"(<><n|!radio: 5 = "a""b'<<;>"; 9 = 'c'>)", "a\"b'<;>"},
                      {"<><x|!radiosequence: 0 = 'about <|0.1>, <n|0.1>, <s|1>'>", "about 3.1, 5.0, a<b>"},
                      {"<><x|!text: 3 = '<n|!text: 1 = \"one\"; 5 = \"five\">'>", "five"}});
}

// The value of `endless` inserts itself twice, so its expansion has to stop at some depth with an
// error.
TEST_F(Inserts, AFormatMayComputeALayout) {
    context.SetValue("layout", CValueString(" !text: 0 = 'no'; 3 = 'yes <|1>';"));
    context.SetValue("endless", CValueString("!text: 0 = '<|endless><|endless>';"));
    ExpectExpansions({{"<><x|layout>.", "yes 3."}, {"<>a<x|endless>", "a[Format not recognized]"}});
}

// What was expanded before the error stays in the output. In the last case x chooses entry 3, yet
// the unknown z in entry 9 still fails the insert.
TEST_F(Inserts, TheFirstErrorEndsTheExpansion) {
    ExpectExpansions(
        {{"<>a<x|1>b<x", "a3b[Error while interpreting included variable]"},
         {"<>a<x +|1>", "a[Error while interpreting included variable]"},
         {"<>a<z|?>", "a[error in expression]/Unknown variable: z"},
         {"<>a<x|!text: 3 = 'x'; 9 = '<z|1>'>", "a[Format not recognized]/Unknown variable: z"}});
    // Layouts opened 50000 deep and left unclosed must end in an error, not exhaust the call
    // stack.
    std::string deep;
    for (int level = 0; level < 50000; ++level) {
        deep += "|!text:1='<";
    }
    for (const std::string& insert : std::initializer_list<std::string>{
             "x|1", "x|>", "x|1,5>", "x|n>", "x|z>", "x|s>", "x|!radioline: 1 = 'a'>", "s|!text: 1 = 'a'>",
             "x|!text: 1 = a>", "x|!text: 1 = 'a'", "x|!text: 1 = 'a>", "x|!text: = 'a'>",
             "x|!text: 1 = '<b|1>'>", "x|!text: 1 = '<+|1>'>", "x" + deep}) {
        ExpectExpansions({{"<>a<" + insert, "a[Format not recognized]"}});
    }
}

TEST_F(Inserts, AKeptTextShowsCurrentValues) {
    const InsertText text = "<><|1>:<t.find(y)|1>";
    Given("g: a b | 1 2; t: y | 3");
    EXPECT_EQ(ExpandInserts(text, context, "a"), "1:3");
    Given("g: a b | 4 5; t: y | 'six'");
    EXPECT_EQ(ExpandInserts(text, context, "b"), "5:six");
}

// The number 3 bypasses the filter. The second a stands after "12a@2 3", hence 7: the count
// includes filtered output and what surrounds the layout.
TEST_F(Inserts, AFilterSeesEveryInsertedTextAndWhatStandsBeforeIt) {
    const InsertFilter lengthBefore = [](std::string_view before, std::string_view value) {
        return fmt::format("{}@{}", value.front(), before.size());
    };
    std::string out;
    CStringParser("<>12<s|1> <x|!text: 0 = 'unused'; 3 = '<x|1><s|1>'>")
        .ExpandInserts(context, out, {}, lengthBefore);
    EXPECT_EQ(out, "12a@2 3a@7");
}

}  // namespace
}  // namespace murvel::test
