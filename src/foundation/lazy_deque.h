// A double-ended queue that asks the heap for nothing while it is empty. A std::deque takes a block and its
// map as soon as it is made, more than half a kilobyte, which every idle connection and every short list
// of changes would pay; this one takes them with its first item and gives them back with its last.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace murvel {

template <class T>
class LazyDeque {
public:
    using iterator = typename std::deque<T>::iterator;
    using const_iterator = typename std::deque<T>::const_iterator;

    bool empty() const { return !m_items; }
    std::size_t size() const { return m_items ? m_items->size() : 0; }

    // Iterators of an empty queue are value-initialised, and equal.
    iterator begin() { return m_items ? m_items->begin() : iterator(); }
    iterator end() { return m_items ? m_items->end() : iterator(); }
    const_iterator begin() const { return m_items ? m_items->cbegin() : const_iterator(); }
    const_iterator end() const { return m_items ? m_items->cend() : const_iterator(); }

    T& front() { return m_items->front(); }
    T& operator[](std::size_t index) { return (*m_items)[index]; }
    const T& operator[](std::size_t index) const { return (*m_items)[index]; }

    template <class... Arguments>
    T& emplace_back(Arguments&&... arguments) {
        if (!m_items) {
            m_items = std::make_unique<std::deque<T>>();
        }
        return m_items->emplace_back(std::forward<Arguments>(arguments)...);
    }
    void push_back(T item) { emplace_back(std::move(item)); }

    void pop_front() {
        m_items->pop_front();
        ForgetIfEmpty();
    }
    void erase(const iterator& first, const iterator& last) {
        if (first != last) {
            m_items->erase(first, last);
            ForgetIfEmpty();
        }
    }
    void clear() { m_items.reset(); }

private:
    void ForgetIfEmpty() {
        if (m_items->empty()) {
            m_items.reset();
        }
    }

    // Made with the first item, and dropped with the last.
    std::unique_ptr<std::deque<T>> m_items;
};

}  // namespace murvel
