/*
 * Stores the cells that were written and lets the others read m_fill. A new default leaves m_fill
 * alone while the table has records, so that old cells read as before; the next growth writes them
 * out and then moves m_fill to the new default. While the column is packed, m_fill and m_default
 * have the same type, which is also the type of every cell.
 */
#include "calc/tables/var_column.h"

#include <algorithm>

namespace murvel {

CVarColumn::CVarColumn(CValue defaultValue)
    : m_packed(IsNumeric(defaultValue.GetType())), m_default(std::move(defaultValue)), m_fill(m_default) {}

void CVarColumn::SetDefault(CValue defaultValue, int recordCount) {
    if (recordCount == 0 && m_numbers.IsEmpty() && m_values.IsEmpty()) {
        m_packed = IsNumeric(defaultValue.GetType());
        m_fill = defaultValue;
    } else if (defaultValue.GetType() != m_default.GetType()) {
        // Packed numbers take their type from m_default, so they become whole values before it is
        // replaced.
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
        m_numbers.At(record, m_fill.GetNumber()) = ConvertNumber(value.number, type);
    } else {
        m_values.At(record, m_fill).Assign(value);
    }
    return true;
}

void CVarColumn::Replace(int record, ValueView value) {
    // A packed column has one type for all cells, so a value of another type unpacks it first.
    if (m_packed && value.type == m_default.GetType()) {
        m_numbers.At(record, m_fill.GetNumber()) = value.number;
        return;
    }
    Unpack();
    m_values.At(record, m_fill) = CValue(value);
}

void CVarColumn::Resize(int recordCount, int newCount) {
    recordCount = std::max(recordCount, 0);
    newCount = std::max(newCount, 0);
    // Cells that are added hold the default of now, which the ones that were never written need not hold.
    if (newCount > recordCount && !IsSettled()) {
        // StoreAll needs the old fill, so it runs before the change. With three records of 0 and a
        // new default of 5, growth to four stores three zeros, and the fourth cell reads 5.
        StoreAll(recordCount);
        m_fill = m_default;
        ClearBehindRecords(recordCount);
    }
    if (newCount < recordCount) {
        // Cells left behind the last record would show their old values once records are added
        // again.
        ClearBehindRecords(newCount);
    }
}

void CVarColumn::StoreAll(int recordCount) {
    const auto count = static_cast<std::size_t>(recordCount);
    for (std::size_t index = 0; index < count; ++index) {
        if (m_packed) {
            m_numbers.At(index, m_fill.GetNumber());
        } else {
            m_values.At(index, m_fill);
        }
    }
}

void CVarColumn::ClearBehindRecords(int recordCount) {
    const auto count = static_cast<std::size_t>(recordCount);
    m_numbers.Truncate(count, m_fill.GetNumber());
    m_values.Truncate(count, m_fill);
}

void CVarColumn::Unpack() {
    if (!m_packed) {
        return;
    }
    const Numbers numbers = std::exchange(m_numbers, {});
    numbers.ForEach([&](std::size_t index, double number) {
        m_values.At(index, m_fill) = CValue(ValueView{m_default.GetType(), number});
    });
    m_packed = false;
}

}  // namespace murvel
