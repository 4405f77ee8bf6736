// The rows of a table's variables by name, or of any list's names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace murvel {

// An open table of linear probes holds each name's hash and row, and the list that it indexes holds the
// names: so a name takes a few words here and no allocation of its own, and growing the index reads no
// name. The list is given to each call, as its vector of names or as a function from a row to its name.
class RowIndex {
    struct NamesOf {
        std::string_view operator()(int row) const { return names[static_cast<std::size_t>(row)]; }
        const std::vector<std::string>& names;
    };

public:
    bool IsEmpty() const { return m_count == 0; }

    // -1 where the name has no row.
    int Find(std::string_view name, const std::vector<std::string>& names) const {
        return Find(name, NamesOf{names});
    }
    template <typename NameOf>
    int Find(std::string_view name, const NameOf& nameOf) const {
        return m_count > 0 ? m_entries[EntryOf(name, HashOf(name), nameOf)].row : -1;
    }

    // The name's row from now on, whether or not it had one.
    void Set(std::string_view name, int row, const std::vector<std::string>& names) {
        Set(name, row, NamesOf{names});
    }
    template <typename NameOf>
    void Set(std::string_view name, int row, const NameOf& nameOf) {
        if (4 * (m_count + 1) > 3 * m_entries.size()) {
            Grow();
        }
        const std::uint32_t hash = HashOf(name);
        Entry& entry = m_entries[EntryOf(name, hash, nameOf)];
        m_count += entry.row < 0 ? 1 : 0;
        entry = {hash, row};
    }

    void Clear() {
        m_entries.clear();
        m_count = 0;
    }

private:
    struct Entry {
        std::uint32_t hash = 0;
        int row = -1;  // -1 where the entry is free
    };

    static std::uint32_t HashOf(std::string_view name);
    // The entry of the name, or the free one where it would go.
    template <typename NameOf>
    std::size_t EntryOf(std::string_view name, std::uint32_t hash, const NameOf& nameOf) const {
        const std::size_t mask = m_entries.size() - 1;
        for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
            const Entry& entry = m_entries[place];
            if (entry.row < 0 || (entry.hash == hash && nameOf(entry.row) == name)) {
                return place;
            }
        }
    }
    void Grow();

    std::vector<Entry> m_entries;  // a power of two of them, at most three quarters in use
    std::size_t m_count = 0;
};

}  // namespace murvel
