// The arrangement of a box's items: stacked as rows with a label column and field columns, or side by side as
// the columns of a table.
#pragma once

#include <string>
#include <vector>

#include "client/screen/layout/field_layout.h"
#include "client/screen/layout/mirror.h"

namespace murvel {

// An item of a box, ready to be measured.
struct BoxItem {
    const QIVInfoItem* item;
    // With its inserts expanded.
    std::string label;
    // One for each listed record; in other boxes just one.
    std::vector<ItemValue> values;

    // It has only its label, which takes the whole width. Without a label it is a gap.
    bool IsText() const { return item->variable.empty(); }
};

using BoxItems = std::vector<BoxItem>;

// Items one below the other.
struct Stack {
    Interval text;
    Interval label;
    // One for each record.
    std::vector<Interval> fields;
    // The width at which the fields' heights are measured.
    int fieldWidth = 0;

    int top = 0;
    int spacing = 0;
    int gapHeight = 0;
};

// Items side by side, below a row of their labels.
struct ItemTable {
    std::vector<Interval> columns;
    Interval header;
    int firstRowTop = 0;
    int rowPitch = 0;
};

class ItemColumns {
public:
    ItemColumns(const BoxItems& items, const Metrics& metrics, TextMeasurer& measurer,
                ReadingDirection direction);

    // With one field column, in the middle of the area or at its bottom.
    Stack StackCentered(Rect area) const;
    Stack StackAtBottom(Rect area) const;

    // With a field column for each new record, or for each listed one.
    Stack StackForNewRecords(Rect area, int records) const;
    Stack StackForListedRecords(Rect area, int records) const;

    ItemTable Tabulate(Rect area, int records) const;

private:
    // What the label column and all the field columns have been granted, and the room on each side of them.
    struct Widths {
        int label;
        int field;
        int allFields;
        int side;
    };

    Stack OneColumn(Rect area) const;
    Widths FitRecordColumns(int areaWidth, int records) const;
    Widths Center(Widths widths, int areaWidth) const;
    static Stack LabelColumn(Rect area, const Widths& widths);

    // Sets the spacing and gap height, and returns the height that the items then take.
    int Space(Stack& stack, int areaHeight) const;
    Stack CenterVertically(Stack stack, Rect area) const;

    int LabelHeight(const BoxItem& item, int width) const;
    int FieldHeight(const BoxItem& item, int width) const;

    const BoxItems& m_items;
    const Metrics& m_metrics;
    TextMeasurer& m_measurer;
    ReadingDirection m_direction;
    FieldLayout m_fields;
    int m_widestLabel;
    int m_widestField;
};

}  // namespace murvel
