// Copying records and variables from one table to another.
#include <string_view>

#include "calc/tables/var_table.h"

namespace murvel {
namespace {

// Elements are copied with their array, so a bracketed name that belongs to none is left behind.
bool IsPlainName(std::string_view name) {
    // An element such as a[1] contains a bracket and fails here, so it is copied by the array
    // passes below or not at all.
    return name.find('[') == std::string_view::npos;
}

// Calls visit(row, sourceRow) for every index that both arrays have.
template <typename Visit>
void ForEachCommonElement(const CVarArrayInfo& array, const CVarArrayInfo& sourceArray, Visit visit) {
    // Elements are paired by index, not by their place in the array: if the source has 1, 2, 3 and
    // the array 2, 3, 4, visit runs for 2 and 3 only.
    for (int element = 0; element < std::ssize(sourceArray.rows); ++element) {
        if (const int row = array.FindExactRow(sourceArray.IndexOfElement(element)); row >= 0) {
            visit(row, sourceArray.rows[element]);
        }
    }
}

}  // namespace

void CVarTable::AddArraysFrom(const CVarTable& other) {
    // An array that this table already has keeps its own range, since AdoptArray returns it as it
    // is.
    for (const CVarArrayInfo& array : other.m_arrays) {
        AdoptArray(other, array);
    }
}

void CVarTable::CopyRecordFrom(int record, const CVarTable& source, int sourceRecord) {
    CopyRecordDeclaredFrom(record, source, source, sourceRecord);
}

void CVarTable::CopyRecordDeclaredFrom(int record, const CVarTable& declaration, const CVarTable& source,
                                       int sourceRecord) {
    for (const std::string& name : declaration.m_names) {
        if (const int sourceRow = source.FindRow(name); sourceRow >= 0 && IsPlainName(name)) {
            CopyVariable(record, source, sourceRow, sourceRecord);
        }
    }
    for (const CVarArrayInfo& declared : declaration.m_arrays) {
        // A missing array is defined like the source's here, not like the declaration's, which
        // supplies only the name.
        if (const CVarArrayInfo* sourceArray = source.GetArray(declared.name)) {
            CopyArray(record, source, *sourceArray, sourceRecord);
        }
    }
}

void CVarTable::CopyDeclaredFrom(const CVarTable& declaration, const CVarTable& source) {
    // Built apart and moved in last, so that this table may itself be the declaration or the
    // source.
    CVarTable copy(m_name);
    copy.m_recordCount = source.m_recordCount;
    for (const std::string& name : declaration.m_names) {
        const int sourceRow = source.FindRow(name);
        if (sourceRow >= 0 && IsPlainName(name) && copy.FindRow(name) < 0) {
            copy.AppendColumn(name, source.m_columns[sourceRow]);
        }
    }
    for (const CVarArrayInfo& declared : declaration.m_arrays) {
        // Range and defaults come from the declaration, so an element that the source lacks keeps
        // its declared default.
        const CVarArrayInfo& array = copy.AdoptArray(declaration, declared);
        if (const CVarArrayInfo* sourceArray = source.GetArray(declared.name)) {
            ForEachCommonElement(array, *sourceArray, [&](int row, int sourceRow) {
                CVarColumn column = source.m_columns[sourceRow];
                // This must precede the move below, which overwrites the column that still holds
                // the declared default.
                column.SetDefault(copy.GetDefaultByIndex(row), copy.m_recordCount);
                copy.m_hasUnsettledColumns |= !column.IsSettled();
                copy.m_columns[row] = std::move(column);
            });
        }
    }
    *this = std::move(copy);
}

void CVarTable::CopyVariable(int record, const CVarTable& source, int sourceRow, int sourceRecord) {
    // Without the source record not even the variable is added, whereas CopyArray adopts its array
    // in any case.
    if (source.HasRecord(sourceRecord)) {
        const int row = FindOrAddVariable(source.m_names[sourceRow], source.GetDefaultByIndex(sourceRow));
        SetCell(row, record, source.PeekCell(sourceRow, sourceRecord));
    }
}

void CVarTable::CopyArray(int record, const CVarTable& source, const CVarArrayInfo& sourceArray,
                          int sourceRecord) {
    const CVarArrayInfo& array = AdoptArray(source, sourceArray);
    if (HasRecord(record) && source.HasRecord(sourceRecord)) {
        ForEachCommonElement(array, sourceArray, [&](int row, int sourceRow) {
            m_columns[row].Replace(record, source.PeekCell(sourceRow, sourceRecord));
        });
    }
}

// This table's array of that name, defined like the owner's when it is missing.
const CVarArrayInfo& CVarTable::AdoptArray(const CVarTable& owner, const CVarArrayInfo& array) {
    if (const CVarArrayInfo* existing = GetArray(array.name)) {
        return *existing;
    }
    CVarArrayInfo adopted = array;
    // The copied rows number the owner's variables, so each is replaced by the row of the same
    // name here: an element in row 5 there may stand in row 2 here.
    for (int& row : adopted.rows) {
        row = FindOrAddVariable(owner.m_names[row], owner.GetDefaultByIndex(row));
    }
    AppendArray(std::move(adopted));
    // The reference holds only until m_arrays grows again, so callers must be done with it before
    // they adopt another array.
    return m_arrays.back();
}

}  // namespace murvel
