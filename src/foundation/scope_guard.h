// Guards that undo something on every way out of a block.
#pragma once

#include <utility>

namespace murvel {

// Runs an action when it goes out of scope, unless it was dismissed.
template <typename Action>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Action action) : m_action(std::move(action)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() {
        if (m_armed) {
            m_action();
        }
    }

    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};

// Gives a variable a value until the end of the scope, then puts the old one back.
template <typename T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : m_variable(variable), m_saved(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_variable = std::move(m_saved); }

private:
    T& m_variable;
    T m_saved;
};

}  // namespace murvel
