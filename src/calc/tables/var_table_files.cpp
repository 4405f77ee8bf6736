// The text form and the stored form of a table.
#include <cstdint>
#include <limits>

#include "calc/tables/var_table.h"
#include "calc/values/value_archive.h"
#include "foundation/io/text_stream.h"
#include "foundation/objects/archive.h"

namespace murvel {
namespace {

// Load gives this name to tables from archives older than kFirstVersionWithName, which hold none.
constexpr char kNameOfUnnamedTable[] = "___";

// Records without variables take no bytes, so nothing else keeps their count honest.
constexpr int kMaxRecordsWithoutVariables = 10'000'000;

// The stored row of the first element is not needed for loading: elements are found by their names.
void SerializeArrays(CVersionArchive& archive, std::vector<CVarArrayInfo>& arrays, int variableCount) {
    archive.List(arrays, [&](CVarArrayInfo& array) {
        // An array without elements stores the variable count, one past the last row, which is why
        // the check below allows firstRow to equal it. With 4 variables, an array that starts in
        // row 2 stores 2 and an empty one 4.
        std::int32_t firstRow = array.rows.empty() ? variableCount : array.rows.front();
        SerializeTag(archive, "CVarArrayInfo");
        archive.Text(array.name);
        archive.Double(array.range.minimum);
        archive.Double(array.range.maximum);
        archive.Double(array.range.increment);
        archive.Int32(firstRow);
        // A step of 0 or NaN fails here, before RestoreArrays walks the range.
        archive.Require(array.range.increment > 0 && firstRow >= 0 && firstRow <= variableCount);
    });
}

// Its default is provisional: the stored ones follow the cells.
CVarColumn ReadColumn(CVersionArchive& archive, int recordCount) {
    CVarColumn column{CValue()};
    for (int record = 0; record < recordCount; ++record) {
        const CValue cell = ReadValue(archive);
        if (record == 0) {
            // The first cell decides the type of the provisional default. With no records the
            // column stays untyped until Load sets the stored default.
            column.SetDefault(CValue(cell.GetType()), 0);
        }
        column.Replace(record, cell.View());
    }
    return column;
}

}  // namespace

void CVarTable::WriteText(TextWriter& file, std::string_view prefix) const {
    // Header and records all begin with the prefix, then a tab before each field. Prefix x with
    // variables a and b gives x, a, b and then, say, x, 1, "hi"; tabs inside a string are escaped
    // by ToText and so split no field.
    std::string line(prefix);
    for (const std::string& name : m_names) {
        line.append("\t").append(name);
    }
    file.WriteLine(line);
    for (int record = 0; record < m_recordCount; ++record) {
        line = prefix;
        for (const CVarColumn& column : m_columns) {
            line.append("\t").append(CValue(column.Peek(record)).ToText());
        }
        file.WriteLine(line);
    }
}

void CVarTable::Serialize(CVersionArchive& archive) {
    if (archive.IsStoring()) {
        Store(archive);
    } else {
        // Loading into a fresh table leaves this one unchanged when the archive throws halfway,
        // and gives Load the empty columns it appends to.
        CVarTable loaded;
        loaded.Load(archive);
        *this = std::move(loaded);
    }
}

// The cells are stored as one matrix with a row per variable.
void CVarTable::Store(CVersionArchive& archive) {
    // Multiplied in 64 bits, as 50,000 variables with 50,000 records make 2,500,000,000 cells,
    // more than an int32 holds. The check comes before anything is written.
    const std::int64_t cellCount = std::int64_t{GetVariableCount()} * m_recordCount;
    if (cellCount > std::numeric_limits<std::int32_t>::max()) {
        throw ArchiveError();
    }
    archive.TextList(m_names);
    SerializeArrays(archive, m_arrays, GetVariableCount());
    archive.Write<std::int32_t>(GetVariableCount());
    archive.Write<std::int32_t>(m_recordCount);
    archive.Write(static_cast<std::int32_t>(cellCount));
    // All records of one variable come before the next variable, the order in which ReadColumn
    // takes them back.
    for (const CVarColumn& column : m_columns) {
        for (int record = 0; record < m_recordCount; ++record) {
            WriteValue(archive, column.Peek(record));
        }
    }
    if (archive.GetVersion() >= kFirstVersionWithName) {
        archive.WriteText(m_name);
    }
    archive.Write<std::int32_t>(GetVariableCount());
    for (const CVarColumn& column : m_columns) {
        WriteValue(archive, column.GetDefault().View());
    }
}

void CVarTable::Load(CVersionArchive& archive) {
    std::vector<std::string> names;
    archive.TextList(names);
    const int variableCount = static_cast<int>(names.size());
    std::vector<CVarArrayInfo> arrays;
    SerializeArrays(archive, arrays, variableCount);

    archive.Require(archive.ReadCount() == variableCount);
    m_recordCount = archive.ReadCount();
    // For 3 variables and 20 records this must read 60. Without variables the product is 0
    // whatever the record count, hence the separate limit below.
    archive.Require(archive.ReadCount() == std::int64_t{variableCount} * m_recordCount);
    archive.Require(variableCount > 0 || m_recordCount <= kMaxRecordsWithoutVariables);
    for (std::string& name : names) {
        AppendColumn(std::move(name), ReadColumn(archive, m_recordCount));
    }

    m_name = archive.GetVersion() >= kFirstVersionWithName ? archive.ReadText() : kNameOfUnnamedTable;
    archive.Require(archive.ReadCount() == variableCount);
    for (CVarColumn& column : m_columns) {
        // Replaces the provisional default from ReadColumn, now that all cells have been read.
        column.SetDefault(ReadValue(archive), m_recordCount);
        m_hasUnsettledColumns |= !column.IsSettled();
    }
    // Comes last because elements are found by name among the columns appended above.
    RestoreArrays(std::move(arrays), archive);
}

void CVarTable::RestoreArrays(std::vector<CVarArrayInfo> arrays, const CVersionArchive& archive) {
    // Every element is a variable of its own, which bounds the work by the data that has arrived.
    int unclaimed = GetVariableCount();
    for (CVarArrayInfo& array : arrays) {
        // The limit shrinks with each array: of 10 variables, a first array of 6 leaves 4 for the
        // next.
        const std::optional<int> count = array.range.Count(unclaimed);
        archive.Require(count.has_value());
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): Require throws without a count
        unclaimed -= *count;
        array.range.ForEach([&](double index) {
            // Rows are added in the order of the range, and a name without a variable fails the
            // load.
            array.rows.push_back(FindRow(ElementName(array.name, index)));
            archive.Require(array.rows.back() >= 0);
        });
        AppendArray(std::move(array));
    }
}

}  // namespace murvel
