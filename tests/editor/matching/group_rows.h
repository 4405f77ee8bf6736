// A table of groups in a form that tests can write down and print.
#pragma once

#include <vector>

#include "foundation/objects/arrays.h"

namespace murvel::test {

using Rows = std::vector<std::vector<int>>;

inline Rows RowsOf(const CLong2DArray& table) {
    Rows rows;
    for (auto start = table.Cells().begin(); start != table.Cells().end(); start += table.ColumnCount()) {
        rows.emplace_back(start, start + table.ColumnCount());
    }
    return rows;
}

}  // namespace murvel::test
