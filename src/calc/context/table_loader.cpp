#include "calc/context/table_loader.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "calc/context/multi_var_table.h"
#include "foundation/app/dialogs.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/numbers.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

std::string_view SplitAtTab(std::string_view& rest) {
    return TakeUntil(rest, '\t');
}

// Takes the fields that say which block a line belongs to.
LoadedBlock TakeBlockFields(std::string_view& line, const LoadOptions& options) {
    LoadedBlock block;
    if (options.leadingColumns) {
        SplitAtTab(line);  // the session's name
        block.treatment = ParseLeadingInteger(SplitAtTab(line)).value_or(0);
    }
    block.table = SplitAtTab(line);
    return block;
}

// The cells of the block's next record. The first line of another block is left in the file.
std::optional<std::string_view> ReadRecordLine(LineReader& file, const LoadedBlock& block,
                                               const LoadOptions& options) {
    std::optional<std::string_view> line = file.ReadLine();
    if (!line || line->empty()) {
        return std::nullopt;
    }
    // The header that Separate Tables writes has no treatment number, and stands for any.
    const LoadedBlock own = TakeBlockFields(*line, options);
    if (own.table != block.table || (block.treatment != 0 && own.treatment != block.treatment)) {
        file.UnreadLine();
        return std::nullopt;
    }
    return line;
}

// What a backslash and this character stand for. Files written by hand know only the escaped quote, so that
// a path in them keeps its backslashes; Sorvane's own have the escapes of CValue::ToText.
std::optional<char> Unescape(char c, bool ownFile) {
    if (!ownFile) {
        return c == '"' ? std::optional(c) : std::nullopt;
    }
    switch (c) {
    case '"':
    case 'q': return '"';
    case 't': return '\t';
    case 'n': return '\n';
    case '\\': return '\\';
    default: return std::nullopt;
    }
}

std::optional<std::string> ParseQuotedString(std::string_view cell, bool ownFile) {
    cell = Trim(cell);
    if (!cell.starts_with('"') || !cell.ends_with('"')) {
        return std::nullopt;
    }
    std::string text;
    const std::size_t closingQuote = cell.size() - 1;
    for (std::size_t index = 1; index < closingQuote; ++index) {
        const bool mayEscape = cell[index] == '\\' && index + 1 < closingQuote;
        if (const std::optional<char> meant = mayEscape ? Unescape(cell[index + 1], ownFile) : std::nullopt) {
            text += *meant;
            ++index;
        } else {
            text += cell[index];
        }
    }
    return text;
}

std::optional<CValue> ParseCell(std::string_view cell, bool ownFile) {
    if (const std::optional<double> number = ParseNumber(cell)) {
        return CValueReal(*number);
    }
    if (std::optional<std::string> text = ParseQuotedString(cell, ownFile)) {
        return CValueString(std::move(*text));
    }
    if (!ownFile) {
        return std::nullopt;
    }
    if (const std::optional<double> number = ParseNonFinite(cell)) {
        return CValueReal(*number);
    }
    if (cell == BoolText(true) || cell == BoolText(false)) {
        return CValueBoolean(cell == BoolText(true));
    }
    return std::nullopt;
}

// The number that a program gets from the short literal nearest to this one.
double AsWrittenInProgram(double number) {
    return ParseNumber(fmt::format("{:.12g}", number)).value_or(number);
}

// The element columns of one array in a header.
struct ArrayColumns {
    std::vector<std::string> names;
    std::vector<double> indexes;

    IndexRange Range(std::string_view array) const {
        const auto [minimum, maximum] = std::ranges::minmax(indexes);
        const int count = static_cast<int>(indexes.size());
        const double increment = maximum > minimum ? (maximum - minimum) / (count - 1) : 1;
        // Element names carry rounding errors. Where round bounds give exactly these names, they are the ones
        // that the array was defined with, and that a program will define it with again.
        const IndexRange round{AsWrittenInProgram(minimum), AsWrittenInProgram(maximum),
                               AsWrittenInProgram(increment)};
        return ElementNames(array, round, count) == names ? round : IndexRange{minimum, maximum, increment};
    }
};

}  // namespace

// Stores the record lines of one block. The table is sought by its name once: then each line adds a record
// to it and moves the scope there.
class CMultiVarTable::BlockLoader {
public:
    BlockLoader(CMultiVarTable& context, std::string table, std::string_view header, bool ownFile)
        : m_context(context), m_table(std::move(table)), m_ownFile(ownFile) {
        m_columns.reserve(NamesAhead(header));
        for (std::string_view name = SplitAtTab(header); !name.empty(); name = SplitAtTab(header)) {
            AddColumn(name);
        }
    }

    void LoadRecord(std::string_view cells) {
        if (m_binding.table) {
            m_context.MoveScope(m_context.AddRecordTo(m_binding));
        } else {
            m_context.SetScope(m_table, m_context.AddRecord(m_table));
            m_binding = m_context.m_scopes.Innermost()->Binding();
        }
        // A cut line ends early, and the columns behind it cost nothing.
        for (auto column = m_columns.begin(); column != m_columns.end() && !cells.empty(); ++column) {
            const std::string_view cell = SplitAtTab(cells);
            if (cell.empty() || cell == strMissingCell) {
                continue;
            }
            if (const std::optional<CValue> value = ParseCell(cell, m_ownFile)) {
                StoreCell(*column, *value);
            } else {
                m_complete = false;
            }
        }
    }

    bool IsComplete() const { return m_complete; }

private:
    struct Column {
        CVarName name;  // of the variable, or of the element's array
        std::optional<double> index;
    };

    // The names up to the first empty one, each of which takes a column.
    static std::size_t NamesAhead(std::string_view header) {
        std::size_t names = 0;
        while (!SplitAtTab(header).empty()) {
            ++names;
        }
        return names;
    }

    void AddColumn(std::string_view name) {
        std::optional<ArrayElement> element = ParseElementName(name);
        if (!element) {
            element = m_context.StrVarIsArray(name);
        }
        if (!element) {
            m_columns.push_back({name, std::nullopt});
            return;
        }
        m_columns.push_back({element->array, element->index});
        ArrayColumns& array = m_undefinedArrays[element->array];
        array.names.emplace_back(name);
        array.indexes.push_back(element->index);
    }

    void StoreCell(const Column& column, const CValue& value) {
        if (!column.index) {
            m_context.SetValue(column.name, value);
            return;
        }
        // An array is defined at its first value, which tells its type.
        const std::string& array = column.name.Text();
        if (const auto columns = m_undefinedArrays.extract(array); columns && !m_context.HasArray(array)) {
            m_context.DefineArray(array, columns.mapped().Range(array), CValue(value.GetType()));
        }
        if (!m_context.SetArrayElement(column.name, *column.index, value)) {
            m_complete = false;
        }
    }

    CMultiVarTable& m_context;
    std::string m_table;
    TableBinding m_binding;  // of the scope that the first record opened
    bool m_ownFile;
    std::vector<Column> m_columns;
    std::map<std::string, ArrayColumns> m_undefinedArrays;
    bool m_complete = true;
};

std::optional<LoadedBlock> CMultiVarTable::LoadTable(LineReader& file, const LoadOptions& options) {
    std::optional<std::string_view> header = file.ReadLine();
    if (!header || header->empty()) {
        return std::nullopt;
    }
    LoadedBlock block = TakeBlockFields(*header, options);
    if (options.onlyTreatment && block.treatment != *options.onlyTreatment) {
        while (ReadRecordLine(file, block, options)) {
        }
        return LoadedBlock{"", block.treatment};
    }

    if (!options.append && options.keepOld) {
        RetireTable(block.table);
    } else if (!options.append) {
        // The table and its old version go, with no stop under the old name on the way. Only where a second
        // table has the old name too is the table retired, which removes that one and leaves the table under
        // the old name.
        const std::string oldName = OldTableName(block.table);
        RemoveTable(oldName);
        if (FindOwnTable(oldName)) {
            RetireTable(block.table);
        } else {
            RemoveTable(block.table);
        }
    }
    CreateTable(block.table);
    BlockLoader loader(*this, block.table, *header, options.leadingColumns);
    while (const std::optional<std::string_view> cells = ReadRecordLine(file, block, options)) {
        loader.LoadRecord(*cells);
    }
    if (!loader.IsComplete()) {
        ShowMessage(fmt::format("Could not load all fields for table \"{}\".", block.table));
    }
    return block;
}

}  // namespace murvel
