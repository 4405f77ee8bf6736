// The grid's size, selection and drawing. The mouse and the keys are in table_view_input.cpp.
#include "server/ui/table_view.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPainter>

#include "server/ui/grid_model.h"

namespace murvel {
namespace {

constexpr int kMarginSize = 9;
constexpr int kFontPixels = 12;
constexpr int kTextPadding = 1;
constexpr int kDragFrameWidth = 2;

// A margin of the grid. The view handles the mouse over it.
class Margin : public QHeaderView {
public:
    using DrawText = void (*)(QPainter&, const QRect&, const QString&);

    Margin(Qt::Orientation orientation, int sectionSize, DrawText drawText)
        : QHeaderView(orientation), m_drawText(drawText) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Lets a line shrink to a single pixel, the same lower bound that SetSizes uses.
        setMinimumSectionSize(1);
        setDefaultSectionSize(sectionSize);
    }

protected:
    // The style's own text would leave little room in a narrow column.
    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        // Draws the section's background and frame without its text, which follows below in the
        // grid's own manner.
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        painter->setPen(palette().buttonText().color());
        // The last pixel on the right and at the bottom stays free for the section's edge.
        m_drawText(*painter, rect.adjusted(0, 0, -1, -1),
                   model()->headerData(section, orientation()).toString());
    }

    // Sets the thickness of the margin independently of its texts. PinHeadingRow overrides it for
    // the headings.
    QSize sectionSizeFromContents(int /*section*/) const override { return {kMarginSize, kMarginSize}; }

private:
    DrawText m_drawText;
};

// A hidden line is listed with size 0.
std::vector<int> SizesOf(const QHeaderView& header) {
    std::vector<int> sizes;
    for (int line = 0; line < header.count(); ++line) {
        sizes.push_back(header.sectionSize(line));
    }
    return sizes;
}

void SetSizes(QHeaderView& header, std::span<const int> sizes) {
    // Sizes that were meant for another number of lines are ignored as a whole.
    if (std::ssize(sizes) != header.count()) {
        return;
    }
    for (int line = 0; line < header.count(); ++line) {
        // A size of 0 or less becomes 1, so no line vanishes.
        header.resizeSection(line, std::clamp(sizes[line], 1, header.maximumSectionSize()));
    }
}

}  // namespace

// Draws the cells in place of Qt's own delegate, since the selection is kept in m_selection and
// Qt's selection model knows nothing of it.
class CTableView::CellPainter : public QAbstractItemDelegate {
public:
    explicit CellPainter(CTableView& view) : QAbstractItemDelegate(&view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const GridCell cell{index.row(), index.column()};
        const QPalette& palette = m_view.palette();
        const bool selected = m_view.m_selection.Contains(cell);
        // Other cells keep the background that the view has painted already.
        if (selected || m_view.IsHeading(cell)) {
            painter->fillRect(option.rect, selected ? palette.highlight() : palette.window());
        }
        // The painter is shared by all the cells, so the clip and pen set here must not leak into
        // the next one. Intersecting keeps any clip that is in force.
        painter->save();
        painter->setClipRect(option.rect, Qt::IntersectClip);
        painter->setPen((selected ? palette.highlightedText() : palette.text()).color());
        m_view.DrawCell(*painter, option.rect, cell);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const override {
        return kDefaultCellSize;
    }

private:
    const CTableView& m_view;
};

// The model, the headers and the delegate become children of the view, and Qt deletes them with
// it.
CTableView::CTableView(QSize cellSize, QWidget* parent) : QTableView(parent), m_model(new GridModel(*this)) {
    QFont gridFont("Arial");
    gridFont.setPixelSize(kFontPixels);
    setFont(gridFont);
    setHorizontalHeader(new Margin(Qt::Horizontal, cellSize.width(), DrawCellText));
    setVerticalHeader(new Margin(Qt::Vertical, cellSize.height(), DrawCellText));
    // This is the corner button of QTableView. With it transparent, the view gets the mouse there
    // as it does over the margins.
    findChild<QAbstractButton*>()->setAttribute(Qt::WA_TransparentForMouseEvents);
    setItemDelegate(new CellPainter(*this));
    setModel(m_model);
    // Qt's own selecting, editing and tab movement are switched off so that they do not compete
    // with the view's handling.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    // Delivers mouse moves while no button is pressed.
    setMouseTracking(true);
}

// Row 0 stays in the model and is hidden, while the horizontal header shows its texts. So row
// numbers do not shift: the first record is row 1.
void CTableView::PinHeadingRow() {
    m_model->ShowHeadings();
    // For cells 18 pixels high this gives 18 + 9 / 2 = 22 pixels.
    horizontalHeader()->setFixedHeight(verticalHeader()->defaultSectionSize() + kMarginSize / 2);
    // The row has to exist before it can be hidden. Later calls of SetGridSize change rows at the
    // end, so it stays as long as the size includes a heading row.
    m_model->SetCount(Qt::Vertical, std::max(GridSize().rows, 1));
    hideRow(0);
}

GridExtent CTableView::GridSize() const {
    return m_model->Size();
}

void CTableView::SetGridSize(GridExtent size) {
    // Done before the model shrinks, so that no selection refers to cells that are gone.
    m_selection.ClearIfOutside(size);
    m_model->SetCount(Qt::Vertical, size.rows);
    m_model->SetCount(Qt::Horizontal, size.columns);
    ShowSelection();
}

void CTableView::InsertRows(int start, int count) {
    Insert(Qt::Vertical, start, count);
}

void CTableView::InsertColumns(int start, int count) {
    Insert(Qt::Horizontal, start, count);
}

// New lines take their size from a source line, and the derived view is told which cell each new
// cell comes from. Two rows inserted at 3 in a grid of 4 columns give 8 moves, into rows 3 and 4.
void CTableView::Insert(Qt::Orientation orientation, int start, int count) {
    m_model->Insert(orientation, start, count);
    const bool rows = orientation == Qt::Vertical;
    QHeaderView& header = rows ? *verticalHeader() : *horizontalHeader();
    const int cellsPerLine = rows ? GridSize().columns : GridSize().rows;
    std::vector<CellMove> moves;
    for (int line = start; line < start + count; ++line) {
        // Asked after the model has grown, so the source is a line number in the enlarged grid.
        const int source = SourceOfInsertedLine(line, count);
        header.resizeSection(line, header.sectionSize(source));
        for (int i = 0; i < cellsPerLine; ++i) {
            moves.push_back(rows ? CellMove{{source, i}, {line, i}} : CellMove{{i, source}, {i, line}});
        }
    }
    Redraw();
    // Last, for the reason given in MoveSelection.
    OnCellsMoved(moves);
}

void CTableView::DeleteRows(int start, int count) {
    m_model->Remove(Qt::Vertical, start, count);
    // The selected lines may be gone or hold other cells now. Unlike an insertion, a deletion
    // reports no moves.
    ClearSelection();
}

void CTableView::DeleteColumns(int start, int count) {
    m_model->Remove(Qt::Horizontal, start, count);
    ClearSelection();
}

void CTableView::Redraw() {
    viewport()->update();
    // The headings are texts of row 0, so they can change along with the cells.
    horizontalHeader()->viewport()->update();
}

std::vector<int> CTableView::GetRowHeights() const {
    return SizesOf(*verticalHeader());
}

std::vector<int> CTableView::GetColumnWidths() const {
    return SizesOf(*horizontalHeader());
}

void CTableView::SetRowHeights(std::span<const int> heights) {
    SetSizes(*verticalHeader(), heights);
}

void CTableView::SetColumnWidths(std::span<const int> widths) {
    SetSizes(*horizontalHeader(), widths);
}

void CTableView::SetSelection(GridCell anchor) {
    m_selection.Set(anchor);
    ShowSelection();
}

void CTableView::ExtendSelection(GridCell end) {
    m_selection.Extend(end);
    ShowSelection();
}

void CTableView::ClearSelection() {
    m_selection.Clear();
    ShowSelection();
}

// Changes of the selection end here, which keeps the drawing and the derived view's hook in step.
void CTableView::ShowSelection() {
    Redraw();
    OnSelectionChanged();
}

// True without a selection as well, so callers test for a block themselves.
bool CTableView::CanDropSelection(GridExtent shift) const {
    const std::optional<GridRange> block = GetSelectionRect();
    return !block || block->Shifted(shift).LiesWithin(GridSize());
}

void CTableView::MoveSelection(GridExtent shift) {
    const std::optional<GridRange> block = GetSelectionRect();
    if (!block || shift == GridExtent{} || !CanDropSelection(shift)) {
        return;
    }
    // The derived view may change the grid's size or open a dialog, so it comes last.
    m_selection.Shift(shift);
    // The block was copied before the shift, so the moves start from the old place.
    OnCellsMoved(MovesOfBlock(*block, shift));
}

QRect CTableView::CellRect(GridCell cell) const {
    // Begins with the corner where the margins meet. It has negative coordinates because the
    // viewport's origin lies inside the margins: with a margin 9 wide and 22 high it is at (-9,
    // -22). A real column or row then replaces its own axis, so a margin cell keeps the other one.
    QRect rect(-verticalHeader()->width(), -horizontalHeader()->height(), verticalHeader()->width(),
               horizontalHeader()->height());
    if (cell.column != kGridMargin) {
        rect.moveLeft(columnViewportPosition(cell.column));
        rect.setWidth(columnWidth(cell.column));
    }
    if (cell.row != kGridMargin) {
        rect.moveTop(rowViewportPosition(cell.row));
        rect.setHeight(rowHeight(cell.row));
    }
    return rect;
}

std::optional<GridCell> CTableView::CellFromPoint(QPoint point) const {
    // The point is in viewport coordinates, where a negative value lies over a margin.
    const GridCell cell{point.y() < 0 ? kGridMargin : rowAt(point.y()),
                        point.x() < 0 ? kGridMargin : columnAt(point.x())};
    // Qt reports -1 beyond the last line too.
    if ((point.y() >= 0 && cell.row < 0) || (point.x() >= 0 && cell.column < 0)) {
        return std::nullopt;
    }
    return cell;
}

void CTableView::DrawCell(QPainter& painter, const QRect& rect, GridCell cell) const {
    DrawCellText(painter, rect, CellText(cell));
}

void CTableView::DrawCellText(QPainter& painter, const QRect& rect, const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    const QRect room = rect.adjusted(kTextPadding, 0, -kTextPadding, -kTextPadding);
    // A cell shows a single line, so line breaks become spaces.
    const QString line = QString(text).replace('\n', ' ');
    const QString shown = painter.fontMetrics().elidedText(line, Qt::ElideRight, room.width());
    // A text that fits is centred. A shortened one starts at the left and ends with the ellipsis.
    // A cell 60 pixels wide leaves 58 for the text.
    const Qt::Alignment alignment = shown == line ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(room, static_cast<int>(alignment | Qt::AlignBottom) | Qt::TextSingleLine, shown);
}

void CTableView::paintEvent(QPaintEvent* event) {
    // The cells come first, so that the overlay lies on top of them.
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    DrawOverlay(painter);
}

void CTableView::DrawOverlay(QPainter& painter) const {
    const QColor color = palette().text().color();
    if (m_borderDrag) {
        const QPoint at = m_borderDrag->current;
        // A column's border is shown as an upright line at the pointer, a row's as a level one.
        painter.fillRect(m_borderDrag->border.header == horizontalHeader() ? QRect(at.x(), 0, 1, height())
                                                                           : QRect(0, at.y(), width(), 1),
                         color);
    }
    const std::optional<GridExtent> shift = m_gesture.Shift();
    const std::optional<GridRange> block = GetSelectionRect();
    // The frame disappears where MoveSelection would refuse the drop.
    if (shift && block && CanDropSelection(*shift)) {
        const auto [rows, columns] = block->Shifted(*shift);
        const QRect frame(CellRect({rows.first, columns.first}).topLeft(),
                          CellRect({rows.last, columns.last}).bottomRight());
        painter.setPen(QPen(color, kDragFrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The pen is 2 pixels wide and centred on its path. In a block of 10 pixels the path runs
        // from 1 to 9, so the frame covers 0 to 10 and stays inside.
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
    }
}

}  // namespace murvel
