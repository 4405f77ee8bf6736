/*
 * Checks which variables a text declares in a target context when the tables of a source context
 * tell where each name belongs. Every case runs through one helper, which starts from an empty
 * target, lets the declaring function fill it and lists the outcome as one string. Declaring
 * follows all the branches, unlike evaluation, which skips some.
 */
#include "calc/language/text_functions.h"
#include "tests/calc/language/language_fixture.h"

namespace murvel::test {
namespace {

class Declaration : public LanguageTest {
protected:
    Declaration() { Given("g: x n s a[1] a[2] | 1 2i 'a' 3 4; t: x y z | 5 6 7"); }

    // Each text declares those variables, with reset values, in a context with the same tables but no
    // variables.
    template <class Text>
    void ExpectDeclared(void (*declare)(const Text&, CMultiVarTable&, const CMultiVarTable&),
                        std::initializer_list<Case> cases) {
        for (const auto& [text, expected] : cases) {
            CMultiVarTable target;
            // One record per table is needed to read the reset values back; the variables listed
            // below can only come from the declaring function.
            target.AddRecord("g");
            target.AddRecord("t");
            target.SetScope("g", 0);
            declare(text, target, context);
            std::string names;
            for (int table = 0; table < target.GetTableCount(); ++table) {
                for (const std::string& name : target.GetTable(table).GetNames()) {
                    const CValue cell = *target.GetTable(table).GetCell(name, 0);
                    names += fmt::format(" {}.{}={}", target.GetTableName(table), name, Describe(cell));
                }
            }
            // Messages are appended to the names, so a case without one also shows that the text
            // was taken silently.
            EXPECT_EQ(names + Messages(), expected) << text;
            EXPECT_EQ(DescribeScopes(target), "g:0") << text;
        }
    }
};

TEST_F(Declaration, ExpressionsDeclareWhatTheyReadWhereTheyFindIt) {
    // An index declares the whole array, as a[n] shows. Under same(), x is declared in both t and
    // g, since it is read in both. An iterator's own variable hides g.x and is not declared.
    ExpectDeclared(DeclareExpressionVariables,
                   {{"if (x > 0, mid(s, 1, unknown), s)", " g.x=0 g.s=''"},
                    {"a[n]", " g.a[1]=0 g.a[2]=0 g.n=0i"},
                    {"t.regressionslope(x > n, y, z)", " g.n=0i t.x=0 t.y=0 t.z=0"},
                    {"t.count(same(x))", " g.x=0 t.x=0"},
                    {"iterator(i, n, 0, x).sum(i + t.sum(y))", " g.n=0i g.x=0 t.y=0"},
                    {"iterator(x).sum(x)", ""},
                    {"x +", "/syntax error: line 1 (or above)"},
                    {"", ""}});
    // Both sides count here, although TRUE alone decides the result.
    ExpectDeclared(DeclareConditionVariables, {{"TRUE | not(x < n)", " g.x=0 g.n=0i"}});
    ExpectDeclared(DeclareColorVariables, {{"rgb(x, , n)", " g.x=0 g.n=0i"}, {"x", ""}});
}

TEST_F(Declaration, ProgramsDeclareEveryBranch) {
    // Assigned variables are declared like those that are read, and the iterator's i is left out.
    ExpectDeclared(DeclareProgramVariables,
                   {{"if (x > 0) { } elsif (n > n) { } else { s = s; }", " g.x=0 g.n=0i g.s=''"},
                    {"t.do { repeat { y = 1; } while (z > 0); }", " t.z=0 t.y=0"},
                    {"later (x) do { t.new { x = 1; } }", " g.x=0 t.x=0"},
                    {"array a[n]; iterator(i, x).do { a[i] = i; }", " g.a[1]=0 g.a[2]=0 g.n=0i g.x=0"}});
}

TEST_F(Declaration, InsertsDeclareAllThatTheirExpansionEvaluates) {
    // Without the leading <> nothing is declared. Inserts nested in the quoted options count too,
    // but nothing does from the broken "n +" onward.
    ExpectDeclared(DeclareInsertVariables,
                   {{"<x|1>", ""},
                    {"<><<n|1> <x|1> <|t.sum(y) * 2>", " g.x=0 t.y=0"},
                    {R"(<><x|!text: n = 'it''s <s|1>'; 2 = "<|!radio: 1 = '<a[1]|1>'>">)",
                     " g.x=0 g.n=0i g.s='' g.a[1]=0 g.a[2]=0"},
                    {"<><x|1> <n +|1> <s|1>", " g.x=0"}});
}

}  // namespace
}  // namespace murvel::test
