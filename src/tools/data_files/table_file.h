// Reads a file that holds one table: finds named variables in its header and delivers its lines with the
// number of empty fields that bring them to the header's width, so that more columns can be put behind them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/io/text_stream.h"

namespace murvel {

class CToolTablesInFile {
public:
    enum class HeaderResult { Found, NoHeader, VariableMissing };

    explicit CToolTablesInFile(LineReader& lines) : m_lines(lines) {}

    // The variables are separated by commas. Of two columns with one name the later counts.
    HeaderResult ReadHeader(std::string_view variables);
    // Without a final TAB.
    const std::string& Header() const { return m_header; }
    std::size_t GetColumnCount() const { return m_columnCount; }

    // Moves on to the next line; false at the end of the file.
    bool ReadLine();
    // Without a final TAB, as read.
    const std::string& Line() const { return m_line; }
    // The empty fields that the line lacks.
    std::size_t MissingFields() const { return m_missingFields; }
    // The header is line 1, whatever comments stand before it.
    std::int64_t LineNumber() const { return m_lineNumber; }
    bool IsTooWide() const { return m_fields.size() > m_columnCount; }
    // The line's values of the variables, separated by TABs, which no value can hold.
    std::string Key() const;

private:
    LineReader& m_lines;
    std::string m_header;
    std::size_t m_columnCount = 0;
    std::vector<std::size_t> m_keyColumns;

    std::string m_line;
    std::size_t m_missingFields = 0;
    std::int64_t m_lineNumber = 1;
    std::vector<std::string_view> m_fields;
};

// Writes the line and then its missing fields, so that a short line that is kept takes no more than it holds.
void WritePadded(TextWriter& output, std::string_view line, std::size_t missingFields);

}  // namespace murvel
