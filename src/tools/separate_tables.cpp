/*
 * Splits tables files into one file per table, or per treatment and table in Session mode.
 * SeparateFile hands the lines, the first included, to a TableSeparator, which picks the output by
 * treatment and table name and writes the line there as header or data. CSeparateTablesOutFilesMap
 * opens and closes the outputs underneath, so a TableFile may be written to only between GetFile
 * and the next CloseAll. An input that cannot be read is passed over, while an output error ends
 * the whole run.
 */
#include "tools/separate_tables.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"
#include "tools/data_files/period_order.h"
#include "tools/data_files/tool_messages.h"

namespace murvel {
namespace {

constexpr std::string_view kHeaderPrefix = "SessionID\tTreatmentNumber\t";
// Files of the older format have no session column, so they begin with their first treatment's number.
constexpr std::string_view kOlderFormatMark = "1";
// A treatment may have any number of tables, but a program only so many open files.
constexpr std::size_t kMaxOpenFiles = 128;

struct TableFile {
    std::unique_ptr<OutputFile> output;  // null while it is closed
    // Outlives the closing of the output, so a file that is reopened does not get the same header
    // again.
    std::string lastHeader;
};

// The files made from one input. A file that is needed again after CloseAll goes on where it ended.
class CSeparateTablesOutFilesMap {
public:
    explicit CSeparateTablesOutFilesMap(PathSpan inputs) : m_inputs(inputs) {}

    // The reference stays valid while more files are added, since std::map does not move its
    // entries. m_open and the separator's m_file rely on that.
    TableFile& GetFile(const std::filesystem::path& path) {
        const auto [entry, isNew] = m_files.try_emplace(path);
        TableFile& file = entry->second;
        if (!file.output) {
            // Room is made before the new file opens, so it is not closed along with the others:
            // with 128 open, the next one closes all 128.
            if (m_open.size() == kMaxOpenFiles) {
                CloseAll();
            }
            // isNew tells whether this input has asked for the path before. Reopening with Replace
            // would lose the lines already written.
            file.output =
                std::make_unique<OutputFile>(path, m_inputs, isNew ? WriteMode::Replace : WriteMode::Append);
            m_open.push_back(&file);
        }
        return file;
    }

    void CloseAll() {
        for (TableFile* file : std::exchange(m_open, {})) {
            file->output->Close();
            file->output.reset();
        }
    }

private:
    PathSpan m_inputs;
    std::map<std::filesystem::path, TableFile> m_files;
    std::vector<TableFile*> m_open;
};

// Sends the lines of one input to the files of their tables.
class TableSeparator {
public:
    TableSeparator(const std::filesystem::path& input, std::string_view firstField, SeparateMode mode,
                   PathSpan inputs)
        : m_mode(mode), m_hasSessionColumn(firstField != kOlderFormatMark), m_files(inputs) {
        if (m_hasSessionColumn) {
            m_baseName = SafeNamePart(firstField);
        } else {
            m_baseName = input.stem();
            // The input's name stands in for the session: from "old.xls", the fields "1",
            // "globals", "5" are written as "old", "1", "globals", "5".
            m_addedSession = PathToText(m_baseName) + kFieldSeparator;
        }
    }

    void Take(std::string_view line) {
        std::string_view rest = line;
        if (m_hasSessionColumn) {
            TakeUntil(rest, kFieldSeparator);
        }
        const std::string_view treatment = TakeUntil(rest, kFieldSeparator);
        const std::string_view table = FirstField(rest);
        // Without a tab after the table name the line has neither variables nor values.
        if (table.size() == rest.size()) {
            SkipShortLine(line, table);
            return;
        }

        // Only another table's name starts a block, so the header of a second block of the same table counts
        // as data. With a table without variables between the two, it is at least known when it is unchanged.
        const bool startsBlock = table != m_table;
        // SelectFile overwrites m_table and m_treatment, so startsBlock has to be worked out
        // before it.
        if (!m_file || startsBlock || treatment != m_treatment) {
            SelectFile(treatment, table);
        }
        // The flag counts for one full line only. lastHeader belongs to the file just selected, so
        // this test must follow SelectFile.
        const bool afterEmptyTable = std::exchange(m_afterEmptyTable, false);
        if (startsBlock || (afterEmptyTable && rest == m_file->lastHeader)) {
            WriteHeader(rest);
        } else {
            WriteLine(m_addedSession, line);
        }
    }

    void Finish() { m_files.CloseAll(); }

private:
    void SkipShortLine(std::string_view line, std::string_view table) {
        // A lone table name is remembered for the next full line. In the other branch the exchange
        // comes last, so that blank lines do not use up the single message per input.
        if (!table.empty()) {
            m_afterEmptyTable = true;
        } else if (!IsBlankLine(line) && !std::exchange(m_reportedShortLine, true)) {
            ShowMessage(kIllegalFormatMessage);
        }
    }

    // With the base name "S1", treatment "2" and table "globals" this gives "S1_2_globals.xls" in
    // Session mode and "S1_globals.xls" otherwise.
    void SelectFile(std::string_view treatment, std::string_view table) {
        std::filesystem::path path = m_baseName;
        if (m_mode == SeparateMode::Session) {
            // The names contain the treatment here, so the previous treatment's files are not
            // needed for the new one. Should that treatment return, they are appended to.
            if (treatment != m_treatment) {
                m_files.CloseAll();
            }
            path += SafeNamePart(fmt::format("_{}", treatment));
        }
        path += SafeNamePart(fmt::format("_{}.xls", table));
        m_file = &m_files.GetFile(path);
        m_treatment = treatment;
        m_table = table;
    }

    // The header line's own session and treatment give way to column names: "S1", "1", "globals",
    // "Period" becomes "SessionID", "TreatmentNumber", "globals", "Period". An unchanged header is
    // left out, while a changed one is written in the midst of the data.
    void WriteHeader(std::string_view tableAndVariables) {
        if (tableAndVariables != m_file->lastHeader) {
            m_file->lastHeader = tableAndVariables;
            WriteLine(kHeaderPrefix, tableAndVariables);
        }
    }

    void WriteLine(std::string_view prefix, std::string_view text) {
        m_file->output->Text().Write(prefix);
        m_file->output->Text().WriteLine(text);
    }

    SeparateMode m_mode;
    bool m_hasSessionColumn;
    std::filesystem::path m_baseName;
    std::string m_addedSession;
    CSeparateTablesOutFilesMap m_files;

    std::string m_treatment;
    std::string m_table;
    TableFile* m_file = nullptr;
    bool m_afterEmptyTable = false;
    bool m_reportedShortLine = false;
};

// What is wrong with the file; empty when it passed.
std::string CheckPeriodOrder(const std::filesystem::path& path) {
    try {
        TextFileReader file(path);
        const std::int64_t count = CountBackwardPeriods(file);
        return count == 0 ? "" : fmt::format("Error(s) in File \"{}\": {} lines;", PathToText(path), count);
    } catch (const FileError&) {
        ShowMessage(kCannotOpenMessage);
        return kUnreadableInputPrefix + PathToText(path);
    }
}

void SeparateFile(const std::filesystem::path& path, SeparateMode mode, PathSpan inputs) {
    TextFileReader file(path);
    std::optional<std::string_view> line = ReadFirstLine(file);
    if (!line) {
        ShowMessage(kNoFirstLineMessage);
        return;
    }
    if (line->find(kFieldSeparator) == std::string_view::npos) {
        ShowMessage(kIllegalFormatMessage);
        return;
    }
    TableSeparator separator(path, FirstField(*line), mode, inputs);
    for (; line; line = file.ReadLine()) {
        separator.Take(*line);
    }
    separator.Finish();
}

}  // namespace

void SeparateTables(PathSpan inputs, SeparateMode mode) {
    for (const std::filesystem::path& path : inputs) {
        if (mode == SeparateMode::Simulation) {
            if (const std::string problem = CheckPeriodOrder(path); !problem.empty()) {
                // The finding is only shown; the file is separated all the same.
                ShowMessage("Problem that must be fixed " + problem);
            }
        }
        try {
            SeparateFile(path, mode, inputs);
        } catch (const OutputError& error) {
            ShowMessageWithPath(kCannotCreatePrefix, error.Path());
            return;
        } catch (const FileError&) {
            ShowMessage(kCannotOpenMessage);
        }
    }
}

}  // namespace murvel
