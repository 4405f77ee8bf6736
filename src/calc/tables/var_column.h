// The cells of one variable, one per record.
#pragma once

#include <cstddef>
#include <utility>

#include "calc/values/value.h"
#include "foundation/paged_array.h"

namespace murvel {

// While all cells have the numeric type of the default, they are packed as plain doubles. Texts, and the rare
// variable whose cells differ in type, are kept as whole values. Callers pass existing records only.
// Cells are kept in pages, and a page of cells that were never written is not kept: they hold the value that
// they were made with. A record added to a wide table, or a column written only in its first and last record,
// so takes memory only for what is put into it.
class CVarColumn {
public:
    CVarColumn(CValue defaultValue, int recordCount);

    const CValue& GetDefault() const { return m_default; }
    void SetDefault(CValue defaultValue);

    ValueView Peek(int record) const {
        const auto index = static_cast<std::size_t>(record);
        if (m_packed) {
            const double* number = m_numbers.Find(index);
            return number ? ValueView{m_default.GetType(), *number} : m_fill.View();
        }
        const CValue* value = m_values.Find(index);
        return value ? value->View() : m_fill.View();
    }

    // Converts the value to the cell's type; false when the cell cannot take it.
    bool Assign(int record, ValueView value);

    // The cell takes the value's type too.
    void Replace(int record, ValueView value);

    // New cells hold the default.
    void Resize(int recordCount);

private:
    // Pages of about half a kilobyte.
    using Numbers = PagedArray<double, 6>;
    using Values = PagedArray<CValue, 4>;

    // Keeps the cells of every record, as they read now.
    void StoreAll();
    // Every kept cell behind the records holds the fill, which new records then read.
    void ClearBehindRecords();
    void Unpack();

    bool m_packed;
    Numbers m_numbers;
    CValue m_default;
    Values m_values;
    int m_recordCount = 0;
    // What the cells that were never written hold.
    CValue m_fill;
};

}  // namespace murvel
