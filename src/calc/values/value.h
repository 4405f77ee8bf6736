// One typed datum of the treatment language, and the rules that say which type may take which.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <utility>

namespace murvel {

// The numbers are file content.
enum class ValueType : std::int32_t { None = 0, Real = 1, Int = 2, String = 3, Boolean = 4 };

constexpr bool IsNumeric(ValueType type) {
    return type == ValueType::Real || type == ValueType::Int || type == ValueType::Boolean;
}

// The type check's rule: whether a place of the target type may be given, or compared with, the source type.
constexpr bool TypesCompatible(ValueType target, ValueType source) {
    switch (target) {
    case ValueType::Real:
    case ValueType::Boolean: return IsNumeric(source);
    case ValueType::Int: return source == ValueType::Int || source == ValueType::Boolean;
    case ValueType::String: return source == ValueType::String;
    case ValueType::None: break;
    }
    return false;
}

// The run time's rule, which is wider: a text cell also takes the text of a number.
constexpr bool CanAssign(ValueType target, ValueType source) {
    return target == source || TypesCompatible(target, source) ||
           (target == ValueType::String && IsNumeric(source));
}

// What a place of a numeric type holds after it has taken a number.
constexpr double ConvertNumber(double number, ValueType target) {
    return target == ValueType::Boolean ? (number != 0 ? 1 : 0) : number;
}

// The type of a value that may come from either of two expressions; None when they do not mix.
ValueType CombineResultTypes(ValueType a, ValueType b);

// A look at a value that is stored elsewhere, valid until that place changes. A view of nothing has no type.
struct ValueView {
    ValueType type = ValueType::None;
    double number = 0;                  // of the numeric types, else 0
    const std::string* text = nullptr;  // of a string, else null

    explicit operator bool() const { return type != ValueType::None; }

    bool IsSame(ValueView other) const {
        return type == other.type && (text ? *text == *other.text : number == other.number);
    }
};

// Copying a CValue copies its type too; Assign keeps the type and converts. The four classes below only
// construct: a CValueReal may be stored and passed as a CValue.
class CValue {
public:
    CValue() = default;

    // The reset value of a type: 0, FALSE or the empty text.
    explicit CValue(ValueType type) : m_type(type) {}

    explicit CValue(ValueView view) : m_type(view.type), m_number(view.number) {
        if (view.text) {
            m_text = *view.text;
        }
    }

    ValueType GetType() const { return m_type; }

    // A real or integer as it is, a truth value as 0 or 1, anything else as 0.
    double GetNumber() const { return m_number; }

    // The contents of a string, without quotes or escapes; empty for the other types.
    const std::string& GetString() const { return m_text; }

    ValueView View() const { return {m_type, m_number, m_type == ValueType::String ? &m_text : nullptr}; }

    // Takes the other's contents, converted to this type, or stays as it is where CanAssignFrom refuses.
    // An untyped value takes only the other's type.
    CValue& Assign(ValueView other);
    CValue& Assign(const CValue& other) { return Assign(other.View()); }
    bool CanAssignFrom(const CValue& other) const { return CanAssign(m_type, other.m_type); }

    void Reset();

    // As data files and table windows show it: a string in double quotes, with escapes.
    std::string ToText() const;

    // Nothing is converted: values of different types compare false in every way, and so does NaN.
    bool IsEqual(const CValue& other) const { return Compare(other) == 0; }
    bool IsLess(const CValue& other) const { return Compare(other) < 0; }
    bool IsLessOrEqual(const CValue& other) const { return Compare(other) <= 0; }
    bool IsGreater(const CValue& other) const { return Compare(other) > 0; }
    bool IsGreaterOrEqual(const CValue& other) const { return Compare(other) >= 0; }

    // IsEqual, except that two untyped values are the same.
    bool IsSame(const CValue& other) const { return *this == other; }
    friend bool operator==(const CValue&, const CValue&) = default;

protected:
    CValue(ValueType type, double number) : m_type(type), m_number(number) {}
    explicit CValue(std::string text) : m_type(ValueType::String), m_text(std::move(text)) {}

private:
    std::partial_ordering Compare(const CValue& other) const;

    ValueType m_type = ValueType::None;
    double m_number = 0;
    std::string m_text;
};

class CValueReal : public CValue {
public:
    explicit CValueReal(double number = 0) : CValue(ValueType::Real, number) {}
};

class CValueInt : public CValue {
public:
    explicit CValueInt(std::int32_t number = 0) : CValue(ValueType::Int, number) {}
};

class CValueString : public CValue {
public:
    explicit CValueString(std::string text = {}) : CValue(std::move(text)) {}
};

class CValueBoolean : public CValue {
public:
    explicit CValueBoolean(bool truth = false) : CValue(ValueType::Boolean, truth ? 1 : 0) {}
};

}  // namespace murvel
