// The parts of a control of the kind Table: two bordered lists, the titles above the rows.
#pragma once

#include <vector>

#include "client/screen/control.h"

namespace murvel {

// The two share one line of their borders.
Rect TitleRect(const Control& table);
Rect BodyRect(const Control& table);

// The left edge of every column and then the right edge of the last, for titles and rows alike. The width is
// that of the body inside its border and scroll bar.
std::vector<int> ColumnBoundaries(int clientWidth, int columnCount);

}  // namespace murvel
