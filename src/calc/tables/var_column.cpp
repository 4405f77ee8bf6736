#include "calc/tables/var_column.h"

namespace murvel {

CVarColumn::CVarColumn(CValue defaultValue, int recordCount)
    : m_packed(IsNumeric(defaultValue.GetType())), m_default(std::move(defaultValue)) {
    Resize(recordCount);
}

void CVarColumn::SetDefault(CValue defaultValue) {
    if (m_numbers.empty() && m_values.empty()) {
        m_packed = IsNumeric(defaultValue.GetType());
    } else if (defaultValue.GetType() != m_default.GetType()) {
        Unpack();
    }
    m_default = std::move(defaultValue);
}

bool CVarColumn::Assign(int record, ValueView value) {
    const ValueType type = Peek(record).type;
    if (!CanAssign(type, value.type)) {
        return false;
    }
    if (m_packed) {
        m_numbers[record] = ConvertNumber(value.number, type);
    } else {
        m_values[record].Assign(value);
    }
    return true;
}

void CVarColumn::Replace(int record, ValueView value) {
    if (m_packed && value.type == m_default.GetType()) {
        m_numbers[record] = value.number;
        return;
    }
    Unpack();
    m_values[record] = CValue(value);
}

void CVarColumn::Resize(int recordCount) {
    if (m_packed) {
        m_numbers.resize(recordCount, m_default.GetNumber());
    } else {
        m_values.resize(recordCount, m_default);
    }
}

void CVarColumn::Unpack() {
    for (const double number : std::exchange(m_numbers, {})) {
        m_values.emplace_back(ValueView{m_default.GetType(), number});
    }
    m_packed = false;
}

}  // namespace murvel
