// The lists in which tree nodes own their children. A copy of a list holds clones.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "foundation/objects/archive.h"
#include "foundation/objects/object_array.h"
#include "model/tree/stage_tree_item.h"

namespace murvel {

// A child list of any element class, for code that treats all nodes alike. It never holds null. An index
// outside the list throws std::out_of_range.
class QIVStageTreeItemArray {
public:
    int Count() const { return m_nodes.Count(); }
    bool IsEmpty() const { return m_nodes.empty(); }
    QIVStageTreeItem& GetAt(int index) { return *m_nodes.at(index); }
    const QIVStageTreeItem& GetAt(int index) const { return *m_nodes.at(index); }

    // The index of that very node, or -1.
    int IndexOf(const QIVStageTreeItem& node) const { return m_nodes.IndexOf(&node); }

    // Whether the node is of the list's element class.
    virtual bool Accepts(const QIVStageTreeItem& node) const = 0;

    // A node that the list does not accept throws std::invalid_argument.
    QIVStageTreeItem& InsertAt(int index, std::unique_ptr<QIVStageTreeItem> node);
    QIVStageTreeItem& Append(std::unique_ptr<QIVStageTreeItem> node);

    std::unique_ptr<QIVStageTreeItem> TakeAt(int index) { return m_nodes.TakeAt(index); }
    void Clear() { m_nodes.clear(); }

protected:
    QIVStageTreeItemArray() = default;
    QIVStageTreeItemArray(const QIVStageTreeItemArray&) = default;
    QIVStageTreeItemArray(QIVStageTreeItemArray&&) = default;
    QIVStageTreeItemArray& operator=(const QIVStageTreeItemArray&) = default;
    QIVStageTreeItemArray& operator=(QIVStageTreeItemArray&&) = default;
    ~QIVStageTreeItemArray() = default;

    QIVObArray<QIVStageTreeItem> m_nodes;
};

template <class Node>
class NodeIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<Node>;
    using difference_type = std::ptrdiff_t;
    using pointer = Node*;
    using reference = Node&;

    NodeIterator() = default;
    explicit NodeIterator(const std::unique_ptr<QIVStageTreeItem>* place) : m_place(place) {}

    Node& operator*() const { return static_cast<Node&>(**m_place); }
    Node* operator->() const { return &**this; }
    NodeIterator& operator++() {
        ++m_place;
        return *this;
    }
    NodeIterator operator++(int) { return NodeIterator(m_place++); }
    bool operator==(const NodeIterator&) const = default;

private:
    const std::unique_ptr<QIVStageTreeItem>* m_place = nullptr;
};

// A list of `Node`s and of nodes derived from it: for (const QIVInfoItem& item : box.items) ...
// Final, and never deleted through its base, whose destructor is protected.
template <class Node>
class NodeList final : public QIVStageTreeItemArray {  // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
    Node& operator[](int index) { return static_cast<Node&>(GetAt(index)); }
    const Node& operator[](int index) const { return static_cast<const Node&>(GetAt(index)); }

    NodeIterator<Node> begin() { return NodeIterator<Node>(m_nodes.data()); }
    NodeIterator<Node> end() { return NodeIterator<Node>(m_nodes.data() + Count()); }
    NodeIterator<const Node> begin() const { return NodeIterator<const Node>(m_nodes.data()); }
    NodeIterator<const Node> end() const { return NodeIterator<const Node>(m_nodes.data() + Count()); }

    // Appends a new node and returns it.
    template <class Derived = Node, class... Arguments>
    Derived& AddNew(Arguments&&... arguments) {
        static_assert(std::is_base_of_v<Node, Derived>);
        return m_nodes.template AddNew<Derived>(std::forward<Arguments>(arguments)...);
    }

    bool Accepts(const QIVStageTreeItem& node) const override { return NodeAs<Node>(&node) != nullptr; }

    // Loading replaces the nodes. A null record or one of another class fails.
    void Serialize(CVersionArchive& archive) {
        archive.List(m_nodes, [&archive](std::unique_ptr<QIVStageTreeItem>& node) {
            if (archive.IsStoring()) {
                WriteTaggedObject(archive, node.get());
            } else {
                node = ReadTaggedObject<Node>(archive);
            }
        });
    }
};

}  // namespace murvel
