/*
 * Places a box's items as rows of a label and fields, or as columns of a table. The constructor
 * finds the widest label and field once, and each layout starts from these, narrowing them where
 * the area is too small. For a stack the columns across must be settled first, because their
 * widths decide how texts wrap; Space() then measures the rows, sets the spacing and returns the
 * height from which the top follows. The items, metrics and measurer are held by reference, so
 * they must outlive the object.
 */
#include "client/screen/layout/item_columns.h"

#include <algorithm>

namespace murvel {
namespace {

constexpr int kLeastColumnWidth = 12;
constexpr int kSidePad = kMargin + kColumnPad;
constexpr int kTopPad = 8;
// Above and below a stack together.
constexpr int kStackPad = 2 * kMargin + kTopPad;
constexpr int kRowSpacing = 12;
constexpr int kGapHeight = 30;

int Length(Interval interval) {
    return interval.end - interval.start;
}

std::vector<Interval> Repeat(int count, int start, int pitch, int width) {
    std::vector<Interval> intervals;
    for (int index = 0; index < count; ++index) {
        intervals.push_back({start + index * pitch, start + index * pitch + width});
    }
    return intervals;
}

}  // namespace

ItemColumns::ItemColumns(const BoxItems& items, const Metrics& metrics, TextMeasurer& measurer,
                         ReadingDirection direction)
    : m_items(items),
      m_metrics(metrics),
      m_measurer(measurer),
      m_direction(direction),
      m_fields(metrics, measurer),
      m_widestLabel(kLeastColumnWidth),
      m_widestField(kLeastColumnWidth) {
    for (const BoxItem& item : items) {
        // Labels of text items run across the whole width, so they must not widen the label
        // column.
        if (!item.IsText() && !item.label.empty()) {
            m_widestLabel = std::max(m_widestLabel, measurer.MeasureRichWidth(item.label, FontRole::Normal));
        }
        for (const ItemValue& value : item.values) {
            m_widestField =
                std::max(m_widestField, item.item->HasVariable() ? m_fields.MeasureWidth(value) : 0);
        }
    }
}

int ItemColumns::LabelHeight(const BoxItem& item, int width) const {
    return item.label.empty() ? 0 : m_measurer.MeasureRichHeight(item.label, width, FontRole::Normal);
}

int ItemColumns::FieldHeight(const BoxItem& item, int width) const {
    int height = 0;
    // The tallest value decides, so that the fields of all records fit in one row.
    for (const ItemValue& value : item.values) {
        height = std::max(height, item.IsText() ? 0 : m_fields.MeasureHeight(value, width));
    }
    return height;
}

// Across

ItemColumns::Widths ItemColumns::Center(Widths widths, int areaWidth) const {
    const int room = areaWidth - 2 * kColumnPad - m_metrics.labelGap - widths.allFields;
    widths.side = (room - widths.label) / 2;
    return widths;
}

Stack ItemColumns::LabelColumn(Rect area, const Widths& widths) {
    // The field columns stay empty here; each caller adds its own.
    const int left = area.left + kSidePad + widths.side - 1;
    return {.text = {area.left + kSidePad, area.right - kSidePad},
            .label = {left, left + widths.label},
            .fields = {},
            .fieldWidth = widths.field};
}

// Where the columns do not fit, the fields get at most half and the labels the rest.
Stack ItemColumns::OneColumn(Rect area) const {
    const int width = area.Width();
    const int gap = m_metrics.labelGap;
    int label = m_widestLabel;
    int field = m_widestField;
    if (gap + 2 * kSidePad + label + field > width) {
        if (width / 2 < kSidePad + gap + field) {
            field = width / 2 - 2 * kColumnPad;
        }
        // The labels get exactly what is left, so Center() finds nothing to share out and the
        // sides become 0.
        label = width - 2 * kColumnPad - gap - field;
    }
    const Widths widths = Center({label, field, field, 0}, width);
    Stack stack = LabelColumn(area, widths);
    const int right = area.right - kSidePad - widths.side;
    stack.fields = {{right - field, right + 1}};
    // Must equal the length of the interval above, which is one more than the field, because
    // Space() measures the heights with it.
    stack.fieldWidth = field + 1;
    return stack;
}

// Where the columns do not fit, the labels get at least as much as one record.
ItemColumns::Widths ItemColumns::FitRecordColumns(int areaWidth, int records) const {
    const int gap = m_metrics.labelGap;
    Widths widths{m_widestLabel, m_widestField, (m_widestField + kColumnPad) * records, 0};
    if (gap + 2 * kSidePad + widths.allFields + widths.label > areaWidth) {
        if (areaWidth / (records + 1) < kSidePad + gap + widths.allFields) {
            // One equal share for each record and one for the labels. If 403 is to be divided for
            // three records, each share is 100, and the remainder of 3 goes to the labels.
            widths.field = (areaWidth - 2 * kColumnPad) / (records + 1) - kMargin;
            widths.allFields = (widths.field + kMargin) * records;
        }
        widths.label = areaWidth - 2 * kColumnPad - gap - widths.allFields;
    }
    return Center(widths, areaWidth);
}

// Down

int ItemColumns::Space(Stack& stack, int areaHeight) const {
    int rowsHeight = 0;
    int gaps = 0;
    // Starts at -1 because the spacings lie between the rows: four rows have three.
    int spacings = -1;
    for (const BoxItem& item : m_items) {
        if (item.IsText() && item.label.empty()) {
            ++gaps;
            continue;
        }
        const int labelWidth = Length(item.IsText() ? stack.text : stack.label);
        rowsHeight += std::max(LabelHeight(item, labelWidth), FieldHeight(item, stack.fieldWidth));
        ++spacings;
    }
    stack.spacing = kRowSpacing;
    stack.gapHeight = kGapHeight;
    // Both become negative when the rows alone are too tall, so that these overlap instead of leaving the
    // box.
    if (const int room = areaHeight - kStackPad - rowsHeight;
        room < kRowSpacing * spacings + kGapHeight * gaps) {
        // A gap weighs as much as two spacings. Four rows and one gap want 3 * 12 + 30 = 66; with
        // room for 50 the spacing becomes 50 / 5 = 10 and the gap gets the remaining 20. The lower
        // bound of 1 avoids a division by zero for a single row.
        stack.spacing = room / std::max(1, spacings + 2 * gaps);
        stack.gapHeight = (room - stack.spacing * spacings) / std::max(1, gaps);
    }
    return kStackPad + rowsHeight + stack.spacing * spacings + stack.gapHeight * gaps;
}

Stack ItemColumns::CenterVertically(Stack stack, Rect area) const {
    // Space() reads the text, label and field widths, so these must be set before this call.
    const int height = Space(stack, area.Height());
    stack.top = area.top + kTopPad + (area.Height() - height) / 2;
    return stack;
}

Stack ItemColumns::StackCentered(Rect area) const {
    return CenterVertically(OneColumn(area), area);
}

Stack ItemColumns::StackAtBottom(Rect area) const {
    Stack stack = OneColumn(area);
    const int height = Space(stack, area.Height());
    stack.top = area.bottom - height;
    return stack;
}

Stack ItemColumns::StackForNewRecords(Rect area, int records) const {
    const Widths widths = FitRecordColumns(area.Width(), records);
    Stack stack = LabelColumn(area, widths);
    const int start = area.right - kSidePad - widths.side - widths.allFields;
    // The columns start one field width apart but are narrower by the margin, which keeps
    // neighbours from touching.
    stack.fields = Repeat(records, start, widths.field, widths.field - kMargin);
    return CenterVertically(stack, area);
}

Stack ItemColumns::StackForListedRecords(Rect area, int records) const {
    const Widths widths = FitRecordColumns(area.Width(), records);
    Stack stack = LabelColumn(area, widths);
    const int end = area.right - kSidePad - widths.side + 1;
    const int packedStart = end - 1 - widths.allFields;
    // The one place in which the right-to-left layout is not the mirror image of the other.
    const int spacedStart = stack.label.end + 2 * m_metrics.labelGap;
    // From left to right the fields begin near the labels if there is room, and otherwise as far
    // left as their packed width demands. With a packed start of 299 and a spaced one of 179 they
    // begin at 179; from right to left they would begin at 299.
    const int start = m_direction == ReadingDirection::LeftToRight ? std::min(packedStart, spacedStart)
                                                                   : std::max(packedStart, spacedStart);
    // If the end is 500 and the fields take 200, a start of 179 leaves 121; for three records each
    // column then moves 30 further from the one before. A packed start leaves 1, which divides to
    // 0.
    const int spread = (end - widths.allFields - start) / (records + 1);
    stack.fields = Repeat(records, start, widths.field + spread, widths.field - kMargin);
    return CenterVertically(stack, area);
}

ItemTable ItemColumns::Tabulate(Rect area, int records) const {
    const int gap = m_metrics.labelGap;
    const int count = static_cast<int>(m_items.size());
    int width = std::max(m_widestLabel, m_widestField);
    // The test for a count above zero also guards the division below.
    if (count > 0 && area.Width() < (gap + width) * count + 2 * kColumnPad) {
        width = (area.Width() - 2 * kColumnPad) / count - gap;
    }

    int headerHeight = 0;
    int rowHeight = 0;
    for (const BoxItem& item : m_items) {
        headerHeight = std::max(headerHeight, LabelHeight(item, width));
        rowHeight = std::max(rowHeight, FieldHeight(item, width));
    }
    const int room = area.Height() - headerHeight;
    const bool crowded = records > 0 && room < (rowHeight + kRowSpacing) * records;
    // Negative when the rows alone are too tall, so that they overlap. With room for 100 and three
    // rows of 30 it is 33 - 30 = 3.
    const int spacing = crowded ? room / records - rowHeight : kRowSpacing;
    const int pitch = rowHeight + spacing;

    // The gap is added back because none follows the last column. Two columns of 100 with a gap of
    // 10 in a width of 300 leave (10 + 300 - 220) / 2 = 45 on each side.
    const int left = area.left + (gap + area.Width() - (width + gap) * count) / 2;
    const int top = area.top + (room - pitch * records - spacing) / 2;
    return {.columns = Repeat(count, left, width + gap, width),
            .header = {top, top + headerHeight},
            .firstRowTop = top + headerHeight + spacing,
            .rowPitch = pitch};
}

}  // namespace murvel
