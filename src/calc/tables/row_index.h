// The rows of a table's variables by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace murvel {

// An open table of linear probes holds each name's hash and row, and the table's list of names holds the
// names: so a variable takes a few words here and no allocation of its own, and growing the index reads no
// name.
class RowIndex {
public:
    bool IsEmpty() const { return m_count == 0; }

    // -1 where the name has no row.
    int Find(std::string_view name, const std::vector<std::string>& names) const;

    // The name's row from now on, whether or not it had one.
    void Set(std::string_view name, int row, const std::vector<std::string>& names);

private:
    struct Entry {
        std::uint32_t hash = 0;
        int row = -1;  // -1 where the entry is free
    };

    static std::uint32_t HashOf(std::string_view name);
    // The entry of the name, or the free one where it would go.
    std::size_t EntryOf(std::string_view name, std::uint32_t hash,
                        const std::vector<std::string>& names) const;
    void Grow();

    std::vector<Entry> m_entries;  // a power of two of them, at most three quarters in use
    std::size_t m_count = 0;
};

}  // namespace murvel
