// Cells by index, against a plain map of the cells written: whatever the order of writing, truncating and
// copying, and wherever the cells lie (in the head, in its chunks, in far pages, or in pages that the run has
// since reached), each cell reads what was last written there, or the fill.
#include "foundation/paged_array.h"

#include <cstddef>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace murvel::test {
namespace {

constexpr int kFill = 0;

// A head of 64 KB holds 16,384 cells of an int; the chunks behind it 1,024 each.
constexpr std::size_t kHeadCells = 16'384;

template <typename Cells>
void ExpectAsWritten(const Cells& cells, const std::map<std::size_t, int>& written, bool visitAll,
                     std::mt19937_64& random, const std::string& where) {
    const std::size_t end = (written.empty() ? 0 : written.rbegin()->first) + 2 * Cells::kReach;
    std::vector<std::size_t> probes = {kHeadCells - 1, kHeadCells, kHeadCells + 1024, end - 1};
    for (int probe = 0; probe < 200; ++probe) {
        probes.push_back(random() % end);
    }
    const std::size_t stride = written.size() / 200 + 1;
    std::size_t at = 0;
    for (const auto& [index, value] : written) {
        if (at++ % stride == 0 || index + 1 == written.rbegin()->first) {
            probes.insert(probes.end(), {index, index + 1});
        }
    }
    for (const std::size_t index : probes) {
        const int* found = cells.Find(index);
        const auto expected = written.find(index);
        ASSERT_EQ(found ? *found : kFill, expected != written.end() ? expected->second : kFill)
            << where << ", cell " << index;
    }
    if (!visitAll) {
        return;
    }
    // Every written cell is visited once, in the order of the indices, besides cells that hold the fill.
    std::optional<std::size_t> previous;
    std::size_t visited = 0;
    cells.ForEach([&](std::size_t index, const int& value) {
        EXPECT_TRUE(!previous || index > *previous) << where << ", cell " << index;
        previous = index;
        const auto expected = written.find(index);
        EXPECT_EQ(value, expected != written.end() ? expected->second : kFill) << where << ", cell " << index;
        visited += expected != written.end() ? 1 : 0;
    });
    EXPECT_EQ(visited, written.size()) << where;
}

// Half of the rounds begin with a run from the first cell, as a table grown record by record has, that ends
// anywhere up to three heads.
template <typename Cells>
void WriteTruncateAndCopyAtRandom(std::size_t span) {
    std::mt19937_64 random(span);
    for (int round = 0; round < 40; ++round) {
        Cells cells;
        std::map<std::size_t, int> written;
        const std::size_t run = round % 2 == 0 ? random() % (3 * kHeadCells) : 0;
        for (std::size_t index = 0; index < run; ++index) {
            cells.At(index, kFill) = static_cast<int>(index % 997) + 1;
            written.emplace_hint(written.end(), index, static_cast<int>(index % 997) + 1);
        }
        for (int step = 0; step < 600; ++step) {
            const std::size_t last = written.empty() ? 0 : written.rbegin()->first;
            const std::size_t choices[] = {random() % span, last + 1, last + random() % (2 * Cells::kReach),
                                           random() % (last + 2)};
            const std::size_t index = choices[random() % 4];
            const int kind = static_cast<int>(random() % 100);
            if (kind < 88) {
                const int value = static_cast<int>(random() % 1000) + 1;
                cells.At(index, kFill) = value;
                written[index] = value;
            } else if (kind < 94) {
                const std::size_t count = random() % (last + 2);
                cells.Truncate(count, kFill);
                written.erase(written.lower_bound(count), written.end());
            } else if (kind < 97) {
                const Cells copy(cells);
                cells = copy;
            } else {
                Cells moved(std::move(cells));
                cells = std::move(moved);
            }
            if (step % 20 == 0 || kind >= 88) {
                ExpectAsWritten(cells, written, step % 150 == 0 || step == 599, random,
                                fmt::format("round {}, step {}", round, step));
                if (testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

// The spans reach well past the head of each: 16,384 cells of an int.
TEST(PagedArray, EachCellReadsWhatWasLastWrittenThereWhereverItLies) {
    WriteTruncateAndCopyAtRandom<PagedArray<int, 2, 4>>(40'000);
    WriteTruncateAndCopyAtRandom<PagedArray<int, 3, 6>>(200'000);
    WriteTruncateAndCopyAtRandom<PagedArray<int, 2, 5>>(20'000);
}

}  // namespace
}  // namespace murvel::test
