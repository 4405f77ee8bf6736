// Cells by index: a dense run from index 0, read as fast as a plain vector, and small pages for the cells
// that lie far behind it, so that a run of cells that were never written takes no memory however far it
// reaches, and a cell written far from all others costs little more than itself.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace murvel {

// A cell is kept where it was first written: in the dense run when it lies within `2^ReachBits` cells of the
// run's end, which then grows up to it, else in a page of `2^PageBits` cells of its own that is made with
// every cell holding the fill that the owner passes. A page that the growing run reaches is taken into the
// run. A cell that is kept in neither is found as null, and the owner reads its fill there. So the memory
// follows the cells that were written, at most the reach or a page for each, wherever they lie.
template <typename T, int PageBits, int ReachBits = PageBits>
class PagedArray {
public:
    static constexpr std::size_t kPageSize = std::size_t{1} << PageBits;
    static constexpr std::size_t kReach = std::size_t{1} << ReachBits;
    static_assert(ReachBits >= PageBits);

    PagedArray() = default;
    PagedArray(const PagedArray& other)
        : m_dense(other.m_dense),
          m_pages(other.m_pages ? std::make_unique<Pages>(*other.m_pages) : nullptr) {}
    PagedArray(PagedArray&& other) noexcept = default;
    PagedArray& operator=(const PagedArray& other) {
        if (this != &other) {
            *this = PagedArray(other);
        }
        return *this;
    }
    PagedArray& operator=(PagedArray&& other) noexcept = default;
    ~PagedArray() = default;

    // Null where the cell is not kept.
    const T* Find(std::size_t index) const {
        if (index < m_dense.size()) [[likely]] {
            return &m_dense[index];
        }
        return m_pages ? FindInPage(index) : nullptr;
    }

    // The cell, after keeping it as `fill` if need be.
    T& At(std::size_t index, const T& fill) {
        if (index < m_dense.size()) [[likely]] {
            return m_dense[index];
        }
        return AtBehind(index, fill);
    }

    bool IsEmpty() const { return m_dense.empty() && !m_pages; }

    // Calls visit(index, cell) for every kept cell, in the order of the indices.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t index = 0; index < m_dense.size(); ++index) {
            visit(index, m_dense[index]);
        }
        if (!m_pages) {
            return;
        }
        for (const auto& [page, cells] : *m_pages) {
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
        if (!m_pages) {
            return;
        }
        const std::size_t firstPage = count >> PageBits;
        m_pages->erase(m_pages->upper_bound(firstPage), m_pages->end());
        if (const auto last = m_pages->find(firstPage); last != m_pages->end()) {
            if ((count & kOffsetMask) == 0) {
                m_pages->erase(last);
            } else {
                std::fill(last->second.begin() + static_cast<std::ptrdiff_t>(count & kOffsetMask),
                          last->second.end(), fill);
            }
        }
        DropEmptyPages();
    }

    void Clear() {
        m_dense.clear();
        m_pages.reset();
    }

private:
    static constexpr std::size_t kOffsetMask = kPageSize - 1;
    using Page = std::array<T, kPageSize>;
    // By the number of the page.
    using Pages = std::map<std::size_t, Page>;

    const T* FindInPage(std::size_t index) const {
        const auto found = m_pages->find(index >> PageBits);
        return found != m_pages->end() ? &found->second[index & kOffsetMask] : nullptr;
    }

    T& AtBehind(std::size_t index, const T& fill) {
        if (index - m_dense.size() < kReach) {
            GrowDense(index + 1, fill);
            return m_dense[index];
        }
        if (!m_pages) {
            m_pages = std::make_unique<Pages>();
        }
        auto [found, made] = m_pages->try_emplace(index >> PageBits);
        if (made) {
            found->second.fill(fill);
        }
        return found->second[index & kOffsetMask];
    }

    // Takes in the pages that the run reaches, or that begin within its reach.
    void GrowDense(std::size_t size, const T& fill) {
        m_dense.resize(size, fill);
        while (m_pages && !m_pages->empty() &&
               m_pages->begin()->first * kPageSize < m_dense.size() + kReach) {
            const auto first = m_pages->begin();
            const std::size_t start = first->first * kPageSize;
            m_dense.resize(std::max(m_dense.size(), start + kPageSize), fill);
            std::move(first->second.begin(), first->second.end(),
                      m_dense.begin() + static_cast<std::ptrdiff_t>(start));
            m_pages->erase(first);
        }
        DropEmptyPages();
    }

    void DropEmptyPages() {
        if (m_pages && m_pages->empty()) {
            m_pages.reset();
        }
    }

    std::vector<T> m_dense;
    // Null while there are none, so that a column of a dense run takes a word for them.
    std::unique_ptr<Pages> m_pages;
};

}  // namespace murvel
