// Operations on nodes that live outside the node classes, such as the editor's. As with std::visit, a visitor
// is a set of overloads, and each node reaches the one for its own class or else for its nearest base:
//
//     struct Label {
//         std::string operator()(const QIVStageTreeItem&) const { return "node"; }
//         std::string operator()(const QIVWindow& box) const { return box.name; }
//     };
//     std::string label = VisitNode<ModelNodeClasses>(node, Label{});
#pragma once

#include <type_traits>

#include "model/tree/stage_tree_item.h"

namespace murvel {

// A list of node classes in which every class stands before its bases.
template <class... Classes>
struct NodeClasses {
    // The list with the classes of a higher layer in front.
    template <class... More>
    using With = NodeClasses<More..., Classes...>;
};

// Makes one visitor of several lambdas.
template <class... Functions>
struct Overloaded : Functions... {
    using Functions::operator()...;
};
template <class... Functions>
Overloaded(Functions...) -> Overloaded<Functions...>;

namespace detail {

template <class Node, class Visitor>
decltype(auto) VisitAsFirstOf(NodeClasses<>, Node& node, Visitor& visitor) {
    return visitor(node);
}

template <class First, class... Rest, class Node, class Visitor>
decltype(auto) VisitAsFirstOf(NodeClasses<First, Rest...>, Node& node, Visitor& visitor) {
    static_assert((!std::is_base_of_v<First, Rest> && ...), "A base would hide a class after it.");
    if (auto* typed = NodeAs<First>(&node)) {
        return visitor(*typed);
    }
    return VisitAsFirstOf(NodeClasses<Rest...>{}, node, visitor);
}

}  // namespace detail

// The visitor needs an overload for QIVStageTreeItem, and all its overloads must return the same type. It is
// taken by forwarding reference so that a temporary will do, and called as an lvalue.
// NOLINTBEGIN(cppcoreguidelines-missing-std-forward)
template <class Classes, class Visitor>
decltype(auto) VisitNode(QIVStageTreeItem& node, Visitor&& visitor) {
    return detail::VisitAsFirstOf(Classes{}, node, visitor);
}

template <class Classes, class Visitor>
decltype(auto) VisitNode(const QIVStageTreeItem& node, Visitor&& visitor) {
    return detail::VisitAsFirstOf(Classes{}, node, visitor);
}
// NOLINTEND(cppcoreguidelines-missing-std-forward)

}  // namespace murvel
