/*
 * Keeps tables in order of creation and finds them by name or by position. Each table sits in a
 * slot; a hash table with open addressing leads from a name to its first and last slot, and
 * `m_nextOfName` links the slots between. Removal leaves an empty slot, and from then on
 * `m_liveSums`, a binary indexed tree over the occupied slots, turns positions into slots. Once
 * empty slots outnumber the tables, the list is compacted and the tree dropped.
 */
#include "calc/context/table_list.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>
#include <utility>

namespace murvel {
namespace {

// For 12, binary 1100, this is 4. It gives the number of slots that an entry of the live sums
// covers.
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

std::size_t HashOf(std::string_view name) {
    return std::hash<std::string_view>()(name);
}

}  // namespace

CVarTable& TableList::At(int index) const {
    if (index < 0 || index >= Size()) {
        throw std::out_of_range("There is no table at this position.");
    }
    return *m_slots[SlotOfIndex(index)];
}

CVarTable* TableList::Find(std::string_view name) const {
    // The remembered table is the first of its name: Append puts a namesake behind it, and Remove
    // and Clear forget it.
    if (m_lastFound && m_lastFound->GetName() == name) {
        return m_lastFound;
    }
    // Without this check EntryOf could be called on an empty `m_names`, where its mask would be
    // meaningless.
    if (m_nameCount == 0) {
        return nullptr;
    }
    const NameEntry& entry = m_names[EntryOf(name, HashOf(name))];
    if (entry.first == kNoSlot) {
        return nullptr;
    }
    m_lastFound = m_slots[entry.first].get();
    return m_lastFound;
}

CVarTable& TableList::Append(std::unique_ptr<CVarTable> table) {
    // All growth comes before the first change, so running out of memory leaves the list as it
    // was.
    MakeRoomForOne(m_slots);
    MakeRoomForOne(m_nextOfName);
    if (m_removed > 0) {
        MakeRoomForOne(m_liveSums);
    }
    // Keeps at least a quarter of the places free, without which a probe for an unknown name might
    // not end. With 8 places the seventh name makes it grow, as 28 > 24.
    if (4 * (m_nameCount + 1) > 3 * m_names.size()) {
        GrowNames();
    }
    const std::size_t slot = m_slots.size();
    const std::size_t hash = HashOf(table->GetName());
    NameEntry& entry = m_names[EntryOf(table->GetName(), hash)];
    if (entry.first == kNoSlot) {
        entry = {hash, slot, slot};
        ++m_nameCount;
    } else {
        // A further table of the name goes to the end of its chain, so Find still returns the
        // oldest.
        m_nextOfName[std::exchange(entry.last, slot)] = slot;
    }
    m_nextOfName.push_back(kNoSlot);
    CVarTable& appended = *m_slots.emplace_back(std::move(table));
    if (m_removed > 0) {
        // The new entry covers the slots from `entry - lowbit(entry)` on, and the entries below it that sum
        // up those before it.
        const std::size_t sum = slot + 1;
        // Slot 5 gives sum 6, which covers two slots: the new one and slot 4, whose count is in
        // entry 5. Entry 4 lies outside the range and ends the loop.
        int live = 1;
        for (std::size_t below = sum - 1; below > sum - LowestBit(sum); below -= LowestBit(below)) {
            live += m_liveSums[below];
        }
        m_liveSums.push_back(live);
    }
    return appended;
}

std::unique_ptr<CVarTable> TableList::Remove(std::string_view name) {
    if (m_nameCount == 0) {
        return nullptr;
    }
    const std::size_t found = EntryOf(name, HashOf(name));
    NameEntry& entry = m_names[found];
    if (entry.first == kNoSlot) {
        return nullptr;
    }
    m_lastFound = nullptr;
    // Built while the slot is still occupied, since the loop below subtracts it.
    if (m_removed == 0) {
        BuildLiveSums();
    }
    const std::size_t slot = entry.first;
    // The next table of the same name, if any, takes over the entry; only the last one frees it.
    if (const std::size_t next = m_nextOfName[slot]; next != kNoSlot) {
        entry.first = next;
    } else {
        EraseEntry(found);
    }
    std::unique_ptr<CVarTable> removed = std::move(m_slots[slot]);
    ++m_removed;
    // Visits just the entries that cover the slot: with 8 slots, slot 4 is counted in entries 5, 6
    // and 8.
    for (std::size_t sum = slot + 1; sum < m_liveSums.size(); sum += LowestBit(sum)) {
        --m_liveSums[sum];
    }
    // With 5 slots, the third removal leaves 2 tables and triggers this. The work is thus spread
    // over at least as many removals as there are tables to move.
    if (m_removed > static_cast<std::size_t>(Size())) {
        Compact();
    }
    return removed;
}

std::vector<std::unique_ptr<CVarTable>> TableList::TakeAll() {
    std::vector<std::unique_ptr<CVarTable>> tables;
    tables.reserve(static_cast<std::size_t>(Size()));
    for (std::unique_ptr<CVarTable>& table : m_slots) {
        if (table) {
            tables.push_back(std::move(table));
        }
    }
    // The slots now hold only nulls, and the names still refer to them.
    Clear();
    return tables;
}

void TableList::Clear() {
    m_lastFound = nullptr;
    m_names.clear();
    m_nameCount = 0;
    m_slots.clear();
    m_nextOfName.clear();
    m_liveSums.clear();
    m_removed = 0;
}

std::size_t TableList::SlotOfIndex(int index) const {
    // With no gaps, position and slot are the same.
    if (m_removed == 0) {
        return static_cast<std::size_t>(index);
    }
    // The last slot before which lie exactly `index` tables holds one.
    std::size_t slot = 0;
    int rest = index;
    // Descends by halves, skipping each block whose tables all come before the wanted one. With 5
    // slots and slot 1 empty, index 2 skips slots 0 and 1 (one table), then slot 2, and ends at
    // slot 3. Equality must skip too, or the search could stop on an empty slot.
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
        // An entry is complete when the loop reaches it, so handing its sum to the next entry that
        // covers it builds the tree in linear time.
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
    // Translated after the loop, because a link points to a later slot whose new number was not
    // known there.
    for (std::size_t& next : keptNext) {
        next = next != kNoSlot ? newSlots[next] : kNoSlot;
    }
    // Names and hashes are unchanged, so the entries keep their places and only the slot numbers
    // are replaced.
    for (NameEntry& entry : m_names) {
        if (entry.first != kNoSlot) {
            entry.first = newSlots[entry.first];
            entry.last = newSlots[entry.last];
        }
    }
    m_slots = std::move(kept);
    m_nextOfName = std::move(keptNext);
    m_liveSums.clear();
    m_removed = 0;
}

// Probes from the hash's place onward; the first slot of a name always holds its table.
std::size_t TableList::EntryOf(std::string_view name, std::size_t hash) const {
    // Works as a remainder because the size is a power of two; the size must not be zero. For an
    // unknown name the result is the free place where it belongs.
    const std::size_t mask = m_names.size() - 1;
    for (std::size_t entry = hash & mask;; entry = (entry + 1) & mask) {
        const NameEntry& candidate = m_names[entry];
        if (candidate.first == kNoSlot ||
            (candidate.hash == hash && m_slots[candidate.first]->GetName() == name)) {
            return entry;
        }
    }
}

void TableList::GrowNames() {
    std::vector<NameEntry> names(std::max<std::size_t>(8, 2 * m_names.size()), {0, kNoSlot, kNoSlot});
    const std::size_t mask = names.size() - 1;
    for (const NameEntry& entry : m_names) {
        if (entry.first != kNoSlot) {
            std::size_t place = entry.hash & mask;
            // The names are all different, so the stored hashes suffice and no text is compared.
            while (names[place].first != kNoSlot) {
                place = (place + 1) & mask;
            }
            names[place] = entry;
        }
    }
    m_names = std::move(names);
}

// Moves back the entries after it that their probes would no longer reach, so that no search stops early.
void TableList::EraseEntry(std::size_t entry) {
    const std::size_t mask = m_names.size() - 1;
    std::size_t hole = entry;
    for (std::size_t next = (hole + 1) & mask; m_names[next].first != kNoSlot; next = (next + 1) & mask) {
        // An entry may fill the hole when its own place does not lie after the hole, up to it.
        const std::size_t home = m_names[next].hash & mask;
        // Both distances are taken around the end of the table. With 8 places, a hole at 7 and an
        // entry at 0 whose home is 7, both are 1 and the entry moves; with home 0 it stays.
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_names[hole] = m_names[next];
            hole = next;
        }
    }
    m_names[hole] = {0, kNoSlot, kNoSlot};
    --m_nameCount;
}

}  // namespace murvel
