// How the nodes of treatments and questionnaires describe themselves to the experimenter.
#pragma once

#include <string>

#include "model/tree/stage_tree_item.h"

namespace murvel {

// The node's essentials, as the tree shows them. It may hold line breaks.
std::string GetTreeText(const QIVStageTreeItem& node);

// The tree text of an expanded node: a program leaves out its first line, which then stands below it.
std::string GetTreeCaption(const QIVStageTreeItem& node);

// What the messages of the treatment check call the node.
std::string GetLabel(const QIVStageTreeItem& node);

}  // namespace murvel
