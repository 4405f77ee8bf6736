// Texts numbered in the order in which they first came, and found again by their characters. A tool that
// keeps a text for every line or field of a file keeps them here: the characters lie end to end in one block
// and the table of hashes is one array, so that a short text costs about a dozen bytes besides its
// characters, asks the heap for nothing of its own and is found with about one look, however many texts there
// are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    std::size_t Find(std::string_view text) const {
        if (m_slots.empty()) {
            return kMissing;
        }
        const std::uint32_t taken = m_slots[SlotOf(text, std::hash<std::string_view>{}(text))];
        return taken == 0 ? kMissing : taken - 1U;
    }
    bool Contains(std::string_view text) const { return Find(text) != kMissing; }

    std::string_view Text(std::size_t number) const {
        const std::size_t begin = number == 0 ? 0 : m_entries[number - 1].end;
        return {m_characters.data() + begin, m_entries[number].end - begin};
    }
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        std::size_t hash;
        // Where the characters end in m_characters; they begin where the previous text's end.
        std::size_t end;
    };

    // The slot that holds the text, or else the empty slot where it would go. In the header, as Find, since
    // a tool looks up a text for every line it reads.
    std::size_t SlotOf(std::string_view text, std::size_t hash) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t taken = m_slots[slot];
            if (taken == 0 || (m_entries[taken - 1U].hash == hash && Text(taken - 1U) == text)) {
                return slot;
            }
        }
    }
    void Grow();

    std::string m_characters;
    std::vector<Entry> m_entries;
    // Each slot holds a text's number + 1, or 0 when it is empty. Never more than half are taken, and the
    // count is a power of two.
    std::vector<std::uint32_t> m_slots;
};

}  // namespace murvel
