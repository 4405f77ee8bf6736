// The tables of a context, in order of creation, found by position and by name. Appending, finding and
// removing a table take constant time on average, and reaching one by position a logarithm of the count while
// some have been removed, so that a file of many small tables loads in n log n at worst.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/tables/var_table.h"

namespace murvel {

// A table is found by the name that it had when it was appended: its name must not change while it is here.
// Several tables may have the same name; the first one appended is the one found.
class TableList {
public:
    int Size() const { return static_cast<int>(m_slots.size() - m_removed); }
    CVarTable& At(int index) const;

    CVarTable* Find(std::string_view name) const;

    CVarTable& Append(std::unique_ptr<CVarTable> table);
    // Takes out the first table of the name; null when there is none.
    std::unique_ptr<CVarTable> Remove(std::string_view name);
    // Takes out every table, in order.
    std::vector<std::unique_ptr<CVarTable>> TakeAll();
    void Clear();

    // Each table in order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const std::unique_ptr<CVarTable>& table : m_slots) {
            if (table) {
                visit(std::as_const(*table));
            }
        }
    }
    template <typename Visit>
    void ForEach(Visit visit) {
        for (const std::unique_ptr<CVarTable>& table : m_slots) {
            if (table) {
                visit(*table);
            }
        }
    }

private:
    std::size_t SlotOfIndex(int index) const;
    void BuildLiveSums();
    void Compact();

    // A removed table leaves an empty slot, so that the others keep theirs, until they are more than the
    // tables.
    std::vector<std::unique_ptr<CVarTable>> m_slots;
    std::size_t m_removed = 0;
    // While slots are empty: a Fenwick tree over the slots that hold a table, which leads from a position to
    // its slot. Entry i counts the tables in slots i - lowbit(i) to i - 1.
    std::vector<int> m_liveSums;
    // The slots of each name, in order: the first and the last, and from each slot the next one. A name's
    // entry in an open table of linear probes holds its hash, and the table in its first slot the name
    // itself: so a table takes no allocation of its own here, and a search reads the entry and that table.
    struct NameEntry {
        std::size_t hash;
        std::size_t first;  // kNoSlot where the entry is free
        std::size_t last;
    };
    static constexpr std::size_t kNoSlot = -1;
    // The entry of the name, or the free one where it would go.
    std::size_t EntryOf(std::string_view name, std::size_t hash) const;
    void GrowNames();
    void EraseEntry(std::size_t entry);

    std::vector<NameEntry> m_names;  // a power of two of them, at most three quarters in use
    std::size_t m_nameCount = 0;
    std::vector<std::size_t> m_nextOfName;
    // The table that was found last, while it is the first of its name: a program reaches the same table
    // over and over, and its name is compared faster than it is hashed.
    mutable CVarTable* m_lastFound = nullptr;
};

}  // namespace murvel
