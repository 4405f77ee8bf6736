/*
 * Turns the display-only items of a box into table columns, then supplies the table's titles and
 * its rows. The constructor fixes the columns and their order, and MakeControl and MakeRow both
 * walk that same list, so a title and the cells below it belong to the same item.
 */
#include "client/screen/boxes/table_box.h"

#include <algorithm>

#include "calc/language/text_functions.h"
#include "client/screen/boxes/box_builder.h"

namespace murvel {
namespace {

constexpr int kTitlePadding = 4;
constexpr int kRowPadding = 2;
// The title and the cells of the one column that a table without items has.
constexpr char kBlank[] = " ";

}  // namespace

CPGXTableBox::CPGXTableBox(const NodeList<QIVInfoItem>& items, ReadingDirection direction) {
    for (const QIVInfoItem& item : items) {
        if (!item.input) {
            m_columns.emplace_back(item);
        }
    }
    // Items A, B, C then stand as C, B, A from left to right.
    if (direction == ReadingDirection::RightToLeft) {
        std::ranges::reverse(m_columns);
    }
}

Control CPGXTableBox::MakeControl(BoxBuilder& builder, Rect rect) const {
    Control table{.kind = ControlKind::Table, .rect = rect, .alignment = Alignment::Center};
    ListContents& list = table.list;
    for (const ItemValue& column : m_columns) {
        list.titles.push_back(builder.measurer.PlainText(ExpandInserts(column.Item().label, builder.tables)));
    }
    if (list.titles.empty()) {
        list.titles = {kBlank};
    }
    // The blank title above keeps this from dividing by zero. A width of 200 with three titles
    // gives 66 for each.
    const int columnWidth = rect.Width() / static_cast<int>(list.titles.size());
    for (const std::string& title : list.titles) {
        const int height = builder.measurer.MeasureRichHeight(title, columnWidth, FontRole::Bold);
        list.titleHeight = std::max(list.titleHeight, height + kTitlePadding);
    }
    list.rowHeight = builder.singleLineHeight + kRowPadding;
    return table;
}

ListRow CPGXTableBox::MakeRow(CMultiVarTable& tables) {
    if (m_columns.empty()) {
        return {.cells = {kBlank}};
    }
    ListRow row;
    row.cells.reserve(m_columns.size());
    for (ItemValue& column : m_columns) {
        // One ItemValue serves every row, so it must be evaluated in the open scope before its
        // text is taken.
        column.UpdateValue(tables);
        row.cells.push_back(column.Text());
    }
    return row;
}

}  // namespace murvel
