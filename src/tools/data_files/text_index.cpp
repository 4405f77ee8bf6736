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
    if (m_entries.size() >= std::numeric_limits<std::uint32_t>::max() - 1U) {
        throw std::bad_alloc();
    }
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

std::size_t TextIndex::Find(std::string_view text) const {
    if (m_slots.empty()) {
        return kMissing;
    }
    const std::uint32_t taken = m_slots[SlotOf(text, std::hash<std::string_view>{}(text))];
    return taken == 0 ? kMissing : taken - 1U;
}

std::string_view TextIndex::Text(std::size_t number) const {
    const std::size_t begin = number == 0 ? 0 : m_entries[number - 1].end;
    return std::string_view(m_characters).substr(begin, m_entries[number].end - begin);
}

std::size_t TextIndex::SlotOf(std::string_view text, std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = m_slots[slot];
        if (taken == 0 || (m_entries[taken - 1U].hash == hash && Text(taken - 1U) == text)) {
            return slot;
        }
    }
}

void TextIndex::Grow() {
    m_slots.assign(m_slots.empty() ? kFirstSlotCount : 2 * m_slots.size(), 0);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t number = 0; number < m_entries.size(); ++number) {
        std::size_t slot = m_entries[number].hash & mask;
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = static_cast<std::uint32_t>(number + 1);
    }
}

}  // namespace murvel
