#include "tools/join_files.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "tools/data_files/data_lines.h"
#include "tools/data_files/output_file.h"
#include "tools/data_files/table_file.h"
#include "tools/data_files/text_index.h"
#include "tools/data_files/tool_messages.h"

namespace murvel {
namespace {

// The data file or the key file. Its faults are reported under that role.
class JoinInput {
public:
    JoinInput(std::string_view role, const std::filesystem::path& path) : m_role(role), m_path(path) {}

    bool Open(std::string_view variables) {
        using enum CToolTablesInFile::HeaderResult;
        try {
            const auto result = m_table.emplace(m_file.emplace(m_path)).ReadHeader(variables);
            if (result == NoHeader) {
                ShowMessage(kNoHeaderMessage);
            }
            if (result != Found) {
                ShowMessage(fmt::format("cannot find variables in {}", m_role));
            }
            return result == Found;
        } catch (const FileError&) {
            ReportUnreadable();
            return false;
        }
    }

    // NOLINTBEGIN(bugprone-unchecked-optional-access): the table is read only after Open has made it

    const CToolTablesInFile& Table() const { return *m_table; }

    // Calls `take` for every line that fits the header, until it returns false or the user cancels at a line
    // that does not fit. True when the whole file was read.
    template <typename Take>
    bool ForEachLine(Take take) {
        try {
            bool goOn = true;
            while (goOn && m_table->ReadLine()) {
                goOn = m_table->IsTooWide() ? AskOkOrCancel(ErrorOnLine()) : take();
            }
            return goOn;
        } catch (const OutputError&) {
            throw;
        } catch (const FileError&) {
            ReportUnreadable();
            return false;
        }
    }

    std::string ErrorOnLine() const {
        return fmt::format("Error in {} on line {}", m_role, m_table->LineNumber());
    }

    // NOLINTEND(bugprone-unchecked-optional-access)

private:
    void ReportUnreadable() const {
        ShowMessageWithPath("Error: Could not open file ", m_path);
        ShowMessage(fmt::format("cannot open {}", m_role));
    }

    std::string_view m_role;
    const std::filesystem::path& m_path;
    std::optional<TextFileReader> m_file;
    std::optional<CToolTablesInFile> m_table;
};

class FileJoiner {
public:
    explicit FileJoiner(const JoinRequest& request)
        : m_request(request), m_data("data file", request.dataFile), m_keys("key file", request.keyFile) {}

    bool OpenInputs() { return m_data.Open(m_request.linkVariables) && m_keys.Open(m_request.keyVariables); }

    // False when it ended early.
    bool Write(TextWriter& output) {
        WriteJoined(output, m_data.Table().Header(), m_keys.Table().Header());
        return m_keys.ForEachLine([&] { return StoreKeyLine(); }) &&
               m_data.ForEachLine([&] { return JoinDataLine(output); });
    }

    std::int64_t LinesWithoutKey() const { return m_linesWithoutKey; }

private:
    // A line as read, in m_keptTexts, and the empty fields that it lacks.
    struct KeptLine {
        std::size_t begin = 0;
        std::size_t length = 0;
        std::size_t missingFields = 0;
    };

    static void WriteJoined(TextWriter& output, std::string_view left, std::string_view right) {
        output.Write(left);
        output.Write("\t");
        output.WriteLine(right);
    }

    void WriteJoined(TextWriter& output, std::string_view right, std::size_t rightMissingFields) const {
        WritePadded(output, m_data.Table().Line(), m_data.Table().MissingFields());
        output.Write("\t");
        WritePadded(output, right, rightMissingFields);
        output.WriteLine();
    }

    // Only the first value loses its zeros, and it does so before the blanks go.
    std::string NormalizedKey(const JoinInput& input) const {
        std::string key = input.Table().Key();
        if (m_request.ignoreLeadingZeros) {
            key.erase(0, key.find_first_not_of('0'));
        }
        if (m_request.ignoreWhiteSpace) {
            std::erase(key, ' ');
        }
        return key;
    }

    // A later line of the same key replaces an earlier one. Its text stays behind, so what is kept is at most
    // the key file.
    bool StoreKeyLine() {
        const KeptLine line{m_keptTexts.size(), m_keys.Table().Line().size(), m_keys.Table().MissingFields()};
        m_keptTexts += m_keys.Table().Line();
        const auto [number, isNew] = m_keyIndex.Add(NormalizedKey(m_keys));
        if (isNew) {
            m_keyLines.push_back(line);
        } else {
            m_keyLines[number] = line;
        }
        return true;
    }

    bool JoinDataLine(TextWriter& output) {
        if (const std::size_t number = m_keyIndex.Find(NormalizedKey(m_data));
            number != TextIndex::kMissing) {
            const KeptLine& line = m_keyLines[number];
            WriteJoined(output, std::string_view(m_keptTexts).substr(line.begin, line.length),
                        line.missingFields);
            return true;
        }
        if (!m_request.storeLinesWithoutKey) {
            return AskOkOrCancel(m_data.ErrorOnLine() + ": key not found");
        }
        WriteJoined(output, "", m_keys.Table().GetColumnCount());
        ++m_linesWithoutKey;
        return true;
    }

    const JoinRequest& m_request;
    JoinInput m_data;
    JoinInput m_keys;
    // The last line of each key, by the key's number in the index.
    TextIndex m_keyIndex;
    std::vector<KeptLine> m_keyLines;
    std::string m_keptTexts;
    std::int64_t m_linesWithoutKey = 0;
};

}  // namespace

bool CheckJoinRequest(const JoinRequest& request) {
    return FileJoiner(request).OpenInputs();
}

void JoinFiles(const JoinRequest& request) {
    FileJoiner joiner(request);
    if (!joiner.OpenInputs()) {
        return;
    }
    try {
        OutputFile output(request.output, std::array{request.dataFile, request.keyFile});
        const bool complete = joiner.Write(output.Text());
        output.Close();
        if (complete && joiner.LinesWithoutKey() > 0) {
            ShowMessage(
                fmt::format("Error in data file on {} line(s): key not found", joiner.LinesWithoutKey()));
        }
    } catch (const OutputError& error) {
        ShowMessageWithPath(kCannotCreatePrefix, error.Path());
    }
}

}  // namespace murvel
