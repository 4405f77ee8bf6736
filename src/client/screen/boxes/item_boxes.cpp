// The boxes that show the subject's own record, or its history.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "calc/context/guards.h"
#include "client/screen/boxes/box_kinds.h"
#include "client/screen/boxes/item_builder.h"
#include "client/screen/screen_parts.h"
#include "foundation/text/numbers.h"

namespace murvel {
namespace {

constexpr int kCellInset = 3;
// A text is measured in less room than it gets.
constexpr int kCellTextPadding = 10;

// The filter that the standard box and the grid box hand to AddOkButtons. It drops the buttons
// without a usable caption and those with noRecordMadeOrSelected set.
bool IsOkButton(const QIVContractButton& button) {
    return HasCaption(button) && !button.noRecordMadeOrSelected;
}

// The rows or the columns of a grid. All but the first are of one size.
class GridAxis {
public:
    // The first cell measures firstPercent of the size of another cell, so the extent is divided
    // by the other cells plus that share. For 350 pixels, 4 cells and 50 percent there are 3.5
    // shares: the size is 100, the first cell gets 50, and the cells end at 50, 150, 250 and 350.
    // A negative percentage counts as 0.
    GridAxis(Interval extent, int count, double firstPercent)
        : m_start(extent.start), m_count(std::clamp(count, 0, kMostCells)) {
        const int length = extent.end - extent.start;
        const double percent = std::max(firstPercent, 0.0);
        const double shares = (m_count - 1) + percent / 100;
        // Truncation leaves the spare pixels after the last cell: 100 pixels in 3 equal cells give
        // 33 each and end at 99. Without shares, as for one cell of 0 percent, the size is 0 and
        // nothing is divided by zero.
        const double size = shares > 0 ? std::trunc(length / shares) : 0;
        m_firstSize = ToInteger(size * percent / 100);
        // For a single cell, size grows as the percentage shrinks: 300 pixels at 1 percent give
        // 30,000. Only m_firstSize, which comes back to 300, is needed then.
        m_size = m_count > 1 ? ToInteger(size) : 0;
    }

    int Count() const { return m_count; }
    int EndOf(int index) const { return m_start + m_firstSize + index * m_size; }
    Interval Cell(int index) const { return {index == 0 ? m_start : EndOf(index - 1), EndOf(index)}; }

    // The number of cells, from the first on, that a line follows.
    int CountSeparators(bool betweenAll, bool afterFirst) const {
        // Four cells have 3 lines between them. With afterFirst alone, one line follows the first
        // cell even when it is the only one.
        return betweenAll ? m_count - 1 : std::min(afterFirst ? 1 : 0, m_count);
    }

private:
    // No screen has as many pixels.
    static constexpr int kMostCells = 10'000;

    int m_start;
    int m_count;
    int m_firstSize = 0;
    int m_size = 0;
};

void AddSeparators(BoxBuilder& builder, const QIVGridWindow& box, Rect area, const GridAxis& rows,
                   const GridAxis& columns) {
    const int rowLines = rows.CountSeparators(box.rowSeparators, box.labelSeparators && box.firstRowIsLabel);
    for (int row = 0; row < rowLines; ++row) {
        const int y = rows.EndOf(row);
        builder.Add({.kind = ControlKind::Frame, .rect = {area.left, y, area.right, y + 1}});
    }
    const int columnLines =
        columns.CountSeparators(box.columnSeparators, box.labelSeparators && box.firstColumnIsLabel);
    for (int column = 0; column < columnLines; ++column) {
        const int x = columns.EndOf(column);
        builder.Add({.kind = ControlKind::Frame, .rect = {x, area.top, x + 1, area.bottom}});
    }
}

void AddCell(BoxBuilder& builder, ItemBuilder& itemBuilder, const BoxItem& item, Interval across,
             Interval down) {
    const Interval inner{across.start + kCellInset, across.end - kCellInset};
    // Centres the content in the cell, then lifts it by kCellInset. In a cell from 0 to 60,
    // content 20 high starts at 20 - 3 = 17.
    const auto topFor = [&](int height) {
        return down.start + (down.end - down.start - height) / 2 - kCellInset;
    };
    // The label of a field is not drawn here; BuildItemControls only names the field by it. An
    // item that is neither a field nor labelled text leaves its cell empty but still takes it up.
    if (item.item->HasVariable()) {
        const FieldLayout fields(builder.metrics, builder.measurer);
        const int height = fields.MeasureHeight(item.values.front(), inner.end - inner.start);
        itemBuilder.BuildItemControls(item, 0, {FieldRole::OwnRecord, &builder.parts.items.own}, inner,
                                      topFor(height));
    } else if (item.IsText() && !item.label.empty()) {
        const int height = builder.RichHeight(item.label, across.end - across.start - kCellTextPadding);
        itemBuilder.AddText(item.label, {inner.start, topFor(height), inner.end, topFor(height) + height});
    }
}

}  // namespace

void CreateStandardBox(BoxBuilder& builder, const QIVDialogWindow& box) {
    ItemBuilder itemBuilder(builder, box);
    const BoxItems items = itemBuilder.Prepare();
    const Stack stack = ItemColumns(items, builder.metrics, builder.measurer, builder.direction)
                            .StackCentered(itemBuilder.ItemArea());
    itemBuilder.AddStack(items, stack, {{FieldRole::OwnRecord, &builder.parts.items.own}});
    itemBuilder.AddOkButtons(IsOkButton);
    builder.AddFrame();
}

void CreateGridBox(BoxBuilder& builder, const QIVGridWindow& box) {
    ItemBuilder itemBuilder(builder, box);
    const Rect area = itemBuilder.ItemArea().Deflated(kMargin, kMargin);
    const GridAxis rows({area.top, area.bottom}, box.numRows, box.firstRowHeight);
    const GridAxis columns({area.left, area.right}, box.numColumns, box.firstColumnWidth);
    const int cellCount = rows.Count() * columns.Count();
    // With 3 rows and no columns there is no cell, yet the rows alone would still ask for lines.
    if (cellCount > 0) {
        AddSeparators(builder, box, area, rows, columns);
    }
    const BoxItems items = itemBuilder.Prepare();
    // Items beyond the last cell are dropped, and cells beyond the last item stay empty. The test
    // against cellCount also keeps the divisions below from a count of zero.
    for (int index = 0; index < std::ssize(items) && index < cellCount; ++index) {
        // With 2 rows and 3 columns, item 4 goes to row 1, column 1 when the rows are filled
        // first, and to row 0, column 2 when the columns are.
        const int row = box.fieldsInRows ? index / columns.Count() : index % rows.Count();
        const int column = box.fieldsInRows ? index % columns.Count() : index / rows.Count();
        AddCell(builder, itemBuilder, items[index], columns.Cell(column), rows.Cell(row));
    }
    itemBuilder.AddOkButtons(IsOkButton);
    builder.AddFrame();
}

void CreateHistoryBox(BoxBuilder& builder, const QIVHistoryWindow& box) {
    CPGXTableBox columns(box.items, builder.direction);
    Control table = columns.MakeControl(builder, builder.BoxRect().Deflated(kMargin, kMargin));

    const CVarTable* history = builder.tables.FindTable(strHistory);
    // The last record is that of the current period. Without a history table, or with an empty
    // one, current is -1 and the loop makes no rows.
    const int current = history ? history->GetRecordCount() - 1 : -1;
    // The records of a history without variables are alike. When the first two rows came out alike without
    // a random number or the clock, every other past row would come out the same, so it is counted rather
    // than made: a history of millions of such records, which a few bytes from the server can hold, costs
    // what two do.
    constexpr int kRowsThatShowAlikeness = 2;
    const bool alike = history && history->GetVariableCount() == 0;
    const std::uint64_t worldReads = builder.tables.WorldReads();
    ListRows& rows = table.list.rows;
    const CScopeSaver scopes(builder.tables);
    for (int record = 0; record < (box.showCurrentPeriod ? current + 1 : current); ++record) {
        if (record == kRowsThatShowAlikeness && record < current && alike && rows.Runs().size() == 1 &&
            builder.tables.WorldReads() == worldReads) {
            // Stands for the records from this one to the one before current. With 1000 records,
            // current is 999: records 0 and 1 were made, 997 copies cover 2 to 998, and record 999
            // is made on its own below if it is shown.
            rows.Append(rows.back(), current - record);
            record = current;
            if (!box.showCurrentPeriod) {
                break;
            }
        }
        builder.tables.SetScopes2(strGlobals, 0, strHistory, record);
        ListRow row = columns.MakeRow(builder.tables);
        row.textColor = record < current ? kPastRowColor : kTextColor;
        rows.push_back(std::move(row));
    }
    // Period() counts from zero, so this asks for the period before the present one. In the first
    // period that is -1.
    builder.parts.controls.ScrollTo(builder.Add(std::move(table)), builder.parts.context.Period() - 1);
}

}  // namespace murvel
