/*
 * Turns positions into a block and an offset through the sums of the block sizes, for reading and
 * for inserting alike. The sums must match the blocks before each search, so an insertion adds one
 * to them, or rebuilds them when the number of blocks changes. Appending takes the end of the last
 * block without a search.
 */
#include "calc/tables/insertion_list.h"

#include <bit>
#include <iterator>

namespace murvel {
namespace {

constexpr std::size_t kHalfBlock = 512;

}  // namespace

int InsertionList::operator[](int position) const {
    const Place place = Find(position);
    return m_blocks[place.block][static_cast<std::size_t>(place.offset)];
}

void InsertionList::Insert(int position, int value) {
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        RebuildSums();
    }
    Place place{m_blocks.size() - 1, static_cast<int>(m_blocks.back().size())};
    if (position < m_size) {
        place = Find(position);
    }
    std::vector<int>& block = m_blocks[place.block];
    block.insert(block.begin() + place.offset, value);
    ++m_size;
    if (block.size() < 2 * kHalfBlock) {
        AddToSum(place.block, 1);
        return;
    }
    // A block that reaches 1,024 becomes two of 512. It is cut before the new block goes into
    // m_blocks, which can invalidate the reference.
    std::vector<int> back(block.begin() + kHalfBlock, block.end());
    block.resize(kHalfBlock);
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(place.block) + 1, std::move(back));
    RebuildSums();
}

std::vector<int> InsertionList::ToVector() const {
    std::vector<int> all;
    all.reserve(static_cast<std::size_t>(m_size));
    for (const std::vector<int>& block : m_blocks) {
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

InsertionList::Place InsertionList::Find(int position) const {
    std::size_t block = 0;
    int rest = position;
    // With blocks of 512, 512 and 700 numbers, m_sums is 0, 512, 1024, 700. Position 1100 skips
    // two blocks at step 2, which leaves 76; step 1 skips nothing, as 700 is more than 76: block
    // 2, offset 76. Position m_size would end behind the last block.
    for (std::size_t step = std::bit_floor(m_blocks.size()); step > 0; step /= 2) {
        if (block + step <= m_blocks.size() && m_sums[block + step] <= rest) {
            block += step;
            rest -= m_sums[block];
        }
    }
    return {block, rest};
}

void InsertionList::AddToSum(std::size_t block, int count) {
    // Adding the lowest set bit leads to the next entry whose range includes the block.
    for (std::size_t entry = block + 1; entry < m_sums.size(); entry += entry & (~entry + 1)) {
        m_sums[entry] += count;
    }
}

void InsertionList::RebuildSums() {
    m_sums.assign(m_blocks.size() + 1, 0);
    for (std::size_t block = 0; block < m_blocks.size(); ++block) {
        AddToSum(block, static_cast<int>(m_blocks[block].size()));
    }
}

}  // namespace murvel
