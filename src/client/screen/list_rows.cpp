/*
 * Stores rows as runs of equal neighbours, with cumulative ends beside them for a binary search by
 * row number.
 */
#include "client/screen/list_rows.h"

#include <algorithm>
#include <utility>

namespace murvel {

ListRows::ListRows(std::initializer_list<ListRow> rows) {
    for (const ListRow& row : rows) {
        push_back(row);
    }
}

ListRows::ListRows(std::vector<ListRow> rows) {
    for (ListRow& row : rows) {
        push_back(std::move(row));
    }
}

const ListRow& ListRows::operator[](int row) const {
    // The first end above the row marks its run: with ends 3 and 5, row 2 is in run 0 and row 3 in
    // run 1.
    const auto run = std::ranges::upper_bound(m_ends, row) - m_ends.begin();
    return m_runs[static_cast<std::size_t>(run)].row;
}

void ListRows::Append(ListRow row, int count) {
    if (count <= 0) {
        return;
    }
    if (!m_runs.empty() && m_runs.back().row == row) {
        m_runs.back().count += count;
        m_ends.back() += count;
        return;
    }
    m_ends.push_back(size() + count);
    m_runs.push_back({std::move(row), count});
}

void ListRows::clear() {
    m_runs.clear();
    m_ends.clear();
}

}  // namespace murvel
