/*
 * Searches the captions of a tree's nodes in the order of display, or in reverse. FindInTree lists
 * the nodes, brings the sought text and each caption into the same comparable form, and lets
 * Contains judge each pair.
 */
#include "editor/trees/tree_search.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "calc/language/builtins/strings.h"
#include "editor/trees/tree_node.h"
#include "foundation/app/app.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// In UTF-8, because the second byte of a Chinese or Japanese character may look like a letter.
std::string Comparable(std::string_view text, bool matchCase) {
    return GetTheApp().ToUtf8(matchCase ? std::string(text) : builtins::Lower(text));
}

// In UTF-8 every byte of a character beyond ASCII is 0x80 or more, so such characters count as
// parts of words.
bool IsWordCharacter(char c) {
    constexpr unsigned char kFirstBeyondAscii = 0x80;
    return IsLetter(c) || IsDigit(c) || c == '_' || static_cast<unsigned char>(c) >= kFirstBeyondAscii;
}

bool Contains(std::string_view text, std::string_view sought, bool wordOnly) {
    // A hit inside a word does not end the search: for the whole word "in", "print in" fails at 2,
    // after the "r", and succeeds at 6.
    for (auto begin = text.find(sought); begin != text.npos; begin = text.find(sought, begin + 1)) {
        const auto end = begin + sought.size();
        const bool startsWord = begin == 0 || !IsWordCharacter(text[begin - 1]);
        const bool endsWord = end == text.size() || !IsWordCharacter(text[end]);
        if (!wordOnly || (startsWord && endsWord)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TreeNode* FindInTree(const TreeNode& root, const TreeNode* from, const CFindInfo& info) {
    std::vector<TreeNode*> nodes = root.Descendants();
    if (!info.downward) {
        std::ranges::reverse(nodes);
    }
    // A null `from`, or one that is not below the root, is not found, and the search then starts
    // with the first node of the list. Otherwise `from` itself is skipped, so that repeating a
    // search moves on.
    const auto start = std::ranges::find(nodes, from);
    const std::string sought = Comparable(info.text, info.matchCase);
    const auto hit = std::find_if(
        start == nodes.end() ? nodes.begin() : start + 1, nodes.end(), [&](const TreeNode* node) {
            return Contains(Comparable(node->Caption(), info.matchCase), sought, info.wordOnly);
        });
    return hit != nodes.end() ? *hit : nullptr;
}

}  // namespace murvel
