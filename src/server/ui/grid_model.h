// Presents a grid view's size and texts to Qt's item views. It keeps no cell, however large the grid is.
#pragma once

#include <QAbstractTableModel>

#include "server/grid/grid_selection.h"

namespace murvel {

class CTableView;

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(CTableView& view);

    GridExtent Size() const { return m_size; }
    // Vertical stands for rows and horizontal for columns, as with a QHeaderView.
    void SetCount(Qt::Orientation orientation, int count);
    void Insert(Qt::Orientation orientation, int start, int count);
    void Remove(Qt::Orientation orientation, int start, int count);

    // The texts of row 0 become the columns' headings.
    void ShowHeadings() { m_showsHeadings = true; }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_size.rows; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : m_size.columns;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CTableView& m_view;
    GridExtent m_size;
    bool m_showsHeadings = false;
};

}  // namespace murvel
