// Find in a tree, and the settings that it keeps from one search to the next.
#pragma once

#include <string>

namespace murvel {

class TreeNode;

struct CFindInfo {
    std::string text;
    bool downward = true;
    bool matchCase = false;
    bool wordOnly = false;

    bool operator==(const CFindInfo&) const = default;
};

// The nearest node after or before `from` whose text holds the one sought, collapsed nodes and program lines
// included. Without `from` the search begins at an end of the tree; it never wraps around.
TreeNode* FindInTree(const TreeNode& root, const TreeNode* from, const CFindInfo& info);

}  // namespace murvel
