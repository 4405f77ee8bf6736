/*
 * Adds texts to a hash table with linear probing, whose slots refer to the entries by number.
 * Growing rebuilds the slots alone, so numbers and characters stay as they are.
 */
#include "tools/data_files/text_index.h"

#include <functional>
#include <limits>
#include <new>

namespace murvel {
namespace {

constexpr std::size_t kFirstSlotCount = 16;

}  // namespace

TextIndex::Added TextIndex::Add(std::string_view text) {
    const std::size_t hash = std::hash<std::string_view>{}(text);
    std::size_t slot = m_slots.empty() ? 0 : SlotOf(text, hash);
    if (!m_slots.empty() && m_slots[slot] != 0) {
        return {m_slots[slot] - 1U, false};
    }
    // Slots store number + 1 in 32 bits, with 0 kept for empty.
    if (m_entries.size() >= std::numeric_limits<std::uint32_t>::max() - 1U) {
        throw std::bad_alloc();
    }
    // The free half ends every search in SlotOf. With 16 slots the ninth text doubles them, and
    // its slot must then be found anew.
    if (2 * (m_entries.size() + 1) > m_slots.size()) {
        Grow();
        slot = SlotOf(text, hash);
    }
    // The text is looked at no more once its characters are copied, so it may lie in them.
    const std::size_t number = m_entries.size();
    m_slots[slot] = static_cast<std::uint32_t>(number + 1);
    m_characters += text;
    m_entries.push_back({hash, m_characters.size()});
    return {number, true};
}

void TextIndex::Grow() {
    m_slots.assign(m_slots.empty() ? kFirstSlotCount : 2 * m_slots.size(), 0);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t number = 0; number < m_entries.size(); ++number) {
        std::size_t slot = m_entries[number].hash & mask;
        // Stored texts all differ, so only a free slot is sought.
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = static_cast<std::uint32_t>(number + 1);
    }
}

}  // namespace murvel
