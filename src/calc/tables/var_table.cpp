// The variables, records, cells and arrays of a table.
#include "calc/tables/var_table.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <fmt/format.h>

#include "calc/context/multi_var_table.h"
#include "foundation/app/dialogs.h"

namespace murvel {

// The first id given out is 1, which leaves 0 to the empty layout. The counter is atomic, so
// tables on different threads never get the same id.
void LayoutId::Renew() {
    static std::atomic<std::uint64_t> lastValue = 0;
    m_value = ++lastValue;
}

// Of several variables of the name, the last one added.
int CVarTable::FindRow(std::string_view name) const {
    if (m_rowOfName.IsEmpty()) {
        // Searching from the back finds the last of several. For "a" among a, b, a the distance to
        // rend() is 3, hence row 2. The index agrees, since a later Set replaces the row of the
        // same name.
        const auto found = std::find(m_names.rbegin(), m_names.rend(), name);
        return found != m_names.rend() ? static_cast<int>(m_names.rend() - found) - 1 : -1;
    }
    return m_rowOfName.Find(name, m_names);
}

int CVarTable::FindRowOrElement(std::string_view name) const {
    if (const int row = FindRow(name); row >= 0) {
        return row;
    }
    // Only a name that is no variable itself is taken apart, so an exact match costs no parsing
    // and wins over the nearby index.
    const std::optional<ArrayElement> element = ParseElementName(name);
    const CVarArrayInfo* array = element ? GetArray(element->array) : nullptr;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): an array is found only for an element
    return array ? array->FindExactRow(element->index) : -1;
}

int CVarTable::AddVariable(std::string name, CValue defaultValue) {
    return AppendColumn(std::move(name), CVarColumn(std::move(defaultValue)));
}

int CVarTable::FindOrAddVariable(std::string_view name, const CValue& defaultValue) {
    const int row = FindRow(name);
    return row >= 0 ? row : AddVariable(std::string(name), defaultValue);
}

int CVarTable::AppendColumn(std::string name, CVarColumn column) {
    const int row = GetVariableCount();
    // This reads the column before it is moved away. A copied column can bring a default that
    // differs from its fill, and the table must then tell it of the next record.
    m_hasUnsettledColumns |= !column.IsSettled();
    m_columns.push_back(std::move(column));
    m_names.push_back(std::move(name));
    if (!m_rowOfName.IsEmpty()) {
        m_rowOfName.Set(m_names.back(), row, m_names);
    } else if (m_names.size() == kIndexedVariables) {
        // The ninth variable brings all names into the index at once; from then on each new one is
        // added as it comes. Names go in by ascending row, so the last of equal names wins here
        // too.
        for (std::size_t index = 0; index < m_names.size(); ++index) {
            m_rowOfName.Set(m_names[index], static_cast<int>(index), m_names);
        }
    }
    m_layoutId.Renew();
    return row;
}

// The pointer leads into the column itself, so adding a variable can invalidate it.
const CValue* CVarTable::GetDefault(std::string_view name) const {
    const int row = FindRow(name);
    return row >= 0 ? &GetDefaultByIndex(row) : nullptr;
}

const CValue& CVarTable::GetDefaultByIndex(int row) const {
    return m_columns[row].GetDefault();
}

void CVarTable::Clear() {
    // A fresh table takes over the name and the record count, and everything else starts empty:
    // the name index, the arrays and the layout id, which is 0 again.
    CVarTable cleared(std::move(m_name));
    cleared.m_recordCount = m_recordCount;
    *this = std::move(cleared);
}

int CVarTable::AddRecord() {
    SetRecordCount(m_recordCount + 1);
    return m_recordCount - 1;
}

void CVarTable::EnsureRecord() {
    if (m_recordCount == 0) {
        AddRecord();
    }
}

// A column's new cells read its default without it being told, unless the default changed since its cells
// were made: so growth touches only those columns, and a table of many columns adds a record in constant
// time.
void CVarTable::SetRecordCount(int count) {
    // Shrinking must reach every column, whether settled or not, to drop the cells of the lost
    // records.
    if (count < m_recordCount || m_hasUnsettledColumns) {
        for (CVarColumn& column : m_columns) {
            column.Resize(m_recordCount, count);
        }
        m_hasUnsettledColumns = count < m_recordCount && m_hasUnsettledColumns;
    }
    m_recordCount = count;
}

std::optional<CValue> CVarTable::GetCell(std::string_view name, int record) const {
    const int row = FindRow(name);
    if (row < 0 || !HasRecord(record)) {
        return std::nullopt;
    }
    return GetCellByIndex(row, record);
}

bool CVarTable::GetValue(std::string_view name, int record, CValue& target) const {
    const std::optional<CValue> cell = GetCell(name, record);
    // The result tells whether the cell exists, not whether the target could take its value.
    if (cell) {
        target.Assign(*cell);
    }
    return cell.has_value();
}

void CVarTable::SetValue(std::string_view name, int record, const CValue& value) {
    // The variable is added even if the record does not exist; only the write is then skipped. Its
    // default is the reset value of the type rather than `value`, so other records do not take on
    // the value.
    SetCell(FindOrAddVariable(name, CValue(value.GetType())), record, value);
}

void CVarTable::SetCell(int row, int record, ValueView value) {
    // The record is checked first, so a missing one is passed over in silence and the message
    // appears only for a type that does not fit.
    if (HasRecord(record) && !m_columns[row].Assign(record, value)) {
        ShowMessage("Please inform the Experimenter: ERROR in CVarTable::Type mismatch");
    }
}

int CVarTable::FindArray(std::string_view name) const {
    if (m_arrays.empty()) {
        return -1;
    }
    const auto found = m_arrayOfName.find(name);
    return found != m_arrayOfName.end() ? found->second : -1;
}

// The pointer is good until the next array is added, which can move m_arrays.
const CVarArrayInfo* CVarTable::GetArray(std::string_view name) const {
    const int index = FindArray(name);
    return index >= 0 ? &m_arrays[index] : nullptr;
}

std::optional<IndexRange> CVarTable::GetArrayInfo(std::string_view name) const {
    const CVarArrayInfo* array = GetArray(name);
    return array ? std::optional(array->range) : std::nullopt;
}

bool CVarTable::DefineArray(std::string_view name, IndexRange range, const CValue& initial) {
    if (const CVarArrayInfo* existing = GetArray(name)) {
        if (existing->range != range) {
            ShowMessage(" cannot define an array variable\ttwice with different parameters");
        }
        return true;
    }
    if (range.increment <= 0) {
        ShowMessage("Increments in array variables must be strictly positive");
        // The range shrinks to its minimum: 1 to 5 by 0 becomes 1 to 1 by 1, whose end of 1.5
        // admits the element 1 alone.
        range = {range.minimum, range.minimum, 1};
    }
    const auto names = ElementNames(name, range, kMaxArrayElements);
    // A NaN bound fails every comparison, so ElementNames returns an empty list rather than
    // nothing, and the second test catches it. A minimum far above the maximum passes both and
    // defines an array without elements.
    if (!names || std::isnan(range.End() - range.minimum)) {
        ShowMessage(fmt::format("The bounds of array variable {} give no end within {} elements.", name,
                                kMaxArrayElements));
        return false;
    }
    CVarArrayInfo array{std::string(name), range, {}};
    for (const std::string& element : *names) {
        // A variable that already has an element's name is adopted with its own type and default,
        // and `initial` is converted to it. In a table without records nothing is written, and new
        // elements keep the reset value as their default.
        array.rows.push_back(FindOrAddVariable(element, CValue(initial.GetType())));
        SetCell(array.rows.back(), 0, initial);
    }
    AppendArray(std::move(array));
    return true;
}

void CVarTable::AppendArray(CVarArrayInfo array) {
    m_arrays.push_back(std::move(array));
    // The name is read back from m_arrays, since the argument has been moved from. The layout id
    // changes even when all elements existed before, so that a remembered "no such array" is
    // looked up again.
    m_arrayOfName.emplace(m_arrays.back().name, static_cast<int>(m_arrays.size()) - 1);
    m_layoutId.Renew();
}

int CVarTable::FindArrayElementRow(std::string_view name, double index) const {
    const CVarArrayInfo* array = GetArray(name);
    return array ? array->FindRow(index) : -1;
}

bool CVarTable::SetArrayElement(std::string_view name, double index, int record, const CValue& value) {
    // The index goes to the nearest element and is clamped to the bounds, so a failure means that
    // the array is missing or empty, or the index is NaN. A missing record still gives true.
    const int row = FindArrayElementRow(name, index);
    if (row >= 0) {
        SetCell(row, record, value);
    }
    return row >= 0;
}

std::optional<ArrayElement> CVarTable::StrVarIsArray(std::string_view text) const {
    // A new context without scopes evaluates the index, so even the variables of this table are
    // unknown to it.
    return CMultiVarTable().StrVarIsArray(text);
}

}  // namespace murvel
