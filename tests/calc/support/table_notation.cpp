/*
 * Reads the table notation into values, tables and contexts, and writes them back in the same
 * form. MakeContext() cuts at ";", MakeTable() at "|" and Words() at blanks, with one splitter
 * that respects quotes, until single cells reach MakeValue(). The pieces are views into the
 * caller's text, so that text must live until the call returns; the finished tables hold their own
 * strings. The Describe functions go the opposite way, from cell to table to context.
 */
#include "tests/calc/support/table_notation.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel::test {
namespace {

using Parts = std::vector<std::string_view>;

void Require(bool condition, std::string_view description) {
    if (!condition) {
        throw std::invalid_argument(fmt::format("faulty table description: {}", description));
    }
}

// Cuts at the separators that stand outside single quotes.
Parts SplitOutsideQuotes(std::string_view text, std::string_view separators) {
    Parts parts;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t index = 0; index <= text.size(); ++index) {
        // The loop runs one step past the end to push the last piece. The end is tested first
        // because text[index] must not be read there.
        if (index == text.size() || (!quoted && separators.find(text[index]) != std::string_view::npos)) {
            parts.push_back(Trim(text.substr(start, index - start)));
            start = index + 1;
        } else if (text[index] == '\'') {
            quoted = !quoted;
        }
    }
    return parts;
}

Parts Words(std::string_view text) {
    Parts words = SplitOutsideQuotes(text, " \t\r\n");
    // Neighbouring blanks leave empty pieces between them. An empty text in the notation survives,
    // as its piece still holds the two quotes.
    std::erase(words, "");
    return words;
}

double ReadReal(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it can't use and still reports success, so "2x" is
    // caught only by comparing the end.
    Require(error == std::errc() && end == text.data() + text.size(), text);
    return number;
}

// Call it while the table has no records: defining an array would overwrite record 0.
void DefineArrays(CVarTable& table) {
    std::map<std::string, std::vector<double>> indexesOfArray;
    for (const std::string& name : table.GetNames()) {
        if (const std::optional<ArrayElement> element = ParseElementName(name)) {
            // The names come in the order of the variables, so the first and last index give the
            // range and the first two the increment: x[0] x[2] x[4] becomes 0 to 4 by 2. A single
            // element gets increment 1.
            indexesOfArray[element->array].push_back(element->index);
        }
    }
    for (const auto& [array, indexes] : indexesOfArray) {
        const double increment = indexes.size() > 1 ? indexes[1] - indexes[0] : 1;
        table.DefineArray(array, {indexes.front(), indexes.back(), increment}, CValueReal());
    }
}

}  // namespace

CValue MakeValue(std::string_view description) {
    if (description.starts_with('\'')) {
        // The length matters for a lone quote, which both starts and ends with one.
        Require(description.size() >= 2 && description.ends_with('\''), description);
        return CValueString(std::string(description.substr(1, description.size() - 2)));
    }
    if (description == "TRUE" || description == "FALSE") {
        return CValueBoolean(description == "TRUE");
    }
    // "2i" loses its suffix and is read as a number first. Inf ends in f and so goes on to the
    // reals.
    if (description.ends_with('i')) {
        return CValueInt(ToInteger(ReadReal(description.substr(0, description.size() - 1))));
    }
    // "untyped" is what Describe() writes for a value without a type, so such values can be read
    // back too.
    return description == "untyped" ? CValue() : CValueReal(ReadReal(description));
}

CVarTable MakeTable(std::string_view description, std::string name) {
    const Parts lines = SplitOutsideQuotes(description, "|");
    const Parts variables = Words(lines.front());
    std::vector<Parts> records;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        records.push_back(Words(lines[line]));
        // A bare "|" is one record without cells, which fits a table without variables: "t: |" has
        // one record.
        Require(records.back().size() == variables.size(), description);
    }

    CVarTable table(std::move(name));
    for (std::size_t row = 0; row < variables.size(); ++row) {
        // The first record sets the type of each variable and thereby its default value; without
        // records all variables are real.
        const ValueType type = records.empty() ? ValueType::Real : MakeValue(records[0][row]).GetType();
        table.AddVariable(std::string(variables[row]), CValue(type));
    }
    // This has to stand between the variables, whose names it reads, and the first record.
    DefineArrays(table);
    for (const Parts& cells : records) {
        const int record = table.AddRecord();
        for (int row = 0; row < std::ssize(cells); ++row) {
            table.SetCell(row, record, MakeValue(cells[row]));
        }
    }
    return table;
}

CMultiVarTable MakeContext(std::string_view tables, std::string_view scopes, int defaultIterations) {
    CMultiVarTable context(defaultIterations);
    for (std::string_view table : SplitOutsideQuotes(tables, ";")) {
        // A closing ";" leaves an empty piece, which is not a table.
        if (!table.empty()) {
            // Taking the name off the front leaves in table only what follows the colon, which is
            // what MakeTable() expects.
            const std::string name(Trim(TakeUntil(table, ':')));
            context.AddTable(name, MakeTable(table));
        }
    }
    for (std::string_view scope : Words(scopes)) {
        const std::string_view table = TakeUntil(scope, ':');
        // For "subjects:2" the text left in scope is "2"; for "globals" nothing is left and the
        // record becomes 0.
        context.PushScope(table, ParseLeadingInteger(scope).value_or(0));
    }
    return context;
}

std::string Describe(const CValue& value) {
    switch (value.GetType()) {
    case ValueType::None: return "untyped";
    // The suffix keeps the integer 2 apart from the real 2, which would otherwise read alike.
    case ValueType::Int: return value.ToText() + "i";
    case ValueType::String: return "'" + value.GetString() + "'";
    default: return value.ToText();
    }
}

std::string Describe(const CVarTable& table) {
    std::vector<std::string> words = table.GetNames();
    for (int record = 0; record < table.GetRecordCount(); ++record) {
        words.emplace_back("|");
        for (int row = 0; row < table.GetVariableCount(); ++row) {
            words.push_back(Describe(table.GetCellByIndex(row, record)));
        }
    }
    return Join(words, " ");
}

std::string Describe(const CMultiVarTable& context) {
    std::vector<std::string> tables;
    for (int index = 0; index < context.GetTableCount(); ++index) {
        const std::string cells = Describe(context.GetTable(index));
        // No blank follows the colon of a table without variables and records, so it comes out as
        // "contracts:".
        tables.push_back(context.GetTableName(index) + (cells.empty() ? ":" : ": ") + cells);
    }
    return Join(tables, "; ");
}

std::string DescribeTable(const CMultiVarTable& context, std::string_view table) {
    const CVarTable* found = context.FindTable(table);
    return found ? Describe(*found) : "<no table>";
}

std::string DescribeScopes(const CMultiVarTable& context) {
    std::vector<std::string> scopes;
    for (const ScopePosition& scope : context.GetScopes()) {
        scopes.push_back(fmt::format("{}:{}", scope.table, scope.record));
    }
    return Join(scopes, " ");
}

std::string DescribeChanges(const CMultiVarTable& context) {
    std::vector<std::string> tables;
    for (const QIVDBChangeInfo& changes : context.GetChangeCollector()) {
        // The reference stays valid while the records are appended, because tables grows only in
        // the next round.
        std::string& text = tables.emplace_back(changes.GetTableName());
        for (const int record : changes.GetAdded()) {
            text += fmt::format(" +{}", record);
        }
        for (const int record : changes.GetChanged()) {
            text += fmt::format(" ~{}", record);
        }
    }
    return Join(tables, "; ");
}

std::vector<double> NumbersOf(const CMultiVarTable& context, std::string_view table,
                              std::string_view variable) {
    std::vector<double> numbers;
    const CVarTable* found = context.FindTable(table);
    const int row = found ? found->FindRow(variable) : -1;
    // row is -1 when either the table or the variable is missing, and it is tested first, so a
    // null found is not dereferenced.
    for (int record = 0; row >= 0 && record < found->GetRecordCount(); ++record) {
        numbers.push_back(found->PeekCell(row, record).number);
    }
    return numbers;
}

}  // namespace murvel::test

namespace murvel {

// googletest finds this overload by the namespace of CValue, so it has to stand in murvel and not
// in murvel::test.
void PrintTo(const CValue& value, std::ostream* out) {
    *out << test::Describe(value);
}

}  // namespace murvel
