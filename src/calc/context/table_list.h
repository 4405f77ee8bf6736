// The tables of a context, in order of creation, found by position and by name. Appending, finding and
// removing a table take constant time, and reaching one by position a logarithm of the count while some have
// been removed, so that a file of many small tables loads in n log n at worst.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The slots of each name, in order: the first and the last, and from each slot the next one.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    struct SlotChain {
        std::size_t first;
        std::size_t last;
    };
    static constexpr std::size_t kNoSlot = -1;
    std::unordered_map<std::string, SlotChain, NameHash, std::equal_to<>> m_slotsByName;
    std::vector<std::size_t> m_nextOfName;
};

}  // namespace murvel
