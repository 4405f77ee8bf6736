#include "calc/tables/var_column.h"

#include <algorithm>

namespace murvel {

CVarColumn::CVarColumn(CValue defaultValue, int recordCount)
    : m_packed(IsNumeric(defaultValue.GetType())), m_default(std::move(defaultValue)), m_fill(m_default) {
    Resize(recordCount);
}

void CVarColumn::SetDefault(CValue defaultValue) {
    if (m_numbers.empty() && m_values.empty() && m_recordCount == 0) {
        m_packed = IsNumeric(defaultValue.GetType());
        m_fill = defaultValue;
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
    Store(record);
    if (m_packed) {
        m_numbers[record] = ConvertNumber(value.number, type);
    } else {
        m_values[record].Assign(value);
    }
    return true;
}

void CVarColumn::Replace(int record, ValueView value) {
    Store(record);
    if (m_packed && value.type == m_default.GetType()) {
        m_numbers[record] = value.number;
        return;
    }
    Unpack();
    m_values[record] = CValue(value);
}

void CVarColumn::Resize(int recordCount) {
    // Cells that are added hold the default of now, which the ones that are not kept need not hold.
    if (recordCount > m_recordCount && !m_fill.View().IsSame(m_default.View())) {
        StoreAll();
        m_fill = m_default;
    }
    m_recordCount = recordCount;
    const auto kept = std::min(StoredCount(), static_cast<std::size_t>(std::max(recordCount, 0)));
    m_numbers.resize(m_packed ? kept : 0);
    m_values.resize(m_packed ? 0 : kept);
}

void CVarColumn::Store(int record) {
    const auto count = static_cast<std::size_t>(record) + 1;
    if (count <= StoredCount()) {
        return;
    }
    if (m_packed) {
        m_numbers.resize(count, m_fill.GetNumber());
    } else {
        m_values.resize(count, m_fill);
    }
}

void CVarColumn::Unpack() {
    if (!m_packed) {
        return;
    }
    for (const double number : std::exchange(m_numbers, {})) {
        m_values.emplace_back(ValueView{m_default.GetType(), number});
    }
    m_packed = false;
}

}  // namespace murvel
