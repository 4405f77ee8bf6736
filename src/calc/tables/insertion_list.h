// A list of numbers that takes insertions at any position, so that a selection of a million records can be
// built by insertions. The numbers sit in blocks of 512 to 1,024, found through the sums of their sizes. An
// insertion moves the numbers of one block only, but a block that fills up is split, which moves the list of
// blocks and rebuilds their sums: one entry for every 512 numbers, once in at least 512 insertions. So an
// insertion still takes time linear in the length, with a small constant.
#pragma once

#include <cstddef>
#include <vector>

namespace murvel {

class InsertionList {
public:
    int Size() const { return m_size; }
    int operator[](int position) const;
    // `position` may be Size(), which appends.
    void Insert(int position, int value);
    std::vector<int> ToVector() const;

private:
    struct Place {
        std::size_t block;
        int offset;
    };

    // The block that holds the position, found through the sums of the block sizes.
    Place Find(int position) const;
    void AddToSum(std::size_t block, int count);
    void RebuildSums();

    // None is empty, and none grows beyond twice the size of a half.
    std::vector<std::vector<int>> m_blocks;
    // A Fenwick tree over the block sizes: entry i holds the sum over a range of blocks ending at block i
    // - 1.
    std::vector<int> m_sums;
    int m_size = 0;
};

}  // namespace murvel
