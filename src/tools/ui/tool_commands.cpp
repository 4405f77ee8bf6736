/*
 * Connects menu commands to the file tools. A command first obtains its input, either from a file
 * chooser or from a tool's own dialog, and does nothing more if the user cancels. The tool then
 * runs synchronously inside RunTool(), which shows the wait cursor and turns a lack of memory into
 * a message. Because of that, the work may refer to the caller's local variables.
 */
#include "tools/ui/tool_commands.h"

#include <filesystem>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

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

// An input too big for the machine ends the tool with a message, not the program. What it had written stays
// behind as an incomplete output, as after any other failure of a write.
template <typename Work>
void RunTool(QWidget& window, std::string_view title, const Work& work) {
    try {
        // The cursor object lives inside the try block, so it is gone before the handler shows its
        // message.
        const WaitCursor waitCursor(window);
        work();
    } catch (const std::bad_alloc&) {
        // The title is put into a sentence, which is why one command passes "the simulation" and
        // not a menu caption.
        ShowMessage(fmt::format("There is not enough memory to finish {}.", title));
    }
}

void RunOnChosenFiles(QWidget& window, std::string_view title, void (*tool)(PathSpan)) {
    const std::vector<std::filesystem::path> paths = AskOpenFileNames();
    if (!paths.empty()) {
        RunTool(window, title, [&] { tool(paths); });
    }
}

// Only Dialog is named by the caller. Request is deduced from the tool's signature, so JoinFiles
// makes it JoinRequest, and the dialog's Request() has to return a matching type.
template <typename Dialog, typename Request>
void RunAfterDialog(QWidget& window, std::string_view title, void (*tool)(const Request&)) {
    // The request is taken from the dialog as a value of its own, so the tool does not depend on
    // the dialog's widgets.
    const std::optional<Request> request =
        RunModal(new Dialog(&window), [](const Dialog& dialog) { return std::optional(dialog.Request()); });
    if (request) {
        RunTool(window, title, [&] { tool(*request); });
    }
}

}  // namespace

void SeparateTablesCommand(QWidget& window) {
    // A lambda without captures converts to the plain function pointer that RunOnChosenFiles()
    // takes, and fixes the mode on the way.
    RunOnChosenFiles(window, "Separate Tables",
                     [](PathSpan paths) { SeparateTables(paths, SeparateMode::Session); });
}

void JoinSbjFileCommand(QWidget& window) {
    RunOnChosenFiles(window, "Join *.sbj file", JoinSbjFile);
}

void JoinFilesCommand(QWidget& window) {
    RunAfterDialog<CToolJoinDialog>(window, "Join Files", JoinFiles);
}

void AppendFilesCommand(QWidget& window) {
    RunAfterDialog<CFileListDialog>(window, "Append Files", AppendFiles);
}

void TransposeSbjFilesCommand(QWidget& window) {
    RunOnChosenFiles(window, "Transpose *.sbj File", TransposeSbjFiles);
}

void SplitFilesCommand(QWidget& window) {
    RunOnChosenFiles(window, "Split Files", SplitFiles);
}

void ExpandTimefileCommand(QWidget& window) {
    RunAfterDialog<CToolExpandTimefileDialog>(window, "Expand Timefile", ExpandTimefile);
}

void FixFilesCommand(QWidget& window) {
    RunOnChosenFiles(window, "Fix File", FixFiles);
}

void DoSimulationCommand(QWidget& window) {
    if (const auto path = AskOpenFileName({.proposal = "*.txt", .defaultExtension = "txt"})) {
        QIVApp& app = GetTheApp();
        RunTool(window, "the simulation", [&] { DoSimulation(*path, app.World().clock, app.Random()); });
    }
}

void SeparateSimulationTablesCommand(QWidget& window) {
    RunOnChosenFiles(window, "Separate Simulation Tables",
                     [](PathSpan paths) { SeparateTables(paths, SeparateMode::Simulation); });
}

}  // namespace murvel
