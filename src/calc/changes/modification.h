// Changes of single cells: the form in which a subject's inputs travel to Sorvane.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/values/value.h"

namespace murvel {

class CVersionArchive;
class TextWriter;

// A table's or variable's name in a change list. Its copies share one string, so that a list of many changes
// to a few long names holds each name once, whatever the number of changes. It takes one pointer, and the
// string one block with its count of users.
class SharedName {
public:
    SharedName() = default;
    SharedName(std::string text) : m_shared(text.empty() ? nullptr : new Shared{{1}, std::move(text)}) {}
    SharedName(const char* text) : SharedName(std::string(text)) {}
    SharedName(std::string_view text) : SharedName(std::string(text)) {}
    SharedName(const SharedName& other) : m_shared(other.m_shared) {
        if (m_shared != nullptr) {
            m_shared->users.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedName(SharedName&& other) noexcept : m_shared(std::exchange(other.m_shared, nullptr)) {}
    SharedName& operator=(SharedName other) noexcept {
        std::swap(m_shared, other.m_shared);
        return *this;
    }
    ~SharedName() {
        if (m_shared != nullptr && m_shared->users.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete m_shared;
        }
    }

    const std::string& Text() const { return m_shared != nullptr ? m_shared->text : Empty(); }
    operator const std::string&() const { return Text(); }
    operator std::string_view() const { return Text(); }

    friend bool operator==(const SharedName& a, const SharedName& b) {
        return a.m_shared == b.m_shared || a.Text() == b.Text();
    }
    friend bool operator==(const SharedName& a, const std::string& b) { return a.Text() == b; }
    friend bool operator==(const SharedName& a, std::string_view b) { return a.Text() == b; }
    friend bool operator==(const SharedName& a, const char* b) { return a.Text() == b; }

private:
    struct Shared {
        std::atomic<std::int32_t> users;
        const std::string text;
    };

    static const std::string& Empty();

    Shared* m_shared = nullptr;
};

struct QIVDBModification {
    SharedName table;
    SharedName variable;  // a plain name, or an element name such as "x[2]"
    std::int32_t record = 0;
    std::optional<CValue> value;

    friend bool operator==(const QIVDBModification&, const QIVDBModification&) = default;
};

class QIVDBModificationArray : public std::vector<QIVDBModification> {
public:
    using vector::vector;

    // A compact form that holds every table and variable name once. The changes that it reads share them.
    void Serialize(CVersionArchive& archive);

    // One line per change: the prefix, a blank, then table, variable, record and value between TABs.
    void WriteText(TextWriter& file, std::string_view prefix) const;
};

}  // namespace murvel
