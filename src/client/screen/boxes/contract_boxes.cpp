// The boxes whose items stand for new records of a table, or for those that it has.
#include <algorithm>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "calc/language/text_functions.h"
#include "client/screen/boxes/box_kinds.h"
#include "client/screen/boxes/item_builder.h"
#include "client/screen/screen_parts.h"
#include "foundation/text/numbers.h"

namespace murvel {
namespace {

// More would not fit on any screen. A box that lists records shows no more either: a few bytes from the
// server can give a table a million of them.
constexpr int kMostNewRecords = 1000;
constexpr int kMostListedRecords = kMostNewRecords;

// The records are the first of those that pass when the screen is built. Only their values change later.
void CreateEditBox(BoxBuilder& builder, const QIVShowContractWindow& box) {
    CVarTableCursor cursor = box.MakeCursor();
    builder.tables.CheckCursor(cursor);
    cursor.Refresh(builder.tables);
    const CursorSelection& selection = cursor.GetSelection();
    // Positions in the selection become record numbers here, as the cursor does not outlast this
    // function. If 2500 records pass, the first 1000 are taken.
    const int count = std::min(selection.size(), kMostListedRecords);
    std::vector<int> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position) {
        records.push_back(selection[position]);
    }

    std::vector<FieldOwner> owners;
    for (const int record : records) {
        // The owners keep pointers to the group and its items, so the container of groups must
        // leave its elements in place when it grows.
        QIVInfoItemGroupInfo& group =
            builder.parts.items.groups.emplace_back(QIVInfoItemGroupInfo{box, record});
        owners.push_back({FieldRole::ListedRecord, &group.items, &group});
    }

    ItemBuilder itemBuilder(builder, box);
    const BoxItems items = itemBuilder.PrepareFor(box.table, records);
    const ItemColumns columns(items, builder.metrics, builder.measurer, builder.direction);
    // Without records the stacked layout still goes through AddStack, while the table is left out
    // altogether.
    if (box.tableLayout == TableLayout::Vertical) {
        itemBuilder.AddStack(items, columns.StackForListedRecords(itemBuilder.ItemArea(), count), owners);
        // In this layout, records that are only shown turn the OK buttons red too.
        builder.hasEntries |= count > 0;
    } else if (count > 0) {
        itemBuilder.AddTable(items, columns.Tabulate(itemBuilder.ItemArea(), count), owners);
    }
    itemBuilder.AddOkButtons(AnyButton);
    builder.AddFrame();
}

// Works from the bottom up: the entries are stacked against the lower edge first, since their
// height decides how much room is left for the list above them.
void CreateListBox(BoxBuilder& builder, const QIVShowContractWindow& box) {
    // Made before its control is created, because the entries below the list are stored in it. The
    // button actions hold this reference, so the element must stay in place when further lists are
    // added.
    ContractList& list =
        builder.parts.contractLists.emplace_back(box, builder.parts.controls, builder.direction);
    ItemBuilder itemBuilder(builder, box);
    Rect area = itemBuilder.ItemArea().Deflated(kMargin, kMargin);
    if (const BoxItems entries = itemBuilder.Prepare(ItemChoice::Entries); !entries.empty()) {
        const Stack stack =
            ItemColumns(entries, builder.metrics, builder.measurer, builder.direction).StackAtBottom(area);
        itemBuilder.AddStack(entries, stack, {{FieldRole::BelowList, &list.Entries()}});
        // With a stack that starts at 400, a kColumnPad of 4 and a kMargin of 2, the list would
        // end at 394. Without entries it keeps the full area.
        area.bottom = stack.top - kColumnPad - kMargin;
    }
    list.Create(builder, area);

    ScreenResponses& responses = builder.parts.responses;
    // A button that works without a record needs only the box. Any other passes the list on, which
    // gives access to the selected record and to the entries.
    itemBuilder.AddContractButtons(AnyButton, [&responses, &list](const QIVContractButton& button) {
        if (button.noRecordMadeOrSelected) {
            responses.OnNoSelectContract(list.Box(), button);
        } else {
            responses.OnSelectContract(list, button);
        }
    });
    builder.AddFrame();
}

}  // namespace

// Lays out fields for records that do not exist yet. Each new record has a row in the box's info,
// and the OK action passes that info on as a whole.
void CreateMakeContractBox(BoxBuilder& builder, const QIVMakeContractWindow& box) {
    // The number comes from an expression in the treatment, so it is forced into range before it
    // drives the loop: -3 gives 0 rows and 5000 gives 1000.
    const int count =
        std::clamp(ToInteger(EvaluateExpressionText(box.numRecords, builder.tables, 0)), 0, kMostNewRecords);
    QIVMakeContractWindowInfo& info =
        builder.parts.items.creationBoxes.emplace_back(QIVMakeContractWindowInfo{box});
    std::vector<FieldOwner> owners;
    for (int record = 0; record < count; ++record) {
        // The address of each row is kept while more rows are added, so this container too must
        // not move its elements.
        owners.push_back({FieldRole::NewRecord, &info.rows.emplace_back()});
    }

    ItemBuilder itemBuilder(builder, box);
    const BoxItems items = itemBuilder.Prepare();
    const ItemColumns columns(items, builder.metrics, builder.measurer, builder.direction);
    // Only the horizontal layout makes a table here; the others, List included, are stacked.
    if (box.tableLayout == TableLayout::Horizontal) {
        itemBuilder.AddTable(items, columns.Tabulate(itemBuilder.ItemArea(), count), owners);
    } else {
        itemBuilder.AddStack(items, columns.StackForNewRecords(itemBuilder.ItemArea(), count), owners);
    }

    ScreenResponses& responses = builder.parts.responses;
    // The info is captured by reference because the action runs long after this function has
    // returned; it must last as long as the buttons.
    itemBuilder.AddContractButtons(HasCaption, [&responses, &info](const QIVContractButton& button) {
        if (button.noRecordMadeOrSelected) {
            responses.OnCancelMakeContract(info.box, button);
        } else {
            responses.OnOKMakeContract(info, button);
        }
    });
    builder.AddFrame();
}

void CreateShowContractBox(BoxBuilder& builder, const QIVShowContractWindow& box) {
    // The first two layouts settle their records now and share a builder, which tells them apart
    // itself. The list layout can take in other records later, through ContractList::Update.
    switch (box.tableLayout) {
    case TableLayout::Horizontal:
    case TableLayout::Vertical: CreateEditBox(builder, box); break;
    case TableLayout::List: CreateListBox(builder, box); break;
    }
}

}  // namespace murvel
