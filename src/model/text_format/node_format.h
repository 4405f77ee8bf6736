// How each class of node appears in a text file. A layer that has nodes of its own adds their formats to a
// list, which is all that this layer needs in order to write and read them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/tree/stage_tree_item.h"

namespace murvel {

class TextBlock;

// What stands between a node's keyword and its "{".
enum class Heading {
    None,
    Quoted,  // the name in quotes
    Word,    // the name without quotes
    Free,    // written like Quoted, but read with or without the quotes
};

struct NodeFormat {
    std::string_view keyword;
    Heading heading = Heading::None;
    // Whether the node is written in this format.
    std::function<bool(const QIVStageTreeItem&)> fits;
    // Empty for a format that is never read.
    std::function<std::unique_ptr<QIVStageTreeItem>()> create;
    // Empty without a heading.
    std::function<std::string&(QIVStageTreeItem&)> name;
    // Names the node's entries and children in their order; see TextBlock.
    std::function<void(TextBlock&, QIVStageTreeItem&)> describe;
};

// A node is written in the first format that fits it, so a later one adds a keyword that is only read.
using NodeFormats = std::vector<NodeFormat>;

template <class Node, class Described>
NodeFormat UnnamedFormat(std::string_view keyword, void (*describe)(TextBlock&, Described&)) {
    NodeFormat format;
    format.keyword = keyword;
    format.fits = [](const QIVStageTreeItem& node) { return node.StoredName() == Node::kStoredName; };
    format.create = [] { return std::make_unique<Node>(); };
    format.describe = [describe](TextBlock& block, QIVStageTreeItem& node) {
        describe(block, static_cast<Node&>(node));
    };
    return format;
}

template <class Node, class Described>
NodeFormat NamedFormat(std::string_view keyword, void (*describe)(TextBlock&, Described&),
                       Heading heading = Heading::Quoted, std::string Node::*name = &Node::name) {
    NodeFormat format = UnnamedFormat<Node>(keyword, describe);
    format.heading = heading;
    format.name = [name](QIVStageTreeItem& node) -> std::string& { return static_cast<Node&>(node).*name; };
    return format;
}

// For a base class, which a stored document may hold although nobody can make one.
inline NodeFormat NeverRead(NodeFormat format) {
    format.create = nullptr;
    return format;
}

}  // namespace murvel
