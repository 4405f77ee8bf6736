// A list of texts kept end to end in one block, so that a list of many short texts costs little more than
// their characters: a few bytes for each text, where a string of its own would take 32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace murvel {

// Text i runs from m_ends[i - 1], or from 0 for the first, up to m_ends[i]. The texts "ab", "" and
// "cde" are kept as "abcde" with the ends 2, 2 and 5, so text 1 is the empty range from 2 to 2.
// What is read is a view into the block, without a closing zero, and push_back may move the block:
// keep no view across a change of the list.
class PackedTexts {
public:
    // Holds the list and an index instead of an address in the block, so push_back does not spoil
    // it. An end() taken earlier then stands at the first text that was added.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return (*m_texts)[m_index]; }
        std::string_view operator[](difference_type offset) const { return *(*this + offset); }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            const_iterator old = *this;
            --*this;
            return old;
        }
        // Counted in the signed type, since a negative offset steps back. Nothing is checked
        // against the ends of the list.
        const_iterator& operator+=(difference_type offset) {
            m_index = static_cast<std::size_t>(static_cast<difference_type>(m_index) + offset);
            return *this;
        }
        const_iterator& operator-=(difference_type offset) { return *this += -offset; }
        friend const_iterator operator+(const_iterator it, difference_type offset) { return it += offset; }
        friend const_iterator operator+(difference_type offset, const_iterator it) { return it += offset; }
        friend const_iterator operator-(const_iterator it, difference_type offset) { return it -= offset; }
        friend difference_type operator-(const const_iterator& left, const const_iterator& right) {
            return static_cast<difference_type>(left.m_index) - static_cast<difference_type>(right.m_index);
        }
        // Only the indexes are compared, here and in the order and the difference, so both
        // iterators must come from the same list.
        friend bool operator==(const const_iterator& left, const const_iterator& right) {
            return left.m_index == right.m_index;
        }
        friend auto operator<=>(const const_iterator& left, const const_iterator& right) {
            return left.m_index <=> right.m_index;
        }

    private:
        friend class PackedTexts;
        const_iterator(const PackedTexts* texts, std::size_t index) : m_texts(texts), m_index(index) {}

        const PackedTexts* m_texts = nullptr;
        std::size_t m_index = 0;
    };

    using value_type = std::string_view;
    using iterator = const_iterator;

    PackedTexts() = default;
    PackedTexts(std::initializer_list<std::string_view> texts) : PackedTexts(texts.begin(), texts.end()) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a list of strings stands for the same texts.
    PackedTexts(const std::vector<std::string>& texts) : PackedTexts(texts.begin(), texts.end()) {}
    // The other filling constructors come through here too, so the limit in push_back holds for
    // them as well.
    template <typename Iterator>
    PackedTexts(Iterator first, Iterator last) {
        for (; first != last; ++first) {
            push_back(*first);
        }
    }

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_characters).substr(begin, m_ends[index] - begin);
    }
    std::string_view at(std::size_t index) const {
        if (index >= size()) {
            throw std::out_of_range("PackedTexts::at");
        }
        return (*this)[index];
    }
    // The list must not be empty: size() - 1 would wrap round to the largest index.
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(std::string_view text) {
        // The block never grows beyond what End can hold, 4294967295 characters, so this
        // subtraction cannot wrap. The test stands before the append, so a refused text leaves the
        // list as it was.
        if (text.size() > std::numeric_limits<End>::max() - m_characters.size()) {
            throw std::length_error("PackedTexts: the texts are too long");
        }
        m_characters.append(text);
        m_ends.push_back(static_cast<End>(m_characters.size()));
    }
    void clear() {
        m_characters.clear();
        m_ends.clear();
    }

private:
    using End = std::uint32_t;

    std::string m_characters;
    // Where each text ends in the characters.
    std::vector<End> m_ends;
};

}  // namespace murvel
