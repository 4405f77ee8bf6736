// Cells by index: a dense run from index 0, whose first 64 KB are read as fast as a plain vector, and small
// pages for the cells that lie far behind it, so that a run of cells that were never written takes no memory
// however far it reaches, and a cell written far from all others costs little more than itself.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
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
//
// The run's first 64 KB or so lie in a vector that doubles up to them, which is where every table of a
// working session has its cells, and the rest in chunks of about 4 KB that are made whole when the run
// reaches them. So a growing run never moves its cells once it is past the vector, and it holds at most a
// chunk that is not in use, where a vector that doubled all the way would hold up to as much again as it has.
template <typename T, int PageBits, int ReachBits = PageBits>
class PagedArray {
public:
    static constexpr std::size_t kPageSize = std::size_t{1} << PageBits;
    static constexpr std::size_t kReach = std::size_t{1} << ReachBits;
    static_assert(ReachBits >= PageBits);

    PagedArray() = default;
    PagedArray(const PagedArray& other)
        : m_head(other.m_head),
          m_chunks(other.m_chunks ? std::make_unique<Chunks>(*other.m_chunks) : nullptr),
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
        if (index < m_head.size()) [[likely]] {
            return &m_head[index];
        }
        if (m_chunks && index < m_chunks->size) {
            return &InChunk(index);
        }
        return m_pages ? FindInPage(index) : nullptr;
    }

    // The cell, after keeping it as `fill` if need be.
    T& At(std::size_t index, const T& fill) {
        if (index < m_head.size()) [[likely]] {
            return m_head[index];
        }
        if (m_chunks && index < m_chunks->size) {
            return InChunk(index);
        }
        return AtBehind(index, fill);
    }

    bool IsEmpty() const { return m_head.empty() && !m_chunks && !m_pages; }

    // Calls visit(index, cell) for every kept cell, in the order of the indices.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t index = 0, size = DenseSize(); index < size; ++index) {
            visit(index, Dense(index));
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
        if (count <= kHeadSize) {
            m_chunks.reset();
            m_head.resize(std::min(count, m_head.size()));
        } else if (m_chunks && count < m_chunks->size) {
            std::vector<std::vector<T>>& chunks = m_chunks->cells;
            chunks.resize((count - kHeadSize + kChunkSize - 1) >> kChunkBits);
            chunks.back().resize(count - kHeadSize - ((chunks.size() - 1) << kChunkBits));
            m_chunks->size = count;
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
        m_head.clear();
        m_chunks.reset();
        m_pages.reset();
    }

private:
    static constexpr std::size_t kOffsetMask = kPageSize - 1;
    static constexpr int kChunkBits = std::max<int>(std::bit_width(4096 / sizeof(T)) - 1, ReachBits);
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;
    static constexpr std::size_t kChunkMask = kChunkSize - 1;
    static constexpr std::size_t kHeadSize = kChunkSize << 4;
    static_assert(kChunkBits >= PageBits, "a page that the run takes in lies in the head or in one chunk");

    std::size_t DenseSize() const { return m_chunks ? m_chunks->size : m_head.size(); }
    // Of the cells that the run holds.
    const T& Dense(std::size_t index) const { return index < kHeadSize ? m_head[index] : InChunk(index); }
    T& Dense(std::size_t index) { return index < kHeadSize ? m_head[index] : InChunk(index); }
    const T& InChunk(std::size_t index) const {
        return m_chunks->cells[(index - kHeadSize) >> kChunkBits][index & kChunkMask];
    }
    T& InChunk(std::size_t index) {
        return m_chunks->cells[(index - kHeadSize) >> kChunkBits][index & kChunkMask];
    }
    using Page = std::array<T, kPageSize>;
    // By the number of the page.
    using Pages = std::map<std::size_t, Page>;

    const T* FindInPage(std::size_t index) const {
        const auto found = m_pages->find(index >> PageBits);
        return found != m_pages->end() ? &found->second[index & kOffsetMask] : nullptr;
    }

    T& AtBehind(std::size_t index, const T& fill) {
        const std::size_t size = DenseSize();
        if (index == size && !m_pages && (index < kHeadSize || (index & kChunkMask) != 0)) {
            // The next cell, as a table that grows record by record writes it, while its vector has room.
            std::vector<T>& cells = index < kHeadSize ? m_head : m_chunks->cells.back();
            if (cells.size() < cells.capacity()) {
                T& cell = cells.emplace_back(fill);
                if (m_chunks) {
                    ++m_chunks->size;
                }
                return cell;
            }
        }
        if (index - size < kReach) {
            GrowDense(index + 1, fill);
            return Dense(index);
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
        GrowChunks(size, fill);
        while (m_pages && !m_pages->empty() && m_pages->begin()->first * kPageSize < DenseSize() + kReach) {
            const auto first = m_pages->begin();
            const std::size_t start = first->first * kPageSize;
            GrowChunks(start + kPageSize, fill);
            std::move(first->second.begin(), first->second.end(), &Dense(start));
            m_pages->erase(first);
        }
        DropEmptyPages();
    }

    // The run up to the size, each new cell holding the fill.
    void GrowChunks(std::size_t size, const T& fill) {
        if (m_head.size() < kHeadSize) {
            const std::size_t count = std::min(size, kHeadSize);
            if (count > m_head.capacity()) {
                m_head.reserve(std::min(kHeadSize, std::max(count, 2 * m_head.capacity())));
            }
            Extend(m_head, count, fill);
        }
        if (size <= kHeadSize) {
            return;
        }
        if (!m_chunks) {
            m_chunks = std::make_unique<Chunks>();
        }
        while (m_chunks->size < size) {
            std::vector<std::vector<T>>& chunks = m_chunks->cells;
            const std::size_t chunk = (m_chunks->size - kHeadSize) >> kChunkBits;
            if (chunk == chunks.size()) {
                chunks.emplace_back();
            }
            std::vector<T>& cells = chunks[chunk];
            // One that a copy made no larger than its cells grows too.
            cells.reserve(kChunkSize);
            const std::size_t start = kHeadSize + (chunk << kChunkBits);
            const std::size_t end = std::min(size, start + kChunkSize);
            Extend(cells, end - start, fill);
            m_chunks->size = end;
        }
    }

    static void Extend(std::vector<T>& cells, std::size_t count, const T& fill) {
        if (count == cells.size() + 1) {
            cells.push_back(fill);
        } else {
            cells.resize(count, fill);
        }
    }

    void DropEmptyPages() {
        if (m_pages && m_pages->empty()) {
            m_pages.reset();
        }
    }

    // The cells from 0; the chunks follow once it holds `kHeadSize`, all but the last of them full.
    std::vector<T> m_head;
    struct Chunks {
        std::vector<std::vector<T>> cells;
        std::size_t size = kHeadSize;  // of the whole run
    };
    // Null while the run fits in its head, so that a short column takes a word for them.
    std::unique_ptr<Chunks> m_chunks;
    // Null while there are none, so that a column of a dense run takes a word for them.
    std::unique_ptr<Pages> m_pages;
};

}  // namespace murvel
