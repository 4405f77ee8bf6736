// The columns of a history box or contract list: one for each item that is only shown.
#pragma once

#include <vector>

#include "client/screen/control.h"
#include "client/screen/entries/item_value.h"
#include "client/screen/layout/mirror.h"
#include "model/tree/node_list.h"

namespace murvel {

class BoxBuilder;

class CPGXTableBox {
public:
    // The columns run against the reading direction.
    CPGXTableBox(const NodeList<QIVInfoItem>& items, ReadingDirection direction);

    // With its titles, and without rows.
    Control MakeControl(BoxBuilder& builder, Rect rect) const;

    // Of the record whose scope is open.
    ListRow MakeRow(CMultiVarTable& tables);

private:
    // From left to right on the screen.
    std::vector<ItemValue> m_columns;
};

}  // namespace murvel
