// Works a grid with the mouse and reads it. The events go through its window, as real ones do.
#pragma once

#include <string>
#include <vector>

#include <QTest>

#include "server/ui/table_view.h"

namespace murvel::test {

// The grid must be shown. Points are in its viewport's coordinates; cells may lie in a margin.
class GridUser {
public:
    explicit GridUser(CTableView& grid) : m_grid(grid) {}

    void Drag(QPoint from, QPoint to) const {
        QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(from));
        QTest::mouseMove(Window(), InWindow(to));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(to));
    }
    void DragCells(GridCell from, GridCell to) const { Drag(Centre(from), Centre(to)); }
    void Click(GridCell cell) const { DragCells(cell, cell); }
    void DoubleClick(GridCell cell) const {
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(Centre(cell)));
    }

    // Makes a new selection, where a press on a selected cell would begin to drag.
    void Select(GridCell from, GridCell to) const {
        m_grid.ClearSelection();
        DragCells(from, to);
    }

    QPoint Centre(GridCell cell) const { return m_grid.CellRect(cell).center(); }

    // Every row that the grid has, with "|" between its cells.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int row = 0; row < m_grid.GridSize().rows; ++row) {
            QStringList cells;
            for (int column = 0; column < m_grid.GridSize().columns; ++column) {
                cells.append(m_grid.model()->index(row, column).data().toString());
            }
            rows.push_back(cells.join('|').toStdString());
        }
        return rows;
    }

private:
    QWindow* Window() const { return m_grid.window()->windowHandle(); }
    QPoint InWindow(QPoint point) const { return m_grid.viewport()->mapTo(m_grid.window(), point); }

    CTableView& m_grid;
};

}  // namespace murvel::test
