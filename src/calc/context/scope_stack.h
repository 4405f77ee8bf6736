// The open scopes of a context: each is a table with a current record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/tables/var_table.h"

namespace murvel {

class CVarTableCursor;

// Level 0 is the innermost scope, level n the n-th one around it, and any negative level the outermost.
inline constexpr int kInnermostScope = 0;
inline constexpr int kOutermostScope = -1;

// As the record of a new scope: the last one that its table has at that moment.
inline constexpr int kLastRecord = -1;

struct ScopePosition {
    std::string table;
    int record = -1;

    friend bool operator==(const ScopePosition&, const ScopePosition&) = default;
};

// Outermost first.
using ScopeList = std::vector<ScopePosition>;

// The numbers are file content.
enum class ScopeKind : std::int32_t {
    CurrentTable = 0,
    NamedTable = 1,
    Cursor = 2,
    Iterator = 3,
    BoundedIterator = 4,
};

// What a table's name stands for.
struct TableBinding {
    CVarTable* table = nullptr;  // null while the context has no table of the name
    bool temporary = false;      // an iterator's table, which takes no part in trials and collected changes
};

// One open scope.
struct CVarTableDescriptor : TableBinding {
    int record = -1;
    ScopeKind kind = ScopeKind::NamedTable;
    CVarTableDescriptor* outer = nullptr;
    std::string tableName;
    const CVarTableCursor* cursor = nullptr;
    int cursorPosition = -1;
    CVarTable iteratorTable;

    bool IsIterator() const { return kind == ScopeKind::Iterator || kind == ScopeKind::BoundedIterator; }
    // What the name stands for, without the rest of the scope.
    const TableBinding& Binding() const { return *this; }
};

// Descriptors never move and are used again, so opening a scope allocates nothing. They are chained through
// `outer`, which lets the innermost one be left out for a while although others open on top of it.
class ScopeStack {
public:
    ScopeStack() = default;

    // The copy's scopes have no cursors, and no tables until their context binds them.
    ScopeStack(const ScopeStack& other);
    ScopeStack(ScopeStack&& other) noexcept { Swap(other); }
    ScopeStack& operator=(ScopeStack other) noexcept {
        Swap(other);
        return *this;
    }

    CVarTableDescriptor* Innermost() const { return m_innermost; }

    // Null when there is no scope at the level.
    CVarTableDescriptor* AtLevel(int level) const {
        CVarTableDescriptor* scope = m_innermost;
        for (; scope && level > 0; --level) {
            scope = scope->outer;
        }
        while (level < 0 && scope && scope->outer) {
            scope = scope->outer;
        }
        return scope;
    }

    // The scopes in reach, outermost first.
    std::vector<CVarTableDescriptor*> Chain() const;

    // These two include the hidden scopes, in the order of opening.
    std::size_t OpenCount() const { return m_openCount; }
    CVarTableDescriptor& At(std::size_t index) const { return *m_slots[index]; }

    // The new scope has no table yet.
    CVarTableDescriptor& Push(ScopeKind kind, std::string_view tableName, int record);

    // Closes scopes until no more than `count` are open.
    void CloseDownTo(std::size_t count) {
        if (count < m_openCount) {
            m_innermost = m_slots[count]->outer;
            m_openCount = count;
        }
    }

    // Takes the innermost scope, if any, out of reach until it is given back to Reveal.
    CVarTableDescriptor* Hide() {
        return m_innermost ? std::exchange(m_innermost, m_innermost->outer) : nullptr;
    }
    void Reveal(CVarTableDescriptor* hidden) { m_innermost = hidden; }

private:
    void Swap(ScopeStack& other) noexcept;

    CVarTableDescriptor* m_innermost = nullptr;
    std::size_t m_openCount = 0;
    std::vector<std::unique_ptr<CVarTableDescriptor>> m_slots;
};

}  // namespace murvel
