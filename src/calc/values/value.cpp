/*
 * Converts, prints and compares typed values. Assign fits new contents to the type already held,
 * using ToText when a string takes a number, while ToText and Compare only read. The held type
 * steers them all, and Assign changes it only for an untyped value.
 */
#include "calc/values/value.h"

#include <fmt/format.h>

#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

std::string Quote(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '\\': quoted += "\\\\"; break;
        case '\t': quoted += "\\t"; break;
        case '\n': quoted += "\\n"; break;
        // Written as \q, an inner quote leaves only the two enclosing ones: a"b becomes "a\qb".
        case '"': quoted += "\\q"; break;
        default: quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

}  // namespace

ValueType CombineResultTypes(ValueType a, ValueType b) {
    if (a == b) {
        return a;
    }
    if (!IsNumeric(a) || !IsNumeric(b)) {
        return ValueType::None;
    }
    // A truth value with an integer gives an integer, with a real a real.
    return a == ValueType::Real || b == ValueType::Real ? ValueType::Real : ValueType::Int;
}

CValue& CValue::Assign(ValueView other) {
    if (m_type == ValueType::None) {
        m_type = other.type;
    } else if (m_type == ValueType::String && other) {
        // A string that takes the integer 5 holds the text 5.
        m_text = other.text ? *other.text : CValue(other).ToText();
    } else if (CanAssign(m_type, other.type)) {
        // A truth value given 3 becomes 1; an integer offered a real is refused and keeps its
        // number.
        m_number = ConvertNumber(other.number, m_type);
    }
    return *this;
}

void CValue::Reset() {
    m_number = 0;
    m_text.clear();
}

std::string CValue::ToText() const {
    switch (m_type) {
    case ValueType::Real: return FormatReal(m_number);
    case ValueType::Int: return fmt::to_string(ToInteger(m_number));
    case ValueType::String: return Quote(m_text);
    case ValueType::Boolean: return BoolText(m_number != 0);
    case ValueType::None: break;
    }
    return {};
}

std::partial_ordering CValue::Compare(const CValue& other) const {
    if (m_type != other.m_type || m_type == ValueType::None) {
        return std::partial_ordering::unordered;
    }
    if (m_type == ValueType::String) {
        return m_text <=> other.m_text;
    }
    return m_number <=> other.m_number;
}

}  // namespace murvel
