/*
 * Turns a model object into a tree of nodes and back again. The constructor walks down the
 * object's children and gives each node a copy stripped of them; CopyWithChildren walks the nodes
 * and hands the copied objects back to their parents through Adopt. A node owns its children,
 * whose parent pointers and indexes are kept right by Insert and Take.
 */
#include "editor/trees/tree_node.h"

#include <utility>

#include "editor/checks/node_texts.h"
#include "foundation/text/text.h"
#include "model/programs/program.h"
#include "model/treatment/stage.h"

namespace murvel {
namespace {

void Adopt(QIVStageTreeItem& parent, std::unique_ptr<QIVStageTreeItem> child) {
    if (QIVStageTreeItemArray* list = parent.ListFor(*child)) {
        list->Append(std::move(child));
        return;
    }
    // The two screens of a stage are the only children that stand in no list.
    auto& stage = dynamic_cast<QIVStage&>(parent);
    // Both casts are on references, so a pair other than a stage and a screen throws std::bad_cast
    // instead of losing the child.
    auto& screen = dynamic_cast<QIVScreen&>(*child);
    (screen.isActiveScreen ? stage.activeScreen : stage.waitingScreen) = std::move(screen);
}

}  // namespace

TreeNode::TreeNode(Role role, std::string text) : m_role(role), m_text(std::move(text)) {}

TreeNode::TreeNode(const QIVStageTreeItem& object)
    : expanded(NodeAs<QIVAnyProgram>(&object) == nullptr),
      m_role(Role::Object),
      m_object(CloneEmptyObject(object)) {
    for (const QIVStageTreeItem* child : object.Children()) {
        Append(std::make_unique<TreeNode>(*child));
    }
    if (const auto* program = NodeAs<QIVProgram>(&object)) {
        AppendProgramLines(program->program.Text());
    }
}

// The program "a\r\nb" becomes the two nodes "a" and "b"; an empty one adds none.
void TreeNode::AppendProgramLines(std::string_view program) {
    while (!program.empty()) {
        std::string_view line = TakeUntil(program, '\n');
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        Append(std::make_unique<TreeNode>(Role::ProgramLine, std::string(line))).expanded = false;
    }
}

std::string TreeNode::Text() const {
    // A collapsed node hides its children, so its own line has to give the object's full text.
    const bool showsChildren = expanded && !m_children.empty();
    return m_object && !showsChildren ? GetTreeText(*m_object) : Caption();
}

std::string TreeNode::Caption() const {
    return m_object ? GetTreeCaption(*m_object) : m_text;
}

TreeNode* TreeNode::Child(int index) const {
    // The sibling methods rely on null for an index out of range: the first child asks for -1, the
    // last for ChildCount().
    return index >= 0 && index < ChildCount() ? m_children[index].get() : nullptr;
}

TreeNode* TreeNode::PreviousSibling() const {
    return m_parent != nullptr ? m_parent->Child(m_index - 1) : nullptr;
}

TreeNode* TreeNode::NextSibling() const {
    return m_parent != nullptr ? m_parent->Child(m_index + 1) : nullptr;
}

bool TreeNode::IsSelfOrAncestorOf(const TreeNode& node) const {
    return &node == this || (node.m_parent != nullptr && IsSelfOrAncestorOf(*node.m_parent));
}

std::vector<TreeNode*> TreeNode::Descendants() const {
    std::vector<TreeNode*> nodes;
    CollectDescendants(nodes);
    return nodes;
}

void TreeNode::CollectDescendants(std::vector<TreeNode*>& nodes) const {
    for (const auto& child : m_children) {
        nodes.push_back(child.get());
        child->CollectDescendants(nodes);
    }
}

std::unique_ptr<TreeNode> TreeNode::Clone() const {
    auto copy = std::make_unique<TreeNode>(m_role, m_text);
    copy->expanded = expanded;
    copy->m_object = CloneObject(m_object.get());
    for (const auto& child : m_children) {
        // Append sets the copied child's parent and index; the top of the copy has no parent until
        // it is inserted somewhere.
        copy->Append(child->Clone());
    }
    return copy;
}

std::unique_ptr<QIVStageTreeItem> TreeNode::CopyWithChildren() const {
    auto copy = CloneObject(m_object.get());
    for (const auto& child : m_children) {
        // Program lines have no object and are passed over.
        if (copy && child->m_object) {
            Adopt(*copy, child->CopyWithChildren());
        }
    }
    return copy;
}

TreeNode& TreeNode::Insert(int index, std::unique_ptr<TreeNode> child) {
    child->m_parent = this;
    // The vector holds pointers, so the returned reference stays good when later insertions move
    // its elements. The index may run from 0 to ChildCount().
    TreeNode& inserted = **m_children.insert(m_children.begin() + index, std::move(child));
    RenumberChildren(index);
    return inserted;
}

std::unique_ptr<TreeNode> TreeNode::Take(int index) {
    // An index out of range throws here, before anything has changed.
    auto child = std::move(m_children.at(index));
    m_children.erase(m_children.begin() + index);
    RenumberChildren(index);
    child->m_parent = nullptr;
    return child;
}

void TreeNode::RenumberChildren(int from) {
    // After index 1 of four children is taken, the former 2 and 3 become 1 and 2; those before it
    // keep their index.
    for (int index = from; index < ChildCount(); ++index) {
        m_children[index]->m_index = index;
    }
}

}  // namespace murvel
