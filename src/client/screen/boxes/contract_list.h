// A contract box in the list layout: keeps its rows and its selection in step with the table, and holds the
// entries below them.
#pragma once

#include <optional>
#include <vector>

#include "client/screen/boxes/table_box.h"
#include "client/screen/entries/item_info.h"
#include "model/boxes/contract_boxes.h"

namespace murvel {

class ContractList {
public:
    ContractList(const QIVShowContractWindow& box, ControlList& controls, ReadingDirection direction);

    // Adds the list's control, before the first Update.
    void Create(BoxBuilder& builder, Rect rect);

    const QIVShowContractWindow& Box() const { return m_box; }
    ItemInfoList& Entries() { return m_entries; }

    // The one that the subject sees selected.
    std::optional<int> GetSelectedRecord() const;

    // Selection and scroll position stay as they are unless a text, a record or an owner has changed.
    void Update(CMultiVarTable& tables, int subject);

    // Removes the selection and empties the entries.
    void Reset();

private:
    ListRows MakeRows(CMultiVarTable& tables, int subject);
    int FindBestRow() const;

    const QIVShowContractWindow& m_box;
    ControlList& m_controls;
    ControlId m_list = kNoControl;
    CPGXTableBox m_columns;
    // Its selection is what the rows show.
    CVarTableCursor m_cursor;
    ItemInfoList m_entries;
    int m_autoSelectedRow = kNoRow;
};

}  // namespace murvel
