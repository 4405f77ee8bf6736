// The rows of a list control, each as a screen shows it. Neighbours that are alike are kept as one row and a
// count, so that a list of millions of alike records costs what one of them does.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "client/screen/screen_colors.h"

namespace murvel {

struct ListRow {
    // From left to right.
    std::vector<std::string> cells;
    Color textColor = kTextColor;

    bool operator==(const ListRow&) const = default;
};

class ListRows {
public:
    // `count` neighbours alike, with no neighbour alike beside them.
    struct Run {
        ListRow row;
        int count = 0;

        bool operator==(const Run&) const = default;
    };

    class Iterator {
    public:
        using value_type = ListRow;
        using difference_type = std::ptrdiff_t;
        using reference = const ListRow&;
        using pointer = const ListRow*;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        Iterator(const ListRows* rows, std::size_t run, int offset)
            : m_rows(rows), m_run(run), m_offset(offset) {}
        const ListRow& operator*() const { return m_rows->m_runs[m_run].row; }
        const ListRow* operator->() const { return &**this; }
        Iterator& operator++() {
            if (++m_offset == m_rows->m_runs[m_run].count) {
                ++m_run;
                m_offset = 0;
            }
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const {
            return m_run == other.m_run && m_offset == other.m_offset;
        }

    private:
        const ListRows* m_rows = nullptr;
        std::size_t m_run = 0;
        int m_offset = 0;
    };
    using iterator = Iterator;
    using const_iterator = Iterator;
    using value_type = ListRow;

    ListRows() = default;
    ListRows(std::initializer_list<ListRow> rows);
    explicit ListRows(std::vector<ListRow> rows);

    int size() const { return m_ends.empty() ? 0 : m_ends.back(); }
    bool empty() const { return m_runs.empty(); }
    // A row from 0 to size() - 1.
    const ListRow& operator[](int row) const;
    const ListRow& front() const { return m_runs.front().row; }
    const ListRow& back() const { return m_runs.back().row; }
    Iterator begin() const { return {this, 0, 0}; }
    Iterator end() const { return {this, m_runs.size(), 0}; }

    const std::vector<Run>& Runs() const { return m_runs; }

    void push_back(ListRow row) { Append(std::move(row), 1); }
    // Adds `count` rows alike.
    void Append(ListRow row, int count);
    void clear();

    bool operator==(const ListRows& other) const { return m_runs == other.m_runs; }

private:
    std::vector<Run> m_runs;
    // By run, the row behind its last.
    std::vector<int> m_ends;
};

}  // namespace murvel
