/*
 * Keeps each line in two forms: m_fields holds views into the reader's text for lookups, while
 * m_header and m_line are copies for output. ReadHeader must come first, since ReadLine measures
 * lines against its column count and Key uses the positions it found.
 */
#include "tools/data_files/table_file.h"

#include <algorithm>
#include <optional>

#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"

namespace murvel {
namespace {

std::string_view WithoutFinalTab(std::string_view line) {
    return line.ends_with(kFieldSeparator) ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

CToolTablesInFile::HeaderResult CToolTablesInFile::ReadHeader(std::string_view variables) {
    const std::optional<std::string_view> line = ReadFirstLine(m_lines);
    if (!line) {
        return HeaderResult::NoHeader;
    }
    m_header = WithoutFinalTab(*line);
    SplitFields(*line, m_fields);
    m_columnCount = m_fields.size();

    for (const std::string_view part : Split(variables, ',')) {
        const std::string_view name = Trim(part);
        if (name.empty()) {
            // Skipping empty names allows a stray comma; without any name, Key() is empty for
            // every line.
            continue;
        }
        const auto column = std::find(m_fields.rbegin(), m_fields.rend(), name);
        if (column == m_fields.rend()) {
            return HeaderResult::VariableMissing;
        }
        // Turns the reverse position into an index: for A, B, A the name A gives 3 - 1 = 2.
        m_keyColumns.push_back(static_cast<std::size_t>(m_fields.rend() - column) - 1);
    }
    return HeaderResult::Found;
}

bool CToolTablesInFile::ReadLine() {
    const std::optional<std::string_view> line = m_lines.ReadLine();
    if (!line) {
        return false;
    }
    ++m_lineNumber;
    SplitFields(*line, m_fields);
    m_line = WithoutFinalTab(*line);
    // An empty line already fills the first column.
    const std::size_t filled = std::max<std::size_t>(m_fields.size(), 1);
    // Compared first because the unsigned difference would wrap for a line wider than the header.
    m_missingFields = filled < m_columnCount ? m_columnCount - filled : 0;
    return true;
}

std::string CToolTablesInFile::Key() const {
    std::string key;
    for (std::size_t i = 0; i < m_keyColumns.size(); ++i) {
        if (i > 0) {
            key += kFieldSeparator;
        }
        // A short line gives an empty value but keeps the separator, so values stay in their
        // places.
        if (m_keyColumns[i] < m_fields.size()) {
            key += m_fields[m_keyColumns[i]];
        }
    }
    return key;
}

void WritePadded(TextWriter& output, std::string_view line, std::size_t missingFields) {
    static constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    output.Write(line);
    // substr stops at the end of kTabs, so a larger gap takes several writes.
    for (; missingFields > 0; missingFields -= std::min(missingFields, kTabs.size())) {
        output.Write(kTabs.substr(0, missingFields));
    }
}

}  // namespace murvel
