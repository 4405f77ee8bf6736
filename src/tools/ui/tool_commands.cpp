#include "tools/ui/tool_commands.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"
#include "platform/modal.h"
#include "tools/batch_simulation.h"
#include "tools/fix_files.h"
#include "tools/sbj_tools.h"
#include "tools/separate_tables.h"
#include "tools/split_files.h"
#include "tools/ui/expand_timefile_dialog.h"
#include "tools/ui/file_list_dialog.h"
#include "tools/ui/join_dialog.h"
#include "tools/ui/wait_cursor.h"

namespace murvel {
namespace {

void RunOnChosenFiles(QWidget& window, void (*tool)(PathSpan)) {
    const std::vector<std::filesystem::path> paths = AskOpenFileNames();
    if (!paths.empty()) {
        const WaitCursor waitCursor(window);
        tool(paths);
    }
}

template <typename Dialog, typename Request>
void RunAfterDialog(QWidget& window, void (*tool)(const Request&)) {
    const std::optional<Request> request =
        RunModal(new Dialog(&window), [](const Dialog& dialog) { return std::optional(dialog.Request()); });
    if (request) {
        const WaitCursor waitCursor(window);
        tool(*request);
    }
}

}  // namespace

void SeparateTablesCommand(QWidget& window) {
    RunOnChosenFiles(window, [](PathSpan paths) { SeparateTables(paths, SeparateMode::Session); });
}

void JoinSbjFileCommand(QWidget& window) {
    RunOnChosenFiles(window, JoinSbjFile);
}

void JoinFilesCommand(QWidget& window) {
    RunAfterDialog<CToolJoinDialog>(window, JoinFiles);
}

void AppendFilesCommand(QWidget& window) {
    RunAfterDialog<CFileListDialog>(window, AppendFiles);
}

void TransposeSbjFilesCommand(QWidget& window) {
    RunOnChosenFiles(window, TransposeSbjFiles);
}

void SplitFilesCommand(QWidget& window) {
    RunOnChosenFiles(window, SplitFiles);
}

void ExpandTimefileCommand(QWidget& window) {
    RunAfterDialog<CToolExpandTimefileDialog>(window, ExpandTimefile);
}

void FixFilesCommand(QWidget& window) {
    RunOnChosenFiles(window, FixFiles);
}

void DoSimulationCommand(QWidget& window) {
    if (const auto path = AskOpenFileName({.proposal = "*.txt", .defaultExtension = "txt"})) {
        const WaitCursor waitCursor(window);
        QIVApp& app = GetTheApp();
        DoSimulation(*path, app.World().clock, app.Random());
    }
}

void SeparateSimulationTablesCommand(QWidget& window) {
    RunOnChosenFiles(window, [](PathSpan paths) { SeparateTables(paths, SeparateMode::Simulation); });
}

}  // namespace murvel
