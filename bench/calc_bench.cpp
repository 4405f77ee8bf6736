// The speed of the treatment language: a nested loop beside the same loop in Lua, and growing a table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "bench/report/measure.h"
#include "bench/report/report.h"
#include "calc/context/multi_var_table.h"
#include "calc/language/parse.h"
#include "calc/tables/var_table_cursor.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

constexpr int kRounds = 9;
constexpr int kSubjects = 1000;
constexpr double kNanosecondsPerVisit = 1e9 / (kSubjects * kSubjects);

constexpr char kSetUp[] =
    "iterator(i, 1000).do { t.new { Group = rounddown((i - 1) / 4, 1); C = mod(i, 21); } }";
constexpr char kProfits[] = "t.do { Profit = 20 - C + 0.4 * sum(same(Group), C); }";

// Prints the best time of nine rounds, and the sum of the profits.
constexpr char kProfitsInLua[] = R"(lua5.4 -e '
    local t = {}
    for i = 1, 1000 do t[i] = {Group = (i - 1) // 4 + 0.0, C = i % 21 + 0.0} end
    local best = math.huge
    for round = 1, 9 do
        local start = os.clock()
        for i = 1, #t do
            local me, sum = t[i], 0.0
            for j = 1, #t do
                local other = t[j]
                if other.Group == me.Group then sum = sum + other.C end
            end
            me.Profit = 20 - me.C + 0.4 * sum
        end
        best = math.min(best, os.clock() - start)
    end
    local total = 0
    for i = 1, #t do total = total + t[i].Profit end
    io.write(best, " ", total)')";

CMultiVarTable NewContext() {
    CMultiVarTable context;
    context.PushScope("globals", context.AddRecord("globals"));
    context.SetValue("Period", CValueReal(1));
    return context;
}

// Processor time, which is what Lua measures too.
double SecondsToRun(const CCalcProgram& program, CMultiVarTable& context) {
    const std::clock_t start = std::clock();
    program.Execute(context);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

std::string OutputOf(const char* command) {
    std::FILE* pipe = popen(command, "r");
    char output[256] = {};
    const bool read = pipe != nullptr && std::fgets(output, sizeof output, pipe) != nullptr;
    if (pipe == nullptr || pclose(pipe) != 0 || !read) {
        throw std::runtime_error("Lua did not run");
    }
    return output;
}

void MeasureNestedLoop() {
    CMultiVarTable context = NewContext();
    ParseProgram(kSetUp)->Execute(context);
    const auto profits = ParseProgram(kProfits);
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < kRounds; ++round) {
        best = std::min(best, SecondsToRun(*profits, context));
    }

    const std::string output = OutputOf(kProfitsInLua);
    const auto figures = Split(output, ' ');
    const double total = ParseExpression("t.sum(Profit)")->EvaluateReal(context);
    // NOLINTBEGIN(bugprone-unchecked-optional-access): value() throws, which ends the benchmark
    if (std::abs(total - ParseNumber(figures.at(1)).value()) > 1e-6) {
        throw std::runtime_error("Lua's profits differ from ours");
    }
    ReportAtMost("group profits of 1,000 subjects, per visited record", best * kNanosecondsPerVisit,
                 ParseNumber(figures.at(0)).value() * kNanosecondsPerVisit, "ns", "Lua 5.4");
    // NOLINTEND(bugprone-unchecked-optional-access)
}

struct Growth {
    double seconds = std::numeric_limits<double>::infinity();
    double bytesPerCell = 0;
};

// The bytes include the collected changes.
Growth MeasureGrowth(int records) {
    const auto program = ParseProgram(fmt::format(
        "n = 0; while (n < {}) {{ n = n + 1; t.new {{ Seller = n; Buyer = -1; Price = n / 2; }} }}",
        records));
    Growth growth;
    for (int round = 0; round < kRounds; ++round) {
        CMultiVarTable context = NewContext();
        const double before = BytesInUse();
        growth.seconds = std::min(growth.seconds, SecondsToRun(*program, context));
        const CVarTable& table = *context.FindTable("t");
        growth.bytesPerCell = (BytesInUse() - before) / (table.GetRecordCount() * table.GetVariableCount());
    }
    return growth;
}

void MeasureNewRecords() {
    const Growth few = MeasureGrowth(10'000);
    const Growth many = MeasureGrowth(100'000);
    Report("100,000 records added with new", many.seconds * 1000, "ms");
    ReportAtMost("the same, against 10,000 records", many.seconds / few.seconds, 15, "times");
    ReportAtMost("memory per numeric cell", many.bytesPerCell, 50, "bytes");
}

// A list box sorted by a key that all records share, as before the first of them has a value.
void MeasureSortedSelection() {
    constexpr int kRecords = 1'000'000;
    CMultiVarTable context = NewContext();
    CVarTable& table = context.CreateTable("t");
    table.AddVariable("Price", CValueReal());
    table.SetRecordCount(kRecords);
    CVarTableCursor cursor("t", "", "Price");
    const double milliseconds = MillisecondsOf([&] { cursor.Refresh(context); });
    if (cursor.GetSelectedCount() != kRecords) {
        throw std::runtime_error("the sorted selection lost records");
    }
    Report("1,000,000 records of one key selected and sorted", milliseconds, "ms");
}

}  // namespace
}  // namespace murvel::bench

int main() {
    return murvel::bench::RunMeasurements([] {
        const murvel::test::TestApp testApp;
        murvel::bench::MeasureNestedLoop();
        murvel::bench::MeasureNewRecords();
        murvel::bench::MeasureSortedSelection();
    });
}
