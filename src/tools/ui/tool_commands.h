// The commands of the Tools menu and of the simulation's menu. Each asks for its files, runs to its end with
// a wait cursor, and shows its own messages. `window` is the main window.
#pragma once

class QWidget;

namespace murvel {

void SeparateTablesCommand(QWidget& window);
void JoinSbjFileCommand(QWidget& window);
void JoinFilesCommand(QWidget& window);
void AppendFilesCommand(QWidget& window);
void TransposeSbjFilesCommand(QWidget& window);
void SplitFilesCommand(QWidget& window);
void ExpandTimefileCommand(QWidget& window);
void FixFilesCommand(QWidget& window);

void DoSimulationCommand(QWidget& window);
void SeparateSimulationTablesCommand(QWidget& window);

}  // namespace murvel
