// Sorvane's scrolling grid. The mouse selects cells, or whole rows and columns in the margins, drags the
// selection, and sizes rows and columns by their borders. The grid holds no contents and asks only for the
// cells in sight: a derived view supplies them, and reacts to double clicks and moved cells.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <QTableView>

#include "server/grid/grid_gesture.h"
#include "server/grid/grid_selection.h"

namespace murvel {

class GridModel;

class CTableView : public QTableView {
    Q_OBJECT

public:
    static constexpr QSize kDefaultCellSize{88, 18};

    // Every row and column starts at that size, also those that are added later.
    explicit CTableView(QSize cellSize = kDefaultCellSize, QWidget* parent = nullptr);

    GridExtent GridSize() const;
    // Adds or removes at the end, and redraws. A selection that no longer fits is cleared.
    void SetGridSize(GridExtent size);
    // The new lines take the sizes of the `count` lines before them, and through OnCellsMoved their contents.
    // `start` is at least 1.
    void InsertRows(int start, int count);
    void InsertColumns(int start, int count);
    // The other lines keep their sizes. These clear the selection.
    void DeleteRows(int start, int count);
    void DeleteColumns(int start, int count);
    void Redraw();

    std::vector<int> GetRowHeights() const;
    std::vector<int> GetColumnWidths() const;
    // A list of another length than the grid's is ignored.
    void SetRowHeights(std::span<const int> heights);
    void SetColumnWidths(std::span<const int> widths);

    const GridSelection& Selection() const { return m_selection; }
    std::optional<GridRange> GetSelectionRect() const { return m_selection.Range(GridSize()); }
    void SetSelection(GridCell anchor);
    void ExtendSelection(GridCell end);
    void ClearSelection();

    // In the viewport's coordinates, where the margins lie above and to the left of 0.
    QRect CellRect(GridCell cell) const;
    // Nothing beyond the last row or column.
    std::optional<GridCell> CellFromPoint(QPoint point) const;

    // The contents may have shrunk since the last SetGridSize, so check the cell against them.
    virtual QString CellText(GridCell cell) const = 0;

protected:
    // Shows row 0 in the top margin, where it stays in sight. A press on it selects the whole column.
    void PinHeadingRow();

    // The background is painted and the pen is set. By default it draws CellText.
    virtual void DrawCell(QPainter& painter, const QRect& rect, GridCell cell) const;
    // One line, centred if it fits.
    static void DrawCellText(QPainter& painter, const QRect& rect, const QString& text);
    // Such a cell is shaded.
    virtual bool IsHeading(GridCell cell) const { return cell.row == 0; }

    // May also come when the selection is as it was.
    virtual void OnSelectionChanged() {}
    // The cell may be in a margin.
    virtual void OnCellDoubleClick(GridCell /*cell*/) {}
    // By default, whether the selection would still lie in the grid.
    virtual bool CanDropSelection(GridExtent shift) const;
    // All cells of one drag or insertion, in an order that reads each before it is overwritten.
    virtual void OnCellsMoved(std::span<const CellMove> /*moves*/) {}

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class CellPainter;

    // The far edge of a row or column.
    struct Border {
        QHeaderView* header = nullptr;
        int line = 0;
    };
    struct BorderDrag {
        Border border;
        QPoint pressed;
        QPoint current;
    };

    void ShowSelection();
    bool HandlePointer(QEvent& event);
    void Press(QPoint point, Qt::KeyboardModifiers modifiers);
    void MovePointer(QPoint point);
    void Release(QPoint point);
    void ScrollTowards(QPoint point);
    void ShowCutText(QPoint point);
    std::optional<Border> BorderFromPoint(QPoint point) const;
    void Resize(const BorderDrag& drag);
    void MoveSelection(GridExtent shift);
    void Insert(Qt::Orientation orientation, int start, int count);
    void DrawOverlay(QPainter& painter) const;

    GridModel* m_model;
    GridSelection m_selection;
    GridGesture m_gesture{m_selection};
    std::optional<BorderDrag> m_borderDrag;
};

}  // namespace murvel
