// Runs tables of cases against the treatment language. Tables are written as in table_notation.h.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "calc/context/multi_var_table.h"
#include "tests/calc/support/table_notation.h"
#include "tests/support/app_test.h"

namespace murvel::test {

class LanguageTest : public AppTest {
protected:
    LanguageTest() { context.SetClockAndGenerator({world.loop, app.Random()}); }

    // What iterators and arrays without bounds run to.
    static constexpr int kSubjectCount = 3;

    struct Case {
        std::string text;
        std::string expected;
    };

    struct ProgramCase {
        std::string program;
        std::string before;
        std::string after;
    };

    // Sets `context`, in which the expressions, conditions and checks below run.
    void Given(std::string_view tables, std::string_view scopes = "g");

    // Each expression passes its check and has the value.
    void ExpectValues(std::initializer_list<Case> cases);
    void ExpectTrue(std::initializer_list<std::string> conditions) { ExpectTruth(conditions, true); }
    void ExpectFalse(std::initializer_list<std::string> conditions) { ExpectTruth(conditions, false); }

    // Each program, run unchecked in the first record of its first table, leaves those tables.
    void ExpectRuns(std::initializer_list<ProgramCase> cases);
    void ExpectRunsInCheckMode(std::initializer_list<ProgramCase> cases);

    // Each program, checked in a copy of the context, gives that outcome: "ok", or "refused", followed by the
    // messages, each after "/".
    void ExpectChecks(std::initializer_list<Case> cases);

    // "/first/second"; empty when no message was shown since the last call.
    std::string Messages();

    double Real(std::string_view expression);
    void Execute(std::string_view program);

    CMultiVarTable context = MakeContext("g: unused | 0", "g", kSubjectCount);

private:
    void ExpectTruth(std::initializer_list<std::string> conditions, bool truth);
    void ExpectRun(const ProgramCase& run, bool checkMode);
};

}  // namespace murvel::test
