// Texts numbered in the order in which they first came, and found again by their characters. A tool that
// keeps a text for every line or field of a file keeps them here: the characters lie end to end in one block
// and the table of hashes is one array, so that a short text costs about a dozen bytes besides its
// characters, asks the heap for nothing of its own and is found with about one look, however many texts there
// are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace murvel {

class TextIndex {
public:
    static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

    struct Added {
        std::size_t number;
        bool isNew;
    };

    // The text's number: the count of texts before it when it is new, its earlier number when it is not.
    // Throws std::bad_alloc when the numbers would run out.
    Added Add(std::string_view text);
    // kMissing when the text was never added.
    std::size_t Find(std::string_view text) const;
    bool Contains(std::string_view text) const { return Find(text) != kMissing; }

    std::string_view Text(std::size_t number) const;
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        std::size_t hash;
        // Where the characters end in m_characters; they begin where the previous text's end.
        std::size_t end;
    };

    // The slot that holds the text, or else the empty slot where it would go.
    std::size_t SlotOf(std::string_view text, std::size_t hash) const;
    void Grow();

    std::string m_characters;
    std::vector<Entry> m_entries;
    // Each slot holds a text's number + 1, or 0 when it is empty. Never more than half are taken, and the
    // count is a power of two.
    std::vector<std::uint32_t> m_slots;
};

}  // namespace murvel
