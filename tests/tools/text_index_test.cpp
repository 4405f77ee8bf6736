#include "tools/data_files/text_index.h"

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace murvel {
namespace {

TEST(TextIndexTest, NumbersTextsInTheOrderOfTheirFirstComing) {
    TextIndex index;
    EXPECT_EQ(index.Find(""), TextIndex::kMissing);
    const std::string texts[] = {"b", "", "a", "b", "ab", "", "a\tb"};
    const std::size_t numbers[] = {0, 1, 2, 0, 3, 1, 4};
    const bool isNew[] = {true, true, true, false, true, false, true};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const TextIndex::Added added = index.Add(texts[i]);
        EXPECT_EQ(added.number, numbers[i]) << i;
        EXPECT_EQ(added.isNew, isNew[i]) << i;
    }
    EXPECT_EQ(index.Size(), 5U);
    EXPECT_EQ(index.Text(3), "ab");
    EXPECT_EQ(index.Text(1), "");
    EXPECT_EQ(index.Find("a"), 2U);
    EXPECT_FALSE(index.Contains("ba"));
    // A text that lies in the index's own characters.
    const std::string_view own = index.Text(4).substr(1);
    EXPECT_EQ(index.Add(own).number, 5U);
    EXPECT_EQ(index.Text(5), "\tb");
}

// Past many growths of its table, every text keeps its number and its characters.
TEST(TextIndexTest, FindsEachOfManyTexts) {
    constexpr int kTexts = 50'000;
    TextIndex index;
    for (int i = 0; i < kTexts; ++i) {
        ASSERT_EQ(index.Add(fmt::format("t{}", i)).number, static_cast<std::size_t>(i));
    }
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = fmt::format("t{}", i);
        ASSERT_EQ(index.Find(text), static_cast<std::size_t>(i));
        ASSERT_EQ(index.Text(i), text);
        ASSERT_FALSE(index.Add(text).isNew);
    }
    EXPECT_FALSE(index.Contains(fmt::format("t{}", kTexts)));
    EXPECT_EQ(index.Size(), static_cast<std::size_t>(kTexts));
}

}  // namespace
}  // namespace murvel
