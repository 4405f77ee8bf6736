// One line of an editor's tree. The tree mirrors a document: each node holds a copy of one object of the
// model without its children, and shows these as nodes of their own.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/tree/stage_tree_item.h"

namespace murvel {

class TreeNode {
public:
    // The root is never shown; its children are the top level. Only the last role has an object.
    enum class Role { Root, Background, ProgramLine, Object };

    explicit TreeNode(Role role, std::string text = {});
    // Mirrors the object with all that it holds. Everything but a program starts expanded.
    explicit TreeNode(const QIVStageTreeItem& object);
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    bool expanded = true;

    Role GetRole() const { return m_role; }
    const QIVStageTreeItem* Object() const { return m_object.get(); }
    // What the tree shows now. It may hold line breaks.
    std::string Text() const;
    // The text without what the children say: a program leaves out its first line.
    std::string Caption() const;

    // Each is null when there is no such node.
    TreeNode* Parent() const { return m_parent; }
    TreeNode* Child(int index) const;
    TreeNode* PreviousSibling() const;
    TreeNode* NextSibling() const;

    const std::vector<std::unique_ptr<TreeNode>>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    // Among its siblings.
    int Index() const { return m_index; }
    bool IsSelfOrAncestorOf(const TreeNode& node) const;
    // All nodes below this one, each before its children.
    std::vector<TreeNode*> Descendants() const;

    // A copy of the subtree, expanded alike.
    std::unique_ptr<TreeNode> Clone() const;
    // A copy of the object with all its children back in it; null for a node without one.
    std::unique_ptr<QIVStageTreeItem> CopyWithChildren() const;

    // A tree that is on show is changed by its TreeEditor alone, which tells the view.
    TreeNode& Insert(int index, std::unique_ptr<TreeNode> child);
    TreeNode& Append(std::unique_ptr<TreeNode> child) { return Insert(ChildCount(), std::move(child)); }
    std::unique_ptr<TreeNode> Take(int index);
    void SetObject(std::unique_ptr<QIVStageTreeItem> object) { m_object = std::move(object); }

private:
    void AppendProgramLines(std::string_view program);
    void RenumberChildren(int from);
    void CollectDescendants(std::vector<TreeNode*>& nodes) const;

    Role m_role;
    std::unique_ptr<QIVStageTreeItem> m_object;
    std::string m_text;
    TreeNode* m_parent = nullptr;
    int m_index = 0;
    std::vector<std::unique_ptr<TreeNode>> m_children;
};

// The node's object as a T; null when there is no node, no object, or one of another class.
template <class T>
const T* ObjectAs(const TreeNode* node) {
    return node != nullptr ? NodeAs<T>(node->Object()) : nullptr;
}

}  // namespace murvel
