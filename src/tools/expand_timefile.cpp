#include "tools/expand_timefile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/text/numbers.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"
#include "tools/data_files/output_file.h"
#include "tools/data_files/text_index.h"
#include "tools/timefile/period_values.h"
#include "tools/timefile/pulse_counter.h"

namespace murvel {
namespace {

constexpr int kOffsetDecimals = 3;
constexpr int kCorrectedCountDecimals = 4;
constexpr double kSmallestStep = 0.001;

bool HasOnlyDigits(std::string_view text) {
    return std::ranges::all_of(text, IsDigit);
}

// Nothing for a text that is no usable step. One without a digit is 0.
std::optional<double> ParseStep(std::string_view text) {
    double step = 0;
    const std::errc error = std::from_chars(text.data(), text.data() + text.size(), step).ec;
    const bool usable = HasOnlyDigits(ReplaceAll(text, ".", "")) && error != std::errc::result_out_of_range &&
                        (step == 0 || step >= kSmallestStep);
    return usable ? std::optional(step) : std::nullopt;
}

// The expanded table's columns in the order in which they are first named, and how far down each reaches. A
// cell above that reach that nothing sets is empty, and one below it is "-". Naming a column again gives the
// same column, so that a period's value of a header name takes the place of the time file's field.
class ExpandedColumns {
public:
    int Ensure(std::string_view name) {
        const auto [column, isNew] = m_names.Add(name);
        if (isNew) {
            m_reaches.push_back(0);
        }
        return static_cast<int>(column);
    }
    void Reach(int column, std::size_t rows) { m_reaches[column] = std::max(m_reaches[column], rows); }

    std::size_t Count() const { return m_names.Size(); }
    // Until the next column is added.
    std::string_view Name(std::size_t column) const { return m_names.Text(column); }
    std::string_view UnsetCell(std::size_t column, std::size_t row) const {
        return row < m_reaches[column] ? "" : strMissingCell;
    }

private:
    TextIndex m_names;
    std::vector<std::size_t> m_reaches;
};

std::string ListLine(std::string_view title, const std::vector<std::string>& entries) {
    return entries.empty() ? "" : fmt::format("{}: {}.\n", title, Join(entries, ", "));
}

// Mirrel logs "x" while it has no treatment and "0" until the first period begins. No data belongs to these.
bool IsOutsidePeriods(const TimeRow& row) {
    return row.Period() == "x" || row.Period() == "0";
}

// The pulses' numbers by row, and the line through them.
struct TriggerCounts {
    std::vector<std::optional<std::int64_t>> byRow;
    std::optional<PulseCounter::Line> line;
    // What the user should know of irregular pulses, if there were any.
    std::string irregularPulses;
};

TriggerCounts CountTriggers(const SubjectRows& subject, double step) {
    TriggerCounts counts;
    if (step == 0) {
        return counts;
    }
    PulseCounter counter(step, subject.earlierPulses);
    std::vector<std::string> skipped;
    counts.byRow.resize(subject.rows.size());
    for (std::size_t row = 0; row < subject.rows.size(); ++row) {
        const TimeRow& timeRow = subject.rows[row];
        if (timeRow.IsPulse() && timeRow.offset > 0) {
            counts.byRow[row] = counter.Count(timeRow.offset);
            if (!counts.byRow[row]) {
                skipped.push_back(timeRow.Parameters());
            }
        }
    }
    counts.line = counter.FitLine();
    counts.irregularPulses = ListLine("Triggers skipped (Parameters)", skipped) +
                             ListLine("Triggers missed (TC)", counter.Missed());
    return counts;
}

// Goes through the rows with their periods' data twice: once to lay out the columns, and once to write the
// rows. The expanded table can be far larger than its inputs, so no more than one of its rows is ever made.
class RowExpander {
public:
    RowExpander(const SubjectRows& subject, const TriggerCounts& counts)
        : m_subject(subject), m_counts(counts) {}

    // Returns the session's name, or nothing when the tables file lacks the data of some row.
    std::optional<std::string> LayOut(LineReader& dataFile, const RowSelection& selection);
    // The data file is read again from its start. False when it no longer holds what the layout found.
    bool Write(LineReader& dataFile, const RowSelection& selection, std::string_view session,
               TextWriter& output);

private:
    // A period's data and the columns that its values go to; no values outside the periods.
    struct Period {
        int number = -1;
        const CExpandTimefileDatafile::NamedValues* values = nullptr;
        std::vector<int> columns;
    };

    void LayOutTimeColumns();
    bool HasTriggerCount(std::size_t row) const { return !m_counts.byRow.empty() && m_counts.byRow[row]; }
    bool HasCorrectedCount(std::size_t row) const { return m_counts.line && m_subject.rows[row].offset != 0; }
    template <typename Visit>
    std::optional<std::string> ForEachRow(LineReader& dataFile, const RowSelection& selection,
                                          const Visit& visit);
    void WriteRow(std::size_t row, const Period& period, std::string_view session, TextWriter& output);

    const SubjectRows& m_subject;
    const TriggerCounts& m_counts;
    ExpandedColumns m_columns;
    std::vector<int> m_fieldColumns;
    std::vector<bool> m_isLastOfName;
    int m_offsetColumn = -1;
    int m_triggerCountColumn = -1;
    int m_correctedCountColumn = -1;

    // What a row of the output is made of; kept from row to row so that it needs no new memory.
    std::vector<std::string_view> m_cells;
    std::string m_offset;
    std::string m_triggerCount;
    std::string m_correctedCount;
    std::string m_line;
};

// Of two header columns with one name the later counts, also where a row has no field for it.
void RowExpander::LayOutTimeColumns() {
    const std::size_t rows = m_subject.rows.size();
    std::vector<std::size_t> lastFieldOfColumn;
    for (std::size_t field = 0; field < m_subject.columnNames.size(); ++field) {
        const int column = m_columns.Ensure(m_subject.columnNames[field]);
        m_columns.Reach(column, rows);
        m_fieldColumns.push_back(column);
        lastFieldOfColumn.resize(m_columns.Count());
        lastFieldOfColumn[column] = field;
    }
    for (std::size_t field = 0; field < m_fieldColumns.size(); ++field) {
        m_isLastOfName.push_back(lastFieldOfColumn[m_fieldColumns[field]] == field);
    }
    m_offsetColumn = m_columns.Ensure("Offset");
    m_columns.Reach(m_offsetColumn, rows);
    for (std::size_t row = 0; row < rows; ++row) {
        if (HasTriggerCount(row)) {
            m_triggerCountColumn = m_columns.Ensure("TC");
            m_columns.Reach(m_triggerCountColumn, row + 1);
        }
    }
    for (std::size_t row = 0; row < rows; ++row) {
        if (HasCorrectedCount(row)) {
            m_correctedCountColumn = m_columns.Ensure("CTC");
            m_columns.Reach(m_correctedCountColumn, row + 1);
        }
    }
}

std::optional<std::string> RowExpander::LayOut(LineReader& dataFile, const RowSelection& selection) {
    // A time file without the subject's rows gives a table without columns.
    if (!m_subject.rows.empty()) {
        LayOutTimeColumns();
    }
    return ForEachRow(dataFile, selection, [this](std::size_t row, const Period& period) {
        for (const int column : period.columns) {
            m_columns.Reach(column, row + 1);
        }
    });
}

bool RowExpander::Write(LineReader& dataFile, const RowSelection& selection, std::string_view session,
                        TextWriter& output) {
    const std::size_t columns = m_columns.Count();
    m_line.assign(session) += kFieldSeparator;
    for (std::size_t column = 0; column < columns; ++column) {
        (m_line += m_columns.Name(column)) += kFieldSeparator;
    }
    output.WriteLine(m_line);
    const std::optional<std::string> again =
        ForEachRow(dataFile, selection,
                   [&](std::size_t row, const Period& period) { WriteRow(row, period, session, output); });
    // A period's value that was not there before would belong to a column that the header lacks.
    return again && m_columns.Count() == columns;
}

void RowExpander::WriteRow(std::size_t row, const Period& period, std::string_view session,
                           TextWriter& output) {
    const TimeRow& timeRow = m_subject.rows[row];
    m_cells.clear();
    for (std::size_t column = 0; column < m_columns.Count(); ++column) {
        m_cells.push_back(m_columns.UnsetCell(column, row));
    }
    for (std::size_t field = 0; field < std::min(m_fieldColumns.size(), timeRow.fields.size()); ++field) {
        if (m_isLastOfName[field]) {
            m_cells[m_fieldColumns[field]] = timeRow.fields[field];
        }
    }
    m_offset = FormatFixed(static_cast<double>(timeRow.offset) / kMillisecondsPerSecond, kOffsetDecimals);
    m_cells[m_offsetColumn] = m_offset;
    if (HasTriggerCount(row)) {
        if (const std::optional<std::int64_t>& count = m_counts.byRow[row]) {
            m_triggerCount = std::to_string(*count);
        }
        m_cells[m_triggerCountColumn] = m_triggerCount;
    }
    if (const std::optional<PulseCounter::Line>& line = m_counts.line; line && HasCorrectedCount(row)) {
        m_correctedCount = FormatFixed(line->CountAt(timeRow.offset), kCorrectedCountDecimals);
        m_cells[m_correctedCountColumn] = m_correctedCount;
    }
    for (std::size_t value = 0; value < period.columns.size(); ++value) {
        m_cells[period.columns[value]] = (*period.values)[value].second;
    }
    m_line.assign(session) += kFieldSeparator;
    for (const std::string_view cell : m_cells) {
        (m_line += cell) += kFieldSeparator;
    }
    output.WriteLine(m_line);
}

template <typename Visit>
std::optional<std::string> RowExpander::ForEachRow(LineReader& dataFile, const RowSelection& selection,
                                                   const Visit& visit) {
    try {
        CExpandTimefileDatafile data(dataFile, selection.treatment, selection.subject);
        Period period;
        const Period outside;
        for (std::size_t row = 0; row < m_subject.rows.size(); ++row) {
            const TimeRow& timeRow = m_subject.rows[row];
            if (IsOutsidePeriods(timeRow)) {
                visit(row, outside);
                continue;
            }
            const int number = ParseLeadingInteger(timeRow.Period()).value_or(0);
            period.values = data.GetRowValues(number);
            if (!period.values) {
                return std::nullopt;
            }
            if (number != period.number) {
                period.number = number;
                period.columns.clear();
                for (const auto& [name, value] : *period.values) {
                    period.columns.push_back(m_columns.Ensure(name));
                }
            }
            visit(row, period);
        }
        return data.IsEmpty() ? std::nullopt : std::optional(data.GetSessionName());
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<SubjectRows> TryReadSubjectRows(const ExpandRequest& request) {
    try {
        TextFileReader timeFile(request.timeFile);
        return ReadSubjectRows(timeFile, request.rows);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

enum class WriteResult { Written, DataChanged, CannotCreate };

WriteResult WriteTable(RowExpander& expander, const std::string& session, const ExpandRequest& request) {
    const std::string name =
        fmt::format("{}_{}_{}_xtime.xls", session, request.rows.treatment, request.rows.subject);
    try {
        TextFileReader dataFile(request.dataFile);
        OutputFile output(request.timeFile.parent_path() / SafeNamePart(name),
                          std::array{request.timeFile, request.dataFile});
        if (!expander.Write(dataFile, request.rows, session, output.Text())) {
            return WriteResult::DataChanged;
        }
        output.Text().Flush();
        output.Close();
        return WriteResult::Written;
    } catch (const OutputError&) {
        return WriteResult::CannotCreate;
    } catch (const FileError&) {
        return WriteResult::DataChanged;
    }
}

// Returns the message that ends the command; empty when there is nothing to say.
std::string Expand(const ExpandRequest& request) {
    if (!TryOpen<TextFileReader>(request.timeFile)) {
        return "Error: Could not open timefile.";
    }
    const auto dataFile = TryOpen<TextFileReader>(request.dataFile);
    if (!dataFile) {
        return "Error: Could not open datafile.";
    }
    const std::optional<SubjectRows> subject = TryReadSubjectRows(request);
    if (!subject) {
        return "Error: Could not read timefile.";
    }

    const TriggerCounts counts = CountTriggers(*subject, ParseStep(request.triggerStep).value_or(0));
    RowExpander expander(*subject, counts);
    const std::optional<std::string> session = expander.LayOut(*dataFile, request.rows);
    if (!session) {
        return "Error: Could not read datafile.";
    }
    switch (WriteTable(expander, *session, request)) {
    case WriteResult::Written: return counts.irregularPulses;
    case WriteResult::DataChanged: return "Error: Could not read datafile.";
    case WriteResult::CannotCreate: break;
    }
    return "Error: Could not create expanded timefile.";
}

}  // namespace

bool CheckExpandRequest(const ExpandRequest& request) {
    const RowSelection& rows = request.rows;
    const std::pair<bool, const char*> checks[] = {
        {TryOpen<FileReader>(request.timeFile) != nullptr, "cannot open timefile."},
        {TryOpen<FileReader>(request.dataFile) != nullptr, "cannot open datefile."},
        {!rows.treatment.empty(), "treatment not entered"},
        {HasOnlyDigits(rows.treatment), "treatment must be an positiv numeric value"},
        {!rows.subject.empty(), "subject not entered"},
        {HasOnlyDigits(rows.subject), "subject must be an positiv numeric value"},
        {HasOnlyDigits(rows.startTreatment), "start treatment must be an positiv numeric value"},
        {HasOnlyDigits(rows.startTrigger), "start trigger must be an positiv numeric value"},
        {ParseStep(request.triggerStep).has_value(), "trigger step must be an positiv numeric value"},
    };
    for (const auto& [passed, message] : checks) {
        if (!passed) {
            ShowMessage(message);
            return false;
        }
    }
    return true;
}

void ExpandTimefile(const ExpandRequest& request) {
    if (const std::string message = Expand(request); !message.empty()) {
        ShowMessage(message);
    }
}

}  // namespace murvel
