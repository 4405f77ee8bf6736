// The cells of one variable, one per record.
#pragma once

#include <cstddef>
#include <utility>

#include "calc/values/value.h"
#include "foundation/paged_array.h"

namespace murvel {

// While all cells have the numeric type of the default, they are packed as plain doubles. Texts, and the rare
// variable whose cells differ in type, are kept as whole values. Callers pass existing records only.
// Cells that were never written are not kept: they hold the value that they were made with. A record added to
// a wide table, or a column written only in its first and last record, so takes memory only for what is put
// into it. The column does not know how many records its table has: the table passes the count where it
// matters, and a record added to a table does not touch a column whose new cells read as they should.
class CVarColumn {
public:
    explicit CVarColumn(CValue defaultValue);

    const CValue& GetDefault() const { return m_default; }
    // The table's cells keep what they read; those of records that are added later hold the new default.
    void SetDefault(CValue defaultValue, int recordCount);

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

    // Whether the records that the table adds need Resize here: only after a new default.
    bool IsSettled() const { return m_fill.View().IsSame(m_default.View()); }

    // The table goes from one count of records to the other; new cells hold the default.
    void Resize(int recordCount, int newCount);

private:
    // A far cell takes a page of 64 or 192 bytes; the run grows to cells up to 512 or 768 bytes behind it.
    using Numbers = PagedArray<double, 3, 6>;
    using Values = PagedArray<CValue, 2, 4>;

    // Keeps the cells of every record, as they read now.
    void StoreAll(int recordCount);
    // Drops every kept cell behind the records, which new records then read as the fill.
    void ClearBehindRecords(int recordCount);
    void Unpack();

    bool m_packed;
    Numbers m_numbers;
    CValue m_default;
    Values m_values;
    // What the cells that were never written hold.
    CValue m_fill;
};

}  // namespace murvel
