// The path to a node while a tree is walked: one child index for each open level, outermost first.
#pragma once

#include <vector>

namespace murvel {

// Push on entering a child list, Increment before each child, Pop on leaving the list. A check that fails
// returns without popping, so the counters name the failing node. With no level open, only Push has an
// effect.
class CLevelCounter {
public:
    void Push() { m_counters.push_back(-1); }
    const std::vector<int>& Increment() {
        if (!m_counters.empty()) {
            ++m_counters.back();
        }
        return m_counters;
    }
    void SetCurrent(int value) {
        if (!m_counters.empty()) {
            m_counters.back() = value;
        }
    }
    void Pop() {
        if (!m_counters.empty()) {
            m_counters.pop_back();
        }
    }
    void Clear() { m_counters.clear(); }

    const std::vector<int>& Counters() const { return m_counters; }

private:
    std::vector<int> m_counters;
};

}  // namespace murvel
