#include "tools/expand_timefile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/text/numbers.h"
#include "foundation/text/table_data.h"
#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"
#include "tools/data_files/output_file.h"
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

std::optional<SubjectRows> TryReadSubjectRows(LineReader& file, const RowSelection& selection) {
    try {
        return ReadSubjectRows(file, selection);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

// Every row has each header column, but only the fields that a row holds are kept: a short row of a wide
// header takes no more than it holds. Of two columns with one name the later counts, also where it is empty.
CTableData MakeTable(const SubjectRows& subject) {
    CTableData table;
    if (subject.rows.empty()) {
        return table;
    }
    std::vector<int> columns;
    std::unordered_map<std::string_view, std::size_t> lastOfName;
    for (std::size_t column = 0; column < subject.columnNames.size(); ++column) {
        columns.push_back(table.EnsureColumn(subject.columnNames[column]));
        lastOfName.insert_or_assign(subject.columnNames[column], column);
    }
    const int offsets = table.EnsureColumn("Offset");
    for (int row = 0; const TimeRow& timeRow : subject.rows) {
        for (std::size_t column = 0; column < std::min(columns.size(), timeRow.fields.size()); ++column) {
            if (lastOfName.at(subject.columnNames[column]) == column) {
                table.SetCell(columns[column], row, timeRow.fields[column]);
            }
        }
        const double seconds = static_cast<double>(timeRow.offset) / kMillisecondsPerSecond;
        table.SetCell(offsets, row++, FormatFixed(seconds, kOffsetDecimals));
    }
    for (const int column : columns) {
        table.ExtendColumn(column, static_cast<int>(subject.rows.size()));
    }
    return table;
}

std::string ListLine(std::string_view title, const std::vector<std::string>& entries) {
    return entries.empty() ? "" : fmt::format("{}: {}.\n", title, Join(entries, ", "));
}

// Returns what the user should know of irregular pulses, if there were any.
std::string AddTriggerCounts(CTableData& table, const SubjectRows& subject, double step) {
    PulseCounter counter(step, subject.earlierPulses);
    std::vector<std::string> skipped;
    for (int row = 0; const TimeRow& timeRow : subject.rows) {
        if (timeRow.IsPulse() && timeRow.offset > 0) {
            if (const auto count = counter.Count(timeRow.offset)) {
                table.SetCell("TC", row, std::to_string(*count));
            } else {
                skipped.push_back(timeRow.Parameters());
            }
        }
        ++row;
    }
    if (const auto line = counter.FitLine()) {
        for (int row = 0; const TimeRow& timeRow : subject.rows) {
            if (timeRow.offset != 0) {
                table.SetCell("CTC", row,
                              FormatFixed(line->CountAt(timeRow.offset), kCorrectedCountDecimals));
            }
            ++row;
        }
    }
    return ListLine("Triggers skipped (Parameters)", skipped) +
           ListLine("Triggers missed (TC)", counter.Missed());
}

// Mirrel logs "x" while it has no treatment and "0" until the first period begins. No data belongs to these.
bool IsOutsidePeriods(const TimeRow& row) {
    return row.Period() == "x" || row.Period() == "0";
}

// Returns the session's name, or nothing when the tables file lacks the data of some row.
std::optional<std::string> AddPeriodValues(CTableData& table, const SubjectRows& subject, LineReader& file,
                                           const RowSelection& selection) {
    try {
        CExpandTimefileDatafile data(file, selection.treatment, selection.subject);
        for (int row = 0; const TimeRow& timeRow : subject.rows) {
            if (IsOutsidePeriods(timeRow)) {
                ++row;
                continue;
            }
            const auto* values = data.GetRowValues(ParseLeadingInteger(timeRow.Period()).value_or(0));
            if (!values) {
                return std::nullopt;
            }
            for (const auto& [name, value] : *values) {
                table.SetCell(name, row, value);
            }
            ++row;
        }
        return data.IsEmpty() ? std::nullopt : std::optional(data.GetSessionName());
    } catch (const FileError&) {
        return std::nullopt;
    }
}

bool WriteTable(const CTableData& table, const std::string& session, const ExpandRequest& request) {
    const std::string name =
        fmt::format("{}_{}_{}_xtime.xls", session, request.rows.treatment, request.rows.subject);
    try {
        OutputFile output(request.timeFile.parent_path() / SafeNamePart(name),
                          std::array{request.timeFile, request.dataFile});
        table.Write(session, output.Text());
        output.Close();
        return true;
    } catch (const OutputError&) {
        return false;
    }
}

// Returns the message that ends the command; empty when there is nothing to say.
std::string Expand(const ExpandRequest& request) {
    const auto timeFile = TryOpen<TextFileReader>(request.timeFile);
    if (!timeFile) {
        return "Error: Could not open timefile.";
    }
    const auto dataFile = TryOpen<TextFileReader>(request.dataFile);
    if (!dataFile) {
        return "Error: Could not open datafile.";
    }
    const std::optional<SubjectRows> subject = TryReadSubjectRows(*timeFile, request.rows);
    if (!subject) {
        return "Error: Could not read timefile.";
    }

    CTableData table = MakeTable(*subject);
    const double step = ParseStep(request.triggerStep).value_or(0);
    const std::string irregularPulses = step == 0 ? "" : AddTriggerCounts(table, *subject, step);
    const std::optional<std::string> session = AddPeriodValues(table, *subject, *dataFile, request.rows);
    if (!session) {
        return "Error: Could not read datafile.";
    }
    return WriteTable(table, *session, request) ? irregularPulses
                                                : "Error: Could not create expanded timefile.";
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
