/*
 * Inserts nodes into a child list of any element class, with Append going through the same checks
 * as InsertAt.
 */
#include "model/tree/node_list.h"

#include <stdexcept>

namespace murvel {

QIVStageTreeItem& QIVStageTreeItemArray::InsertAt(int index, std::unique_ptr<QIVStageTreeItem> node) {
    // The count itself is a valid place: in a list of three, index 3 appends.
    if (index < 0 || index > Count()) {
        throw std::out_of_range("no such place in the child list");
    }
    if (!node || !Accepts(*node)) {
        throw std::invalid_argument("the child list cannot hold this node");
    }
    m_nodes.InsertAt(index, std::move(node));
    return GetAt(index);
}

QIVStageTreeItem& QIVStageTreeItemArray::Append(std::unique_ptr<QIVStageTreeItem> node) {
    return InsertAt(Count(), std::move(node));
}

}  // namespace murvel
