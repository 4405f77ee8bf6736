// Cells by index: a dense run from index 0, read as fast as a plain vector, and pages of a fixed size for the
// cells that lie far behind it, so that a run of cells that were never written takes no memory however far
// it reaches.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <map>
#include <vector>

namespace murvel {

// A cell is kept where it was first written: in the dense run when it lies within a page of the run's end,
// which then grows up to it, else in a page of its own that is made with every cell holding the fill that
// the owner passes. A page that the growing run reaches is taken into the run. A cell that is kept in
// neither is found as null, and the owner reads its fill there. So the memory follows the cells that were
// written, at most a page for each, wherever they lie.
template <typename T, int PageBits>
class PagedArray {
public:
    static constexpr std::size_t kPageSize = std::size_t{1} << PageBits;

    // Null where the cell is not kept.
    const T* Find(std::size_t index) const {
        if (index < m_dense.size()) [[likely]] {
            return &m_dense[index];
        }
        return m_pages.empty() ? nullptr : FindInPage(index);
    }

    // The cell, after keeping it as `fill` if need be.
    T& At(std::size_t index, const T& fill) {
        if (index < m_dense.size()) [[likely]] {
            return m_dense[index];
        }
        return AtBehind(index, fill);
    }

    bool IsEmpty() const { return m_dense.empty() && m_pages.empty(); }

    // Calls visit(index, cell) for every kept cell, in the order of the indices.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t index = 0; index < m_dense.size(); ++index) {
            visit(index, m_dense[index]);
        }
        for (const auto& [page, cells] : m_pages) {
            for (std::size_t offset = 0; offset < kPageSize; ++offset) {
                visit(page * kPageSize + offset, cells[offset]);
            }
        }
    }

    // Drops the cells from the count on, so that a later growth finds them as they were made: those of a
    // page that the count ends in get the fill.
    void Truncate(std::size_t count, const T& fill) {
        if (count < m_dense.size()) {
            m_dense.erase(m_dense.begin() + static_cast<std::ptrdiff_t>(count), m_dense.end());
        }
        const std::size_t firstPage = count >> PageBits;
        m_pages.erase(m_pages.upper_bound(firstPage), m_pages.end());
        if (const auto last = m_pages.find(firstPage); last != m_pages.end()) {
            if ((count & kOffsetMask) == 0) {
                m_pages.erase(last);
            } else {
                std::fill(last->second.begin() + static_cast<std::ptrdiff_t>(count & kOffsetMask),
                          last->second.end(), fill);
            }
        }
    }

    void Clear() {
        m_dense.clear();
        m_pages.clear();
    }

private:
    static constexpr std::size_t kOffsetMask = kPageSize - 1;
    using Page = std::array<T, kPageSize>;

    const T* FindInPage(std::size_t index) const {
        const auto found = m_pages.find(index >> PageBits);
        return found != m_pages.end() ? &found->second[index & kOffsetMask] : nullptr;
    }

    T& AtBehind(std::size_t index, const T& fill) {
        if (index - m_dense.size() < kPageSize) {
            GrowDense(index + 1, fill);
            return m_dense[index];
        }
        auto [found, made] = m_pages.try_emplace(index >> PageBits);
        if (made) {
            found->second.fill(fill);
        }
        return found->second[index & kOffsetMask];
    }

    // Takes in the pages that the run reaches, or that begin within a page of its end.
    void GrowDense(std::size_t size, const T& fill) {
        m_dense.resize(size, fill);
        while (!m_pages.empty() && m_pages.begin()->first * kPageSize < m_dense.size() + kPageSize) {
            const auto first = m_pages.begin();
            const std::size_t start = first->first * kPageSize;
            m_dense.resize(std::max(m_dense.size(), start + kPageSize), fill);
            std::move(first->second.begin(), first->second.end(),
                      m_dense.begin() + static_cast<std::ptrdiff_t>(start));
            m_pages.erase(first);
        }
    }

    std::vector<T> m_dense;
    // By the number of the page.
    std::map<std::size_t, Page> m_pages;
};

}  // namespace murvel
