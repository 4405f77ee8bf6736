/*
 * Places the widgets of parts in Qt layouts and hands back each arrangement as a new part, so that
 * arrangements can be nested. Whatever the nesting, the updates and finishers of the inner parts
 * are gathered upwards in their written order until the dialog holds them all. Rows and groups go
 * through FillGrid, which gives each cell a label column and a control column, while the other
 * panels only take the flat list of widgets that Row yields.
 */
#include "editor/ui/dialogs/form/layouts.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "platform/qt_conversions.h"

namespace murvel::form {
namespace {

// A label and a control.
constexpr int kColumnsPerCell = 2;

Part Holding(QWidget* widget, const Parts& contents) {
    Part part;
    part.cells.push_back({.widget = widget, .isWide = true});
    for (const Part& inner : contents) {
        part.Adopt(inner);
    }
    return part;
}

// The new widget is the layout's parent, so callers reach the panel through parentWidget(). The
// panel itself has no parent until another layout takes it in.
template <class Layout>
Layout* NewBorderlessPanel() {
    auto* layout = new Layout(new QWidget);
    layout->setContentsMargins({});
    return layout;
}

void PlaceLabel(QGridLayout& grid, const Part::Cell& cell, int row, int column) {
    Qt::Alignment alignment = Qt::AlignVCenter;
    QMargins margins;
    // The label of a tall field stands beside its first line.
    if (const auto* lines = qobject_cast<QPlainTextEdit*>(cell.widget)) {
        alignment = Qt::AlignTop;
        margins.setTop(lines->frameWidth() + qRound(lines->document()->documentMargin()));
    }
    // A label between two controls keeps close to its own.
    if (column > 0) {
        alignment |= Qt::AlignRight;
        margins.setLeft(cell.label->fontMetrics().height());
    }
    cell.label->setContentsMargins(margins);
    grid.addWidget(cell.label, row, column, alignment);
}

// A button without a caption means the place where it stands.
Qt::Alignment AlignmentOf(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button != nullptr && button->text().isEmpty() ? Qt::AlignHCenter : Qt::Alignment();
}

// If the longest row has two cells, there are four columns. A row of two then has labels in
// columns 0 and 2 and controls in 1 and 3, while a single control spans columns 1 to 3. A wide
// cell starts in its label column, so it should have no label.
void PlaceRow(QGridLayout& grid, const Part& part, int row, int columnCount) {
    int column = 0;
    for (const Part::Cell& cell : part.cells) {
        if (cell.label != nullptr) {
            PlaceLabel(grid, cell, row, column);
        }
        const int first = cell.isWide ? column : column + 1;
        column = &cell == &part.cells.back() ? columnCount : column + kColumnsPerCell;
        grid.addWidget(cell.widget, row, first, 1, column - first, AlignmentOf(cell.widget));
        // Of several tall fields, the taller ones get more of the spare height.
        if (qobject_cast<QPlainTextEdit*>(cell.widget) != nullptr) {
            grid.setRowStretch(row, cell.widget->sizeHint().height());
        }
    }
}

Part FillGrid(QGridLayout& grid, const Parts& rows) {
    std::size_t cellCount = 0;
    for (const Part& row : rows) {
        cellCount = std::max(cellCount, row.cells.size());
    }
    for (int row = 0; row < std::ssize(rows); ++row) {
        PlaceRow(grid, rows[row], row, kColumnsPerCell * static_cast<int>(cellCount));
    }
    // Only the control columns stretch, 1 and 3 for two cells, so the labels keep their natural
    // width.
    for (int cell = 0; std::cmp_less(cell, cellCount); ++cell) {
        grid.setColumnStretch(kColumnsPerCell * cell + 1, 1);
    }
    grid.setAlignment(Qt::AlignTop);
    return Holding(grid.parentWidget(), rows);
}

}  // namespace

Part Rows(const Parts& rows) {
    return FillGrid(*NewBorderlessPanel<QGridLayout>(), rows);
}

Part Group(const QString& title, const Parts& rows) {
    return FillGrid(*new QGridLayout(new QGroupBox(title)), rows);
}

// The frame is untitled until the first update, and every later update asks the function again.
Part Group(std::function<QString()> title, const Parts& rows) {
    auto* frame = new QGroupBox;
    Part part = FillGrid(*new QGridLayout(frame), rows);
    part.updates.emplace_back([frame, title = std::move(title)] { frame->setTitle(title()); });
    return part;
}

// Makes no panel of its own. The cells are only strung together, for FillGrid to place in one row
// or for Widgets() to list.
Part Row(const Parts& parts) {
    Part row;
    for (const Part& part : parts) {
        row.cells.insert(row.cells.end(), part.cells.begin(), part.cells.end());
        row.Adopt(part);
    }
    return row;
}

// `columnCount` must be above zero, or the loop would not advance. The step stops at the end of
// the list, so 8 parts in rows of 3 give rows of 3, 3 and 2.
Parts InRowsOf(int columnCount, const Parts& parts) {
    Parts rows;
    for (auto first = parts.begin(); first != parts.end();) {
        const auto last = std::ranges::next(first, columnCount, parts.end());
        rows.push_back(Row({first, last}));
        first = last;
    }
    return rows;
}

Part Inline(const QString& label, const Parts& parts) {
    auto* line = NewBorderlessPanel<QHBoxLayout>();
    for (QWidget* widget : Row(parts).Widgets()) {
        line->addWidget(widget);
    }
    // When nothing in the line wants to grow sideways, the stretch takes the spare width and keeps
    // the widgets together at the left.
    if (!line->expandingDirections().testFlag(Qt::Horizontal)) {
        line->addStretch();
    }
    Part part = Holding(line->parentWidget(), parts);
    // Replaces the wide cell from Holding by a normal one, so that the label stands in the label
    // column of the surrounding rows.
    part.cells.front() = {label.isEmpty() ? nullptr : NewPlainLabel(label), line->parentWidget()};
    return part;
}

Part Columns(const Parts& parts) {
    auto* line = NewBorderlessPanel<QHBoxLayout>();
    for (QWidget* widget : Row(parts).Widgets()) {
        line->addWidget(widget, 1);
    }
    return Holding(line->parentWidget(), parts);
}

// All the widgets share one grid cell, which is as large as the largest of them needs. Since
// ShownIf keeps the room of hidden widgets, switching between them does not change that size.
Part Overlay(const Parts& parts) {
    auto* grid = NewBorderlessPanel<QGridLayout>();
    for (QWidget* widget : Row(parts).Widgets()) {
        grid->addWidget(widget, 0, 0);
    }
    return Holding(grid->parentWidget(), parts);
}

Part Separator() {
    auto* line = new QFrame;
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return Holding(line, {});
}

Parts operator+(Parts first, const Parts& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace murvel::form
