// The parts that arrange other parts. The tab order is the order in which the parts are written.
#pragma once

#include <functional>

#include <QString>

#include "editor/ui/dialogs/form/part.h"

namespace murvel::form {

// One part below the other, with their labels and their controls in columns. The last control of a row
// reaches to the right edge.
Part Rows(const Parts& rows);
// Rows in a titled frame.
Part Group(const QString& title, const Parts& rows);
Part Group(std::function<QString()> title, const Parts& rows);

// Several parts in one row of Rows or of a Group.
Part Row(const Parts& parts);
// Cuts a list into rows of `columnCount` parts.
Parts InRowsOf(int columnCount, const Parts& parts);

// Side by side and close together, outside the columns of the rows around them. The label may be empty.
Part Inline(const QString& label, const Parts& parts);
// Groups or Rows side by side, which share the whole width.
Part Columns(const Parts& parts);
// Groups on the same place, of which ShownIf lets one appear.
Part Overlay(const Parts& parts);

Part Separator();

// Joins lists of rows.
Parts operator+(Parts first, const Parts& second);

}  // namespace murvel::form
