#include "calc/tables/row_index.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace murvel {

int RowIndex::Find(std::string_view name, const std::vector<std::string>& names) const {
    return m_count > 0 ? m_entries[EntryOf(name, HashOf(name), names)].row : -1;
}

void RowIndex::Set(std::string_view name, int row, const std::vector<std::string>& names) {
    if (4 * (m_count + 1) > 3 * m_entries.size()) {
        Grow();
    }
    const std::uint32_t hash = HashOf(name);
    Entry& entry = m_entries[EntryOf(name, hash, names)];
    m_count += entry.row < 0 ? 1 : 0;
    entry = {hash, row};
}

std::uint32_t RowIndex::HashOf(std::string_view name) {
    const std::size_t hash = std::hash<std::string_view>()(name);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t RowIndex::EntryOf(std::string_view name, std::uint32_t hash,
                              const std::vector<std::string>& names) const {
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const Entry& entry = m_entries[place];
        if (entry.row < 0 || (entry.hash == hash && names[static_cast<std::size_t>(entry.row)] == name)) {
            return place;
        }
    }
}

void RowIndex::Grow() {
    std::vector<Entry> entries(std::max<std::size_t>(16, 2 * m_entries.size()));
    const std::size_t mask = entries.size() - 1;
    for (const Entry& entry : m_entries) {
        if (entry.row >= 0) {
            std::size_t place = entry.hash & mask;
            while (entries[place].row >= 0) {
                place = (place + 1) & mask;
            }
            entries[place] = entry;
        }
    }
    m_entries = std::move(entries);
}

}  // namespace murvel
