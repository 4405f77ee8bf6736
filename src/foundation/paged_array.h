// Cells by index, kept in pages of a fixed size, so that a long run of cells that were never written takes
// no memory however far it reaches.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace murvel {

// A page is made when one of its cells is first written, with every cell holding the fill that the owner
// passes; a page that was never made is found as null, and the owner reads its fill there. The only memory
// that unwritten cells cost is a null pointer for each page up to the last page that was made. Copies are
// deep.
template <typename T, int PageBits>
class PagedArray {
public:
    static constexpr std::size_t kPageSize = std::size_t{1} << PageBits;

    PagedArray() = default;
    PagedArray(const PagedArray& other) : m_pages(other.m_pages.size()) {
        for (std::size_t page = 0; page < m_pages.size(); ++page) {
            if (const T* cells = other.m_pages[page].get()) {
                m_pages[page] = std::make_unique<T[]>(kPageSize);
                std::copy_n(cells, kPageSize, m_pages[page].get());
            }
        }
    }
    PagedArray(PagedArray&&) noexcept = default;
    PagedArray& operator=(const PagedArray& other) {
        if (this != &other) {
            *this = PagedArray(other);
        }
        return *this;
    }
    PagedArray& operator=(PagedArray&&) noexcept = default;
    ~PagedArray() = default;

    // Null where the page of the cell was never made.
    const T* Find(std::size_t index) const {
        const std::size_t page = index >> PageBits;
        return page < m_pages.size() && m_pages[page] ? &m_pages[page][index & kOffsetMask] : nullptr;
    }

    // The cell, after making its page with every cell as `fill` if need be.
    T& At(std::size_t index, const T& fill) {
        const std::size_t page = index >> PageBits;
        if (page >= m_pages.size()) {
            m_pages.resize(page + 1);
        }
        if (!m_pages[page]) {
            m_pages[page] = std::make_unique<T[]>(kPageSize);
            std::fill_n(m_pages[page].get(), kPageSize, fill);
        }
        return m_pages[page][index & kOffsetMask];
    }

    // One more than the highest index that a made page may hold; 0 without pages.
    std::size_t Extent() const { return m_pages.size() * kPageSize; }

    // Drops the pages that lie wholly behind the count, and gives the cells behind it in the page that it
    // ends in the fill, so that a later growth finds them as they were made.
    void Truncate(std::size_t count, const T& fill) {
        const std::size_t pages = (count + kPageSize - 1) >> PageBits;
        if (pages < m_pages.size()) {
            m_pages.resize(pages);
        }
        const std::size_t offset = count & kOffsetMask;
        if (offset != 0 && pages <= m_pages.size() && m_pages[pages - 1]) {
            std::fill(&m_pages[pages - 1][offset], &m_pages[pages - 1][0] + kPageSize, fill);
        }
    }

    void Clear() { m_pages.clear(); }

private:
    static constexpr std::size_t kOffsetMask = kPageSize - 1;

    std::vector<std::unique_ptr<T[]>> m_pages;
};

}  // namespace murvel
