/*
 * Collects a subject's values per period in one forward walk over the tables file, with only the
 * current line held as fields. NextLine does all the reading and counts the treatment's "globals"
 * header lines; that count tells the searches which period they are in. LoadRowValues pairs the
 * globals header with the line after it, then does the same for the subjects header and the
 * subject's own line.
 */
#include "tools/timefile/period_values.h"

#include "foundation/text/standard_names.h"
#include "tools/data_files/data_lines.h"

namespace murvel {
namespace {

enum Column : std::size_t { Session, Treatment, Table, Period, Subject };

}  // namespace

CExpandTimefileDatafile::CExpandTimefileDatafile(LineReader& file, std::string treatment, std::string subject)
    : m_file(file), m_treatment(std::move(treatment)), m_subject(std::move(subject)) {
    // The first line is read here for the session name. If it is already a globals header it
    // counts as block 1, and the first request starts from it.
    m_isEmpty = !NextLine();
    if (!m_fields.empty()) {
        m_sessionName = m_fields[Session];
    }
}

const CExpandTimefileDatafile::NamedValues* CExpandTimefileDatafile::GetRowValues(int period) {
    // Asking again for the loaded period costs no reading. A failure stores 0, which stands for
    // nothing loaded.
    if (period != m_loadedPeriod) {
        m_loadedPeriod = LoadRowValues(period) ? period : 0;
    }
    return m_loadedPeriod > 0 ? &m_values : nullptr;
}

bool CExpandTimefileDatafile::LoadRowValues(int period) {
    m_values.clear();
    // The walk may already stand on the wanted header: when the subject is missing in period 2,
    // that search ends on the header of block 3, and a request for 3 starts right there.
    while (m_globalsBlocks < period && NextLine()) {
    }
    if (m_globalsBlocks != period || !IsLineOf(strGlobals, strPeriod)) {
        return false;
    }
    // The header must be copied, because the fields are views that the next line replaces.
    std::vector<std::string> header = CopyFields();
    if (!NextLine() || m_globalsBlocks != period || m_fields.size() <= Period) {
        return false;
    }
    // The tables' own number can differ from the block count, so it is taken from the globals line
    // and used to find the subject's line.
    const std::string periodInTables(m_fields[Period]);
    if (!IsLineOf(strGlobals, periodInTables) || !AddValues(header, Period + 1) ||
        !FindSubjectsLine(strPeriod, strSubject)) {
        return false;
    }
    header = CopyFields();
    return FindSubjectsLine(periodInTables, m_subject) && AddValues(header, Subject + 1);
}

bool CExpandTimefileDatafile::NextLine() {
    const std::optional<std::string_view> line = m_file.ReadLine();
    // At the end of the file an empty text replaces the last line, so that it cannot match or be
    // counted again.
    SplitFields(line.value_or(""), m_fields);
    if (IsLineOf(strGlobals, strPeriod)) {
        ++m_globalsBlocks;
    }
    return line.has_value();
}

// With the word "Period" for the period it finds a header line.
bool CExpandTimefileDatafile::IsLineOf(std::string_view table, std::string_view period) const {
    return m_fields.size() > Period && m_fields[Treatment] == m_treatment && m_fields[Table] == table &&
           m_fields[Period] == period;
}

// Looks no further than the end of the current period.
bool CExpandTimefileDatafile::FindSubjectsLine(std::string_view period, std::string_view subject) {
    const int block = m_globalsBlocks;
    while (NextLine() && m_globalsBlocks == block) {
        if (IsLineOf(strSubjects, period) && m_fields.size() > Subject && m_fields[Subject] == subject) {
            return true;
        }
    }
    return false;
}

bool CExpandTimefileDatafile::AddValues(const std::vector<std::string>& header, std::size_t firstColumn) {
    // Names and values are paired by position, so lines of different width cannot be matched up.
    if (header.size() != m_fields.size()) {
        return false;
    }
    for (std::size_t column = firstColumn; column < header.size(); ++column) {
        m_values.emplace_back(header[column], m_fields[column]);
    }
    return true;
}

}  // namespace murvel
