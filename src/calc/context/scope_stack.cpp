/*
 * Copies, lists, opens and swaps the scopes of a stack whose descriptors sit in reusable slots and
 * are linked from the innermost outward.
 */
#include "calc/context/scope_stack.h"

#include <algorithm>

namespace murvel {

// Goes by the chain, so hidden scopes are not copied.
ScopeStack::ScopeStack(const ScopeStack& other) {
    for (const CVarTableDescriptor* scope : other.Chain()) {
        CVarTableDescriptor& copy = Push(scope->kind, scope->tableName, scope->record);
        if (scope->IsIterator()) {
            copy.iteratorTable = scope->iteratorTable;
        }
    }
}

std::vector<CVarTableDescriptor*> ScopeStack::Chain() const {
    std::vector<CVarTableDescriptor*> chain;
    for (CVarTableDescriptor* scope = m_innermost; scope; scope = scope->outer) {
        chain.push_back(scope);
    }
    std::ranges::reverse(chain);
    return chain;
}

CVarTableDescriptor& ScopeStack::Push(ScopeKind kind, std::string_view tableName, int record) {
    // Slots of closed scopes are filled again before a new one is made. `iteratorTable` keeps what
    // the slot last held, so whoever opens an iterator must set it.
    if (m_openCount == m_slots.size()) {
        m_slots.push_back(std::make_unique<CVarTableDescriptor>());
    }
    CVarTableDescriptor& scope = *m_slots[m_openCount];
    if (scope.tableName != tableName) {
        scope.tableName = tableName;
    }
    scope.table = nullptr;
    scope.temporary = false;
    scope.record = record;
    scope.kind = kind;
    scope.cursor = nullptr;
    scope.cursorPosition = -1;
    scope.outer = std::exchange(m_innermost, &scope);
    ++m_openCount;
    return scope;
}

// Only the pointers to descriptors change hands, so the `outer` links stay valid.
void ScopeStack::Swap(ScopeStack& other) noexcept {
    std::swap(m_innermost, other.m_innermost);
    std::swap(m_openCount, other.m_openCount);
    m_slots.swap(other.m_slots);
}

}  // namespace murvel
