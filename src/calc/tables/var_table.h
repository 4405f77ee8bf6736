// One named table of the treatment language: an ordered list of variables (its "rows") with one value for
// each record. Records count from 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calc/tables/row_index.h"
#include "calc/tables/var_array_info.h"
#include "calc/tables/var_column.h"
#include "calc/values/value.h"

namespace murvel {

class CVersionArchive;
class TextWriter;

// Names one arrangement of variables and arrays, uniquely in the process; 0 is the empty one. Copies share
// it.
class LayoutId {
public:
    LayoutId() = default;
    LayoutId(const LayoutId&) = default;
    LayoutId(LayoutId&& other) noexcept : m_value(std::exchange(other.m_value, 0)) {}
    LayoutId& operator=(LayoutId other) noexcept {
        m_value = other.m_value;
        return *this;
    }

    std::uint64_t Value() const { return m_value; }
    void Renew();

private:
    std::uint64_t m_value = 0;
};

// A record that the table does not have is never an error: reading it gives nothing, writing it does nothing.
// Changes made here bypass the trial mode and the change collector of the table's context.
class CVarTable {
public:
    static constexpr int kMaxArrayElements = 250'000;

    // In older archives the context stores the names of its tables.
    static constexpr int kFirstVersionWithName = 12;

    CVarTable() = default;
    explicit CVarTable(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Variables

    const std::vector<std::string>& GetNames() const { return m_names; }
    int GetVariableCount() const { return static_cast<int>(m_names.size()); }
    bool IsEmpty() const { return m_names.empty(); }

    // The variable's position among the names, or -1.
    int FindRow(std::string_view name) const;

    // As FindRow, but "x[0.8]" also finds the element that is named "x[0.7999999999999999]".
    int FindRowOrElement(std::string_view name) const;

    // Appends a variable that the table does not have yet, with the default in every record; returns its row.
    int AddVariable(std::string name, CValue defaultValue);
    int FindOrAddVariable(std::string_view name, const CValue& defaultValue);

    // What a new record starts with; null for an unknown name.
    const CValue* GetDefault(std::string_view name) const;

    // Removes all variables and arrays, and keeps the record count.
    void Clear();

    // Changes whenever a variable or array comes or goes. Tables of the same id have them in the same rows.
    std::uint64_t GetLayoutId() const { return m_layoutId.Value(); }

    // Records

    int GetRecordCount() const { return m_recordCount; }
    bool HasRecord(int record) const { return record >= 0 && record < m_recordCount; }

    // Appends a record of defaults and returns its number.
    int AddRecord();
    void EnsureRecord();

    // Appends records of defaults, or drops the last ones.
    void SetRecordCount(int count);

    // Cells by name

    std::optional<CValue> GetCell(std::string_view name, int record) const;

    // Assigns the cell to the target, converting; false when there is no such cell.
    bool GetValue(std::string_view name, int record, CValue& target) const;

    // As SetCell; a missing variable is added first, with the reset value of the value's type as its default.
    void SetValue(std::string_view name, int record, const CValue& value);

    // Cells by row, which must exist

    ValueView PeekCell(int row, int record) const {
        return HasRecord(record) ? m_columns[static_cast<std::size_t>(row)].Peek(record) : ValueView{};
    }
    CValue GetCellByIndex(int row, int record) const { return CValue(PeekCell(row, record)); }
    const CValue& GetDefaultByIndex(int row) const;

    // Converts the value to the cell's type. One that the cell cannot take is refused with a message.
    void SetCell(int row, int record, ValueView value);
    void SetCell(int row, int record, const CValue& value) { SetCell(row, record, value.View()); }

    // Arrays

    const std::vector<CVarArrayInfo>& GetArrays() const { return m_arrays; }

    // The array's position in GetArrays(), or -1.
    int FindArray(std::string_view name) const;
    bool HasArray(std::string_view name) const { return FindArray(name) >= 0; }
    const CVarArrayInfo* GetArray(std::string_view name) const;
    std::optional<IndexRange> GetArrayInfo(std::string_view name) const;

    // Adds the missing elements, typed like `initial`, and gives every element that value in record 0. An
    // array keeps its first definition; other bounds, an increment that is not positive (which leaves one
    // element) and runaway bounds get a message. Returns whether the table has the array afterwards.
    bool DefineArray(std::string_view name, IndexRange range, const CValue& initial);

    // Defines the other table's arrays that this one lacks, with the other's defaults.
    void AddArraysFrom(const CVarTable& other);

    // See CVarArrayInfo::FindRow; -1 also without such an array.
    int FindArrayElementRow(std::string_view name, double index) const;

    // False when there is no such element.
    bool SetArrayElement(std::string_view name, double index, int record, const CValue& value);

    // As CMultiVarTable::StrVarIsArray with no scope open, so the index can read no variable.
    std::optional<ArrayElement> StrVarIsArray(std::string_view text) const;

    // Copies. Array elements go to the elements of the same index, whatever their type.

    // Copies a record of another table into an existing one, adding missing variables and arrays.
    void CopyRecordFrom(int record, const CVarTable& source, int sourceRecord);

    // The same, restricted to the variables and arrays that `declaration` has too.
    void CopyRecordDeclaredFrom(int record, const CVarTable& declaration, const CVarTable& source,
                                int sourceRecord);

    // Becomes a copy of all records of `source`, restricted likewise. Keeps its own name.
    void CopyDeclaredFrom(const CVarTable& declaration, const CVarTable& source);

    // A header line and one line per record, each with the prefix and a TAB before every field.
    void WriteText(TextWriter& file, std::string_view prefix = {}) const;

    void Serialize(CVersionArchive& archive);

private:
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
    static constexpr std::size_t kIndexedVariables = 9;

    int AppendColumn(std::string name, CVarColumn column);
    void AppendArray(CVarArrayInfo array);
    void RestoreArrays(std::vector<CVarArrayInfo> arrays, const CVersionArchive& archive);
    void CopyVariable(int record, const CVarTable& source, int sourceRow, int sourceRecord);
    void CopyArray(int record, const CVarTable& source, const CVarArrayInfo& sourceArray, int sourceRecord);
    const CVarArrayInfo& AdoptArray(const CVarTable& owner, const CVarArrayInfo& array);
    void Store(CVersionArchive& archive);
    void Load(CVersionArchive& archive);

    LayoutId m_layoutId;
    int m_recordCount = 0;
    std::vector<CVarColumn> m_columns;
    // Whether a column may need to know of records that are added (CVarColumn::IsSettled).
    bool m_hasUnsettledColumns = false;
    std::vector<CVarArrayInfo> m_arrays;
    std::string m_name;
    std::vector<std::string> m_names;
    // Empty while the table has few variables, which are found faster by a look at each than by a hash, and
    // without an allocation of its own.
    RowIndex m_rowOfName;
    NameIndex m_arrayOfName;
};

}  // namespace murvel
