/*
 * Reports changes of the grid's size to Qt and fetches texts from the view when they are asked
 * for. SetCount turns a wanted count into lines added or removed at the end, and Insert and Remove
 * do the same at a given place.
 */
#include "server/ui/grid_model.h"

#include "server/ui/table_view.h"

namespace murvel {

GridModel::GridModel(CTableView& view) : QAbstractTableModel(&view), m_view(view) {}

void GridModel::SetCount(Qt::Orientation orientation, int count) {
    const int current = orientation == Qt::Vertical ? m_size.rows : m_size.columns;
    if (count > current) {
        Insert(orientation, current, count - current);
    } else if (count < current) {
        Remove(orientation, count, current - count);
    }
}

void GridModel::Insert(Qt::Orientation orientation, int start, int count) {
    if (orientation == Qt::Vertical) {
        // Qt wants the first and last line, both included: 2 rows at 3 are 3 to 4. So count must
        // be at least 1, and the size must change between begin and end.
        beginInsertRows({}, start, start + count - 1);
        m_size.rows += count;
        endInsertRows();
    } else {
        beginInsertColumns({}, start, start + count - 1);
        m_size.columns += count;
        endInsertColumns();
    }
}

void GridModel::Remove(Qt::Orientation orientation, int start, int count) {
    if (orientation == Qt::Vertical) {
        beginRemoveRows({}, start, start + count - 1);
        m_size.rows -= count;
        endRemoveRows();
    } else {
        beginRemoveColumns({}, start, start + count - 1);
        m_size.columns -= count;
        endRemoveColumns();
    }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    return role == Qt::DisplayRole ? m_view.CellText({index.row(), index.column()}) : QVariant();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool isHeading = m_showsHeadings && orientation == Qt::Horizontal && role == Qt::DisplayRole;
    return isHeading ? m_view.CellText({0, section}) : QVariant();
}

}  // namespace murvel
