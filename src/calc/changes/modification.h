// Changes of single cells: the form in which a subject's inputs travel to Sorvane.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/values/value.h"

namespace murvel {

class CVersionArchive;
class TextWriter;

struct QIVDBModification {
    std::string table;
    std::string variable;  // a plain name, or an element name such as "x[2]"
    std::int32_t record = 0;
    std::optional<CValue> value;

    friend bool operator==(const QIVDBModification&, const QIVDBModification&) = default;
};

class QIVDBModificationArray : public std::vector<QIVDBModification> {
public:
    using vector::vector;

    // A compact form that holds every table and variable name once.
    void Serialize(CVersionArchive& archive);

    // One line per change: the prefix, a blank, then table, variable, record and value between TABs.
    void WriteText(TextWriter& file, std::string_view prefix) const;
};

}  // namespace murvel
