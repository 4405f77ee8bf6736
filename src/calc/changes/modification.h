// Changes of single cells: the form in which a subject's inputs travel to Sorvane.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/values/value.h"

namespace murvel {

class CVersionArchive;
class TextWriter;

// A table's or variable's name in a change list. Its copies share one string, so that a list of many changes
// to a few long names holds each name once, whatever the number of changes.
class SharedName {
public:
    SharedName() = default;
    SharedName(std::string text) : m_text(std::make_shared<const std::string>(std::move(text))) {}
    SharedName(const char* text) : SharedName(std::string(text)) {}
    SharedName(std::string_view text) : SharedName(std::string(text)) {}

    const std::string& Text() const { return m_text ? *m_text : Empty(); }
    operator const std::string&() const { return Text(); }
    operator std::string_view() const { return Text(); }

    friend bool operator==(const SharedName& a, const SharedName& b) { return a.Text() == b.Text(); }
    friend bool operator==(const SharedName& a, const std::string& b) { return a.Text() == b; }
    friend bool operator==(const SharedName& a, std::string_view b) { return a.Text() == b; }
    friend bool operator==(const SharedName& a, const char* b) { return a.Text() == b; }

private:
    static const std::string& Empty();

    std::shared_ptr<const std::string> m_text;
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
