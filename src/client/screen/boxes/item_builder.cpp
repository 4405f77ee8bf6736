/*
 * Turns the items and buttons of a box into controls and connects them to the screen's responses.
 * An ItemBuilder lays out the buttons when it is made, which leaves the area for the items.
 * Prepare or PrepareFor then works out labels and values, and the caller hands these back to
 * AddStack or AddTable with a layout. Both end in BuildItemControls, which adds the controls,
 * records the field with its owner and connects entries. The actions refer to the box, its buttons
 * and the recorded fields, so these must outlive the controls.
 */
#include "client/screen/boxes/item_builder.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "client/screen/screen_parts.h"

namespace murvel {
namespace {

// The lowest byte is the first channel: 0x00FF8040 gives 0x40, 0x80 and 0xFF. The highest byte is
// ignored.
Color UnpackColor(std::int32_t packed) {
    const auto channel = [packed](int number) { return static_cast<std::uint8_t>(packed >> (8 * number)); };
    return {channel(0), channel(1), channel(2)};
}

// New records share the one value that was worked out without a record.
const ItemValue& ValueFor(const BoxItem& item, int record) {
    // With several values, record must be a valid index, or at() throws. An item prepared for no
    // records has no value at all and throws as well.
    return item.values.at(item.values.size() == 1 ? 0 : record);
}

}  // namespace

bool AnyButton(const QIVContractButton& /*button*/) {
    return true;
}

bool HasCaption(const QIVContractButton& button) {
    return !button.caption.empty() && button.IsVisible();
}

// Reads the rectangle of the box that the builder is working on, so BeginBox must already have
// been called for that box.
ItemBuilder::ItemBuilder(BoxBuilder& builder, const BoxWithButtons& box)
    : m_builder(builder),
      m_box(box),
      m_fields(builder.metrics, builder.measurer),
      m_buttons(LayoutButtons(builder.BoxRect(), box, builder.metrics, builder.measurer)) {}

// Inserts are expanded in the scopes that are open at this moment. The result points to the item,
// which must outlive it.
BoxItem ItemBuilder::PrepareLabel(const QIVInfoItem& item) const {
    return {&item, ExpandInserts(item.label, m_builder.tables), {}};
}

BoxItems ItemBuilder::Prepare(ItemChoice choice) const {
    BoxItems items;
    for (const QIVInfoItem& item : m_box.items) {
        if (item.input || choice == ItemChoice::All) {
            items.emplace_back(PrepareLabel(item)).values.emplace_back(item).UpdateValue(m_builder.tables);
        }
    }
    return items;
}

BoxItems ItemBuilder::PrepareFor(const std::string& table, const std::vector<int>& records) const {
    BoxItems items;
    for (const QIVInfoItem& item : m_box.items) {
        // The label is expanded once, before the scope of a record opens, so the records share it.
        BoxItem& prepared = items.emplace_back(PrepareLabel(item));
        ItemValue value(item);
        for (const int record : records) {
            const CScopeCloser scope(m_builder.tables, table, record);
            value.UpdateValue(m_builder.tables);
            // Values follow the order of the records. The owners must be given in the same order,
            // as ValueFor and the owner list are read with one index.
            prepared.values.push_back(value);
        }
    }
    return items;
}

void ItemBuilder::AddText(const std::string& text, Rect rect) {
    // Judged by the rectangle and not by the text, so callers pass one of the measured height.
    const bool oneLine = rect.Height() <= m_builder.singleLineHeight;
    m_builder.AddRichLabel(rect, text, oneLine ? Alignment::Center : Alignment::Left);
}

void ItemBuilder::AddStack(const BoxItems& items, const Stack& stack, const std::vector<FieldOwner>& owners) {
    int top = stack.top;
    for (const BoxItem& item : items) {
        if (!item.IsText()) {
            // Rows and texts are followed by the spacing, a gap is not: from 10, a row of 20 with
            // a spacing of 4 leads to 34, and a gap of 8 after it to 42.
            top += AddStackRow(item, stack, owners, top) + stack.spacing;
        } else if (item.label.empty()) {
            top += stack.gapHeight;
        } else {
            const int bottom = top + m_builder.RichHeight(item.label, stack.text.end - stack.text.start);
            AddText(item.label, {stack.text.start, top, stack.text.end, bottom});
            top = bottom + stack.spacing;
        }
    }
}

// The label and the fields start at the same top, and the highest of them sets the height of the
// row. stack.fields needs an interval for each owner.
int ItemBuilder::AddStackRow(const BoxItem& item, const Stack& stack, const std::vector<FieldOwner>& owners,
                             int top) {
    int height = 0;
    for (int record = 0; record < std::ssize(owners); ++record) {
        // The variable "_" leaves the room of a field empty.
        height =
            std::max(height, item.item->HasVariable()
                                 ? BuildItemControls(item, record, owners[record], stack.fields[record], top)
                                 : m_fields.MeasureHeight(ValueFor(item, record), stack.fieldWidth));
    }
    if (item.label.empty()) {
        return height;
    }
    const int labelHeight = m_builder.RichHeight(item.label, stack.label.end - stack.label.start);
    m_builder.AddRichLabel({stack.label.start, top, stack.label.end, top + labelHeight}, item.label,
                           Alignment::Right);
    return std::max(height, labelHeight);
}

void ItemBuilder::AddTable(const BoxItems& items, const ItemTable& table,
                           const std::vector<FieldOwner>& owners) {
    for (int index = 0; index < std::ssize(items); ++index) {
        if (const Interval column = table.columns[index]; !items[index].label.empty()) {
            m_builder.AddRichLabel({column.start, table.header.start, column.end, table.header.end},
                                   items[index].label, Alignment::Center);
        }
    }
    for (int record = 0; record < std::ssize(owners); ++record) {
        // Rows have a fixed pitch, so the heights of the controls are not used. With the first row
        // at 50 and a pitch of 20, record 3 starts at 110.
        const int top = table.firstRowTop + record * table.rowPitch;
        for (int index = 0; index < std::ssize(items); ++index) {
            if (items[index].item->HasVariable()) {
                BuildItemControls(items[index], record, owners[record], table.columns[index], top);
            }
        }
    }
}

int ItemBuilder::BuildItemControls(const BoxItem& item, int record, const FieldOwner& owner, Interval column,
                                   int top) {
    const ItemValue& value = ValueFor(item, record);
    std::optional<Field> field = m_fields.Build(value, column, top);
    if (!field) {
        return m_builder.metrics.entryHeight;
    }
    ControlList& controls = m_builder.parts.controls;
    // Must be taken before the loop adds controls, while Count() is still the number that the next
    // one gets. With 40 controls and a field->first of 1, the field starts at control 41.
    const ControlId first = controls.Count() + field->first;
    for (Control& control : field->controls) {
        control.group = control.kind == ControlKind::RadioButton ? first : kNoControl;
        m_builder.Add(std::move(control));
    }

    std::string fieldName = m_builder.measurer.PlainText(item.label);
    // Connect keeps a reference to this element in the actions of push buttons, so the list must
    // not move its elements as it grows. owner.items is null by default and has to be set.
    QIVInfoItemInfo& info = owner.items->emplace_back(value, fieldName.empty() ? strMarkedField : fieldName,
                                                      controls, first, m_builder.parts.context.App());
    if (info.IsEntry()) {
        // Below a list there is no record to propose a value from until one is selected.
        if (owner.role != FieldRole::BelowList) {
            info.Prefill();
        }
        Connect(info, field->count, owner);
        // BuildScreen colours the plain OK buttons by this. Fields of new records and fields below
        // a list do not count.
        m_builder.hasEntries |= owner.role == FieldRole::OwnRecord || owner.role == FieldRole::ListedRecord;
    }
    return field->height;
}

void ItemBuilder::Connect(QIVInfoItemInfo& info, int controlCount, const FieldOwner& owner) {
    ControlList& controls = m_builder.parts.controls;
    ScreenResponses& responses = m_builder.parts.responses;
    const ControlKind kind = controls[info.FirstControl()].kind;
    // The value of a new record travels with its contract.
    const bool isActive = info.Item().HasChildren() && owner.role != FieldRole::NewRecord;
    const bool slides = kind == ControlKind::Slider || kind == ControlKind::ScrollBar;
    const ActiveItem active{info, slides && owner.role == FieldRole::OwnRecord ? kNoElement : m_box.id,
                            owner.group};
    for (int position = 0; position < controlCount; ++position) {
        const ControlId id = info.FirstControl() + position;
        // Tested first, so an item with children that shows as push buttons reports the button and
        // not an active item.
        if (kind == ControlKind::PushButton) {
            controls.SetAction(id, [&responses, &info, position] {
                responses.OnItemButton({&info, position});
            });
        } else if (isActive) {
            controls.SetAction(id, [&responses, active] { responses.OnActiveItemClick(active); });
        }
    }
}

void ItemBuilder::AddOkButtons(ButtonFilter isShown) {
    const auto action = [&responses = m_builder.parts.responses,
                         &box = m_box](const QIVContractButton& button) { responses.OnEditOK(box, button); };
    // Collected because their colour can only be settled once the last box is built.
    for (const ControlId id : AddButtons(isShown, kPlainButtonColor, action)) {
        m_builder.plainOkButtons.push_back(id);
    }
}

void ItemBuilder::AddContractButtons(ButtonFilter isShown, const ButtonAction& action) {
    AddButtons(isShown, kButtonColor, action);
}

std::vector<ControlId> ItemBuilder::AddButtons(ButtonFilter isShown, Color color,
                                               const ButtonAction& action) {
    std::vector<ControlId> uncolored;
    for (int index = 0; index < m_box.buttons.Count(); ++index) {
        const QIVContractButton& button = m_box.buttons[index];
        // The places are stored by the index of the button in the box, so a hidden button is
        // skipped without shifting the places of the others.
        if (!isShown(button)) {
            continue;
        }
        const Color face = button.specialButtonColor ? UnpackColor(button.buttonColor) : color;
        // The action is copied, since the one made in AddOkButtons ends with that call. The button
        // is only referred to.
        const ControlId id = m_builder.Add(MakePushButton(m_buttons.buttons[index], button.caption, face),
                                           [action, &button] { action(button); });
        if (!button.specialButtonColor) {
            uncolored.push_back(id);
        }
    }
    return uncolored;
}

}  // namespace murvel
