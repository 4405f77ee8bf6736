#include "calc/context/table_list.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace murvel {
namespace {

constexpr std::size_t LowestBit(std::size_t value) {
    return value & (~value + 1);
}

// Room for one more, growing as push_back would, so that what is appended next cannot fail.
template <typename T>
void MakeRoomForOne(std::vector<T>& elements) {
    if (elements.size() == elements.capacity()) {
        elements.reserve(std::max<std::size_t>(4, 2 * elements.capacity()));
    }
}

}  // namespace

CVarTable& TableList::At(int index) const {
    if (index < 0 || index >= Size()) {
        throw std::out_of_range("There is no table at this position.");
    }
    return *m_slots[SlotOfIndex(index)];
}

CVarTable* TableList::Find(std::string_view name) const {
    const auto found = m_slotsByName.find(name);
    return found != m_slotsByName.end() ? m_slots[found->second.first].get() : nullptr;
}

CVarTable& TableList::Append(std::unique_ptr<CVarTable> table) {
    MakeRoomForOne(m_slots);
    MakeRoomForOne(m_nextOfName);
    if (m_removed > 0) {
        MakeRoomForOne(m_liveSums);
    }
    const std::size_t slot = m_slots.size();
    const auto [chain, isFirst] = m_slotsByName.try_emplace(table->GetName(), SlotChain{slot, slot});
    if (!isFirst) {
        m_nextOfName[std::exchange(chain->second.last, slot)] = slot;
    }
    m_nextOfName.push_back(kNoSlot);
    CVarTable& appended = *m_slots.emplace_back(std::move(table));
    if (m_removed > 0) {
        // The new entry covers the slots from `entry - lowbit(entry)` on, and the entries below it that sum
        // up those before it.
        const std::size_t entry = slot + 1;
        int live = 1;
        for (std::size_t below = entry - 1; below > entry - LowestBit(entry); below -= LowestBit(below)) {
            live += m_liveSums[below];
        }
        m_liveSums.push_back(live);
    }
    return appended;
}

std::unique_ptr<CVarTable> TableList::Remove(std::string_view name) {
    const auto found = m_slotsByName.find(name);
    if (found == m_slotsByName.end()) {
        return nullptr;
    }
    if (m_removed == 0) {
        BuildLiveSums();
    }
    const std::size_t slot = found->second.first;
    if (const std::size_t next = m_nextOfName[slot]; next != kNoSlot) {
        found->second.first = next;
    } else {
        m_slotsByName.erase(found);
    }
    std::unique_ptr<CVarTable> removed = std::move(m_slots[slot]);
    ++m_removed;
    for (std::size_t entry = slot + 1; entry < m_liveSums.size(); entry += LowestBit(entry)) {
        --m_liveSums[entry];
    }
    if (m_removed > static_cast<std::size_t>(Size())) {
        Compact();
    }
    return removed;
}

void TableList::Clear() {
    m_slotsByName.clear();
    m_slots.clear();
    m_nextOfName.clear();
    m_liveSums.clear();
    m_removed = 0;
}

std::size_t TableList::SlotOfIndex(int index) const {
    if (m_removed == 0) {
        return static_cast<std::size_t>(index);
    }
    // The last slot before which lie exactly `index` tables holds one.
    std::size_t slot = 0;
    int rest = index;
    for (std::size_t step = std::bit_floor(m_slots.size()); step > 0; step /= 2) {
        if (slot + step < m_liveSums.size() && m_liveSums[slot + step] <= rest) {
            slot += step;
            rest -= m_liveSums[slot];
        }
    }
    return slot;
}

void TableList::BuildLiveSums() {
    m_liveSums.assign(m_slots.size() + 1, 0);
    for (std::size_t entry = 1; entry < m_liveSums.size(); ++entry) {
        m_liveSums[entry] += m_slots[entry - 1] ? 1 : 0;
        if (const std::size_t above = entry + LowestBit(entry); above < m_liveSums.size()) {
            m_liveSums[above] += m_liveSums[entry];
        }
    }
}

void TableList::Compact() {
    // Only the first of a name is ever removed, so every slot of a chain holds a table.
    std::vector<std::size_t> newSlots(m_slots.size(), kNoSlot);
    std::vector<std::unique_ptr<CVarTable>> kept;
    std::vector<std::size_t> keptNext;
    kept.reserve(static_cast<std::size_t>(Size()));
    keptNext.reserve(static_cast<std::size_t>(Size()));
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (m_slots[slot]) {
            newSlots[slot] = kept.size();
            kept.push_back(std::move(m_slots[slot]));
            keptNext.push_back(m_nextOfName[slot]);
        }
    }
    for (std::size_t& next : keptNext) {
        next = next != kNoSlot ? newSlots[next] : kNoSlot;
    }
    for (auto& [name, chain] : m_slotsByName) {
        chain = {newSlots[chain.first], newSlots[chain.last]};
    }
    m_slots = std::move(kept);
    m_nextOfName = std::move(keptNext);
    m_liveSums.clear();
    m_removed = 0;
}

}  // namespace murvel
