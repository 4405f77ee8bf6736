// Guards that undo a change of a context's mode or scopes on every way out of a block.
#pragma once

#include <cstddef>
#include <string_view>

#include "calc/context/multi_var_table.h"

namespace murvel {

class ContextGuard {
public:
    ContextGuard(const ContextGuard&) = delete;
    ContextGuard& operator=(const ContextGuard&) = delete;

protected:
    explicit ContextGuard(CMultiVarTable& context) : m_context(context) {}
    ~ContextGuard() = default;

    CMultiVarTable& m_context;
};

// Keeps the context in check mode; locks nest.
class CCheckModeLock : ContextGuard {
public:
    explicit CCheckModeLock(CMultiVarTable& context);
    ~CCheckModeLock();
};

// Closes one scope, unless NextRecord has closed it already.
class CScopeCloser : ContextGuard {
public:
    // For the scope that has just been opened.
    explicit CScopeCloser(CMultiVarTable& context)
        : ContextGuard(context), m_countBefore(context.m_scopes.OpenCount() - 1) {}

    // Pushes the scope too.
    CScopeCloser(CMultiVarTable& context, std::string_view table, int record)
        : ContextGuard(context), m_countBefore(context.m_scopes.OpenCount()) {
        context.PushScope(table, record);
    }

    ~CScopeCloser() { m_context.m_scopes.CloseDownTo(m_countBefore); }

private:
    std::size_t m_countBefore;
};

// Takes the innermost scope, if any, out of reach and puts it back exactly as it was. Scopes may be opened
// and closed meanwhile, but those that were open must stay.
class CScopeHider : ContextGuard {
public:
    explicit CScopeHider(CMultiVarTable& context)
        : ContextGuard(context), m_hidden(context.m_scopes.Hide()) {}
    ~CScopeHider() { m_context.m_scopes.Reveal(m_hidden); }

private:
    CVarTableDescriptor* m_hidden;
};

// Restores all scopes after any change to them. It is not for use inside a NextRecord loop over a cursor or
// an iterator, whose scope would come back as a plain one.
class CScopeSaver : ContextGuard {
public:
    explicit CScopeSaver(CMultiVarTable& context) : ContextGuard(context), m_saved(context.GetScopes()) {}
    ~CScopeSaver() { m_context.SetScopes(m_saved); }

private:
    ScopeList m_saved;
};

// One trial: assignments are queued from construction on, and dropped unless Commit is called.
class QIVDBTrialer : ContextGuard {
public:
    explicit QIVDBTrialer(CMultiVarTable& context);
    ~QIVDBTrialer();

    void Commit();
    void Discard();

private:
    bool m_active = true;
};

}  // namespace murvel
