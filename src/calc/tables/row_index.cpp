/*
 * Hashes the names and enlarges the table before it is three quarters full, so that a probe always
 * ends at a free entry.
 */
#include "calc/tables/row_index.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace murvel {

std::uint32_t RowIndex::HashOf(std::string_view name) {
    const std::size_t hash = std::hash<std::string_view>()(name);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

void RowIndex::Grow() {
    std::vector<Entry> entries(std::max<std::size_t>(16, 2 * m_entries.size()));
    const std::size_t mask = entries.size() - 1;
    // The wider mask changes where a hash belongs, so entries are placed anew. Their names differ,
    // so the first free entry will do.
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
