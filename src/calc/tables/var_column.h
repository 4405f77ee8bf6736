// The cells of one variable, one per record.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "calc/values/value.h"

namespace murvel {

// While all cells have the numeric type of the default, they are packed as plain doubles. Texts, and the rare
// variable whose cells differ in type, are kept as whole values. Callers pass existing records only.
// The cells behind the last one that was written are not kept: they hold the value that they were made with,
// so that a record added to a wide table takes memory only for what is put into it.
class CVarColumn {
public:
    CVarColumn(CValue defaultValue, int recordCount);

    const CValue& GetDefault() const { return m_default; }
    void SetDefault(CValue defaultValue);

    ValueView Peek(int record) const {
        const auto index = static_cast<std::size_t>(record);
        if (index >= StoredCount()) {
            return m_fill.View();
        }
        return m_packed ? ValueView{m_default.GetType(), m_numbers[index]} : m_values[index].View();
    }

    // Converts the value to the cell's type; false when the cell cannot take it.
    bool Assign(int record, ValueView value);

    // The cell takes the value's type too.
    void Replace(int record, ValueView value);

    // New cells hold the default.
    void Resize(int recordCount);

private:
    std::size_t StoredCount() const { return m_packed ? m_numbers.size() : m_values.size(); }
    // Keeps the cells up to this record.
    void Store(int record);
    void StoreAll() { Store(m_recordCount - 1); }
    void Unpack();

    bool m_packed;
    std::vector<double> m_numbers;
    CValue m_default;
    std::vector<CValue> m_values;
    int m_recordCount = 0;
    // What the cells that are not kept hold.
    CValue m_fill;
};

}  // namespace murvel
