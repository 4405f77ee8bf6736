// What every edit dialog does: it works on a draft, and OK tries, checks and commits it.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace murvel {

// Runs a check. If that fails without having shown a message, this one is shown.
bool CheckOrExplain(const std::function<bool()>& check, std::string_view message);

template <class Value>
class Edit {
public:
    // Tidies a copy of the draft and checks it.
    using Admit = std::function<bool(Value& trial)>;

    Edit(Value& target, Admit admit) : draft(target), m_target(target), m_admit(std::move(admit)) {}
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    // It starts as a copy, so whatever the user leaves alone or has no control for stays as it was.
    Value draft;

    const Value& Original() const { return m_target; }

    // A refusal shows a message, and leaves both the target and the draft as they are.
    bool Commit() {
        Value trial = draft;
        if (!CheckOrExplain([&] { return m_admit(trial); }, "Error in the entries.")) {
            return false;
        }
        m_target = std::move(trial);
        return true;
    }

private:
    Value& m_target;
    Admit m_admit;
};

}  // namespace murvel
