// Loading, checking, exporting and importing a large treatment, and how each grows with its size.
#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "bench/report/report.h"
#include "editor/checks/treatment_check.h"
#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "tests/plotquest/support/document_bytes.h"
#include "tests/plotquest/support/full_documents.h"
#include "tests/support/fake_loop.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

constexpr int kRounds = 5;
constexpr int kSubjects = 100;

// Every stage holds every kind of box, and every cell a program of its own.
std::unique_ptr<CPGXGameParam> MakeTreatment(int stages, int periods) {
    std::unique_ptr<CPGXGameParam> treatment = test::MakeFullTreatment();
    CPGXGenParam& background = treatment->GetBackground();
    while (background.stages.Count() < stages) {
        background.stages.AddNew(background.stages[0]).name =
            fmt::format("Stage {}", background.stages.Count());
    }
    background.numSubjects = kSubjects;
    background.numPracticePeriods = 0;
    background.numActualPeriods = periods;
    treatment->SyncWithGenParam();
    for (int row = 0; row < periods; ++row) {
        for (int subject = 0; subject < kSubjects; ++subject) {
            CPGXSubjectParam& cell = treatment->GetCell(row, subject);
            cell.group = subject % background.numGroups + 1;
            cell.program = fmt::format("Value = {}; Cost = {};", subject, row);
        }
    }
    return treatment;
}

// Lowers `best` to the time of this run, if it was faster.
void KeepBest(double& best, const std::function<bool()>& run) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) {
        throw std::runtime_error("The treatment was refused");
    }
    const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
    best = std::min(best, time.count());
}

// In milliseconds.
struct Times {
    double load = std::numeric_limits<double>::infinity();
    double check = load;
    double exportText = load;
    double importText = load;
};

Times Measure(int stages, int periods) {
    const std::string bytes = test::SavedBytes(*MakeTreatment(stages, periods));
    Times times;
    test::FakeLoop clock;
    RandomGenerator random(1);
    const ClockAndGenerator world{clock, random};
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<CPGXGameParam> loaded;
        std::unique_ptr<CPGXGameParam> imported;
        std::string text;
        CLevelCounter path;
        KeepBest(times.load, [&] { return (loaded = test::TreatmentFromBytes(bytes).treatment) != nullptr; });
        KeepBest(times.check, [&] { return CheckTreatment(*loaded, world, path); });
        KeepBest(times.exportText, [&] { return !(text = ExportTreatmentText(*loaded, "")).empty(); });
        KeepBest(times.importText,
                 [&] { return (imported = ImportDocumentText(text).treatment) != nullptr; });
    }
    return times;
}

void MeasureLargeTreatment() {
    const Times fifth = Measure(50, 20);
    const Times whole = Measure(250, 100);
    ReportAtMost("load and check 250 stages, 100 subjects by 100 periods", whole.load + whole.check, 500,
                 "ms");
    const std::pair<const char*, double Times::*> steps[] = {{"load", &Times::load},
                                                             {"check", &Times::check},
                                                             {"export", &Times::exportText},
                                                             {"import", &Times::importText}};
    for (const auto& [name, time] : steps) {
        Report(fmt::format("{} that treatment", name), whole.*time, "ms");
        ReportAtMost("the same, against a fifth of its size", whole.*time / fifth.*time, 8, "times");
    }
}

}  // namespace
}  // namespace murvel::bench

int main() {
    return murvel::bench::RunMeasurements([] {
        const murvel::test::TestApp testApp;
        murvel::RegisterPlotQuestClasses();
        murvel::bench::MeasureLargeTreatment();
    });
}
