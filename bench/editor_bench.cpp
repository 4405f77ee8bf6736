// Opening a tree of 5,000 nodes in its window, and editing it. Each time includes the repaint.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include <fmt/format.h>

#include <QApplication>
#include <QWidget>

#include "bench/report/report.h"
#include "editor/ui/trees/tree_views.h"
#include "plotquest/node_classes.h"
#include "tests/editor/support/test_workspace.h"

namespace murvel::bench {
namespace {

constexpr int kStages = 200;
constexpr int kItemsPerStage = 12;
constexpr int kLinesPerProgram = 7;
constexpr int kRounds = 5;
constexpr double kOpenLimitMs = 500;
constexpr double kEditLimitMs = 100;

// Each stage makes 25 nodes, and has variables of its own for the dialogs after it to know.
void AddStage(CPGXGenParam& background, int number) {
    QIVStage& stage = background.stages.AddNew();
    stage.name = fmt::format("Stage {}", number);
    std::string program;
    for (int line = 0; line < kLinesPerProgram; ++line) {
        program += fmt::format("Sum{}_{} = sum(same(Group), Profit) + {};\r\n", number, line, line);
    }
    stage.programs.AddNew<QIVProgram>().program = program;
    auto& box = stage.activeScreen.boxes.AddNew<QIVDialogWindow>();
    for (int index = 0; index < kItemsPerStage; ++index) {
        QIVInfoItem& item = box.items.AddNew();
        item.label = "How many points do you give?";
        item.variable = fmt::format("Gift{}_{}", number, index);
        item.input = true;
    }
    box.buttons.AddNew();
}

double Time(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The slowest round counts: the first one also compiles the programs.
void MeasureEdit(std::string_view what, const std::function<void()>& edit) {
    double slowest = 0;
    for (int round = 0; round < kRounds; ++round) {
        slowest = std::max(slowest, Time(edit));
    }
    ReportAtMost(fmt::format("{} in that tree", what), slowest, kEditLimitMs, "ms");
}

void MeasureEdits(Document& document) {
    TreeEditor& tree = document.GetTree();
    TreeNode& last = *tree.Root().Children().back();
    tree.Select(&test::NodeAt(tree, fmt::format("Stage {} /Active/Standard/How", kStages)));
    MeasureEdit("edit the last item", [&] { tree.EditSelectedNode(); });
    MeasureEdit("add an item", [&] { tree.AddNew(QIVInfoItem(), Prefer::Sibling); });
    MeasureEdit("move a stage from first to last",
                [&] { tree.Move(*tree.Root().Child(1), &last, Prefer::Sibling); });
    tree.Copy();
    MeasureEdit("paste a stage", [&] { tree.Paste(); });
    MeasureEdit("delete a stage and write back", [&] {
        tree.DeleteSelected();
        document.SyncViews();
    });
    tree.Select(nullptr);
    MeasureEdit("search in vain", [&] { tree.FindNext({.text = "absent"}); });
}

void MeasureLargeTree() {
    test::TestWorkspace lab;
    lab.nodeDialogs.WillConfirm();
    CPGXGameParam treatment;
    for (int number = 1; number <= kStages; ++number) {
        AddStage(treatment.GetBackground(), number);
    }
    SaveTreatment(lab.folder / "large.smx", treatment);

    std::shared_ptr<Document> document;
    std::unique_ptr<QWidget> view;
    const double opening = Time([&] {
        document = lab.workspace.Open(lab.folder / "large.smx");
        view.reset(NewTreeView(document));
        view->show();
    });
    ReportAtMost(fmt::format("open a tree of {} nodes", document->GetTree().Root().Descendants().size()),
                 opening, kOpenLimitMs, "ms");
    MeasureEdits(*document);
}

}  // namespace
}  // namespace murvel::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    return murvel::bench::RunMeasurements(murvel::bench::MeasureLargeTree);
}
