/*
 * Splits a table's rectangle into titles and body, and a width into columns.
 */
#include "client/screen/layout/table_geometry.h"

#include <algorithm>

namespace murvel {

Rect TitleRect(const Control& table) {
    return {table.rect.left, table.rect.top, table.rect.right, table.rect.top + table.list.titleHeight};
}

Rect BodyRect(const Control& table) {
    return {table.rect.left, TitleRect(table).bottom - 1, table.rect.right, table.rect.bottom};
}

std::vector<int> ColumnBoundaries(int clientWidth, int columnCount) {
    // At least one column, or the division below would be by zero.
    const int columns = std::max(columnCount, 1);
    std::vector<int> boundaries;
    for (int column = 0; column < columns; ++column) {
        boundaries.push_back(column * (clientWidth / columns));
    }
    // The last column takes the remainder: 100 in 3 columns gives 0, 33, 66, 100.
    boundaries.push_back(clientWidth);
    return boundaries;
}

}  // namespace murvel
