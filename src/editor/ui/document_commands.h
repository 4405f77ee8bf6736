// The commands and the question that all windows of a document share.
#pragma once

#include "editor/documents/workspace.h"
#include "platform/view_commands.h"

namespace murvel {

// Each makes an action of the view, which must keep the document alive.
QAction* NewExportCommand(QWidget& view, Document& document);
QAction* NewCheckCommand(QWidget& view, Document& document);
QAction* NewStartCommand(QWidget& view, Document& document);
QAction* NewUtilitiesMenu(QWidget& view, CPGXServerDoc& document);

// For DocumentWindows::AskToSave.
SaveChoice AskToSaveChanges(const Document& document);

}  // namespace murvel
