/*
 * Each constructor switches a mode of the context on, and its destructor ends it.
 */
#include "calc/context/guards.h"

#include <utility>

namespace murvel {

// Check mode changes what the names of old tables stand for.

CCheckModeLock::CCheckModeLock(CMultiVarTable& context) : ContextGuard(context) {
    // Scopes are bound again after the count changes, since their names are resolved by the new
    // mode.
    ++m_context.m_checkModeLocks;
    m_context.RebindScopes();
}

CCheckModeLock::~CCheckModeLock() {
    --m_context.m_checkModeLocks;
    m_context.RebindScopes();
}

QIVDBTrialer::QIVDBTrialer(CMultiVarTable& context) : ContextGuard(context) {
    m_context.BeginTrial();
}

QIVDBTrialer::~QIVDBTrialer() {
    Discard();
}

void QIVDBTrialer::Commit() {
    // Only the first ending counts, so the destructor does nothing after a commit.
    if (std::exchange(m_active, false)) {
        m_context.CommitTrial();
    }
}

void QIVDBTrialer::Discard() {
    if (std::exchange(m_active, false)) {
        m_context.CancelTrial();
    }
}

}  // namespace murvel
