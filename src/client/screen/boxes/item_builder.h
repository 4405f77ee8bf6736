// Builds the items and buttons of a box at the places that its layout has given them.
#pragma once

#include <functional>
#include <vector>

#include "client/screen/boxes/box_builder.h"
#include "client/screen/entries/screen_items.h"
#include "client/screen/layout/button_layout.h"
#include "client/screen/layout/item_columns.h"

namespace murvel {

// The record that a field stands for.
enum class FieldRole { OwnRecord, ListedRecord, NewRecord, BelowList };

struct FieldOwner {
    FieldRole role = FieldRole::OwnRecord;
    ItemInfoList* items = nullptr;
    // Of a listed record.
    const QIVInfoItemGroupInfo* group = nullptr;
};

enum class ItemChoice { All, Entries };

class ItemBuilder {
public:
    ItemBuilder(BoxBuilder& builder, const BoxWithButtons& box);

    // What the buttons leave.
    Rect ItemArea() const { return m_buttons.itemArea; }

    // The items with their values in the open scopes, or in each of these records of the table.
    BoxItems Prepare(ItemChoice choice = ItemChoice::All) const;
    BoxItems PrepareFor(const std::string& table, const std::vector<int>& records) const;

    // With a field for each owner.
    void AddStack(const BoxItems& items, const Stack& stack, const std::vector<FieldOwner>& owners);
    void AddTable(const BoxItems& items, const ItemTable& table, const std::vector<FieldOwner>& owners);

    // Centred when it takes one line.
    void AddText(const std::string& text, Rect rect);

    // Returns the height of the item's controls.
    int BuildItemControls(const BoxItem& item, int record, const FieldOwner& owner, Interval column, int top);

    using ButtonAction = std::function<void(const QIVContractButton&)>;
    using ButtonFilter = bool (*)(const QIVContractButton&);

    // Buttons that send the entries of the screen, and buttons that act on a contract.
    void AddOkButtons(ButtonFilter isShown);
    void AddContractButtons(ButtonFilter isShown, const ButtonAction& action);

private:
    BoxItem PrepareLabel(const QIVInfoItem& item) const;
    int AddStackRow(const BoxItem& item, const Stack& stack, const std::vector<FieldOwner>& owners, int top);
    void Connect(QIVInfoItemInfo& info, int controlCount, const FieldOwner& owner);
    // Returns those without a colour of their own.
    std::vector<ControlId> AddButtons(ButtonFilter isShown, Color color, const ButtonAction& action);

    BoxBuilder& m_builder;
    const BoxWithButtons& m_box;
    FieldLayout m_fields;
    ButtonLayout m_buttons;
};

bool AnyButton(const QIVContractButton& button);
// Its caption is neither empty nor "_".
bool HasCaption(const QIVContractButton& button);

}  // namespace murvel
