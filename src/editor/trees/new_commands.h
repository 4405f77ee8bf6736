// The commands that add a node to a tree, in the order of their menus.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "editor/trees/tree_editor.h"

namespace murvel {

struct NewNodeCommand {
    // Empty for an entry of the document's menu itself.
    std::string_view submenu;
    std::string_view text;
    // As in "Ctrl+Alt+S"; empty for none.
    std::string_view keys;
    // What the status bar calls the node, with its article.
    std::string_view noun;
    Prefer prefer;
    std::unique_ptr<QIVStageTreeItem> (*make)();
};

std::span<const NewNodeCommand> TreatmentNewCommands();
std::span<const NewNodeCommand> QuestionnaireNewCommands();

}  // namespace murvel
