/*
 * Cuts each input into a grid of parts, reading it twice. The first pass finds the widest line and
 * so the number of parts side by side; the second hands every line to CSplitTablesOutFileArray,
 * which holds one row of open parts and starts a new row below when the current one is full. An
 * error ends only the input it happened in, and the loop goes on with the next.
 */
#include "tools/split_files.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "tools/data_files/data_lines.h"
#include "tools/data_files/tool_messages.h"

namespace murvel {
namespace {

constexpr int kLinesPerPart = 16000;
constexpr int kFieldsPerPart = 250;

std::ptrdiff_t CountPartsAcross(const std::filesystem::path& path) {
    TextFileReader file(path);
    std::ptrdiff_t widest = 0;
    while (const auto line = file.ReadLine()) {
        widest = std::max(widest, std::ranges::count(*line, kFieldSeparator) + 1);
    }
    // Rounds up: 250 fields give (250 + 249) / 250 = 1 part and 251 give 2. A file without lines
    // gives 0, so no part is made for it.
    return (widest + kFieldsPerPart - 1) / kFieldsPerPart;
}

// Takes one part's fields off the line, and drops the TAB after them.
std::string_view TakeChunk(std::string_view& rest) {
    // The cut falls at the 250th TAB. A line of exactly 250 fields has only 249, so it is taken
    // whole below and leaves the rest empty, from which further parts get empty lines.
    int tabs = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == kFieldSeparator && ++tabs == kFieldsPerPart) {
            return std::exchange(rest, rest.substr(i + 1)).substr(0, i);
        }
    }
    return std::exchange(rest, {});
}

// The parts that stand side by side. Every line reaches all of them, so that they stay in step.
class CSplitTablesOutFileArray {
public:
    CSplitTablesOutFileArray(const std::filesystem::path& input, std::ptrdiff_t partsAcross, PathSpan inputs)
        : m_input(input), m_partsAcross(partsAcross), m_inputs(inputs) {}

    void OpenNextPart() {
        // Closing first means that no more than one row of parts is open at a time.
        CloseAll();
        ++m_partDown;
        for (std::ptrdiff_t across = 1; across <= m_partsAcross; ++across) {
            // The pieces are added with +=, which puts no directory separator between them: the
            // third part of the second row of big.xls is big_2_3.xls.
            std::filesystem::path path = m_input.parent_path() / m_input.stem();
            path += fmt::format("_{}_{}", m_partDown, across);
            path += m_input.extension();
            m_parts.emplace_back(path, m_inputs);
        }
    }

    void WriteChunks(std::string_view line) {
        for (OutputFile& part : m_parts) {
            part.Text().WriteLine(TakeChunk(line));
        }
    }

    void CloseAll() {
        for (OutputFile& part : m_parts) {
            part.Close();
        }
        m_parts.clear();
    }

private:
    // Only a reference, so the input path must outlive this object.
    const std::filesystem::path& m_input;
    std::ptrdiff_t m_partsAcross;
    PathSpan m_inputs;
    int m_partDown = 0;
    std::deque<OutputFile> m_parts;
};

void SplitFile(const std::filesystem::path& path, PathSpan inputs) {
    CSplitTablesOutFileArray parts(path, CountPartsAcross(path), inputs);
    TextFileReader file(path);
    parts.OpenNextPart();
    int lines = 0;
    while (const auto line = file.ReadLine()) {
        parts.WriteChunks(*line);
        // Even when no line follows: a file that fills its last row ends with a row of empty parts.
        if (++lines == kLinesPerPart) {
            parts.OpenNextPart();
            lines = 0;
        }
    }
    parts.CloseAll();
}

}  // namespace

void SplitFiles(PathSpan inputs) {
    for (const std::filesystem::path& path : inputs) {
        try {
            SplitFile(path, inputs);
        } catch (const OutputError& error) {
            ShowMessageWithPath("could not create file ", error.Path());
        } catch (const FileError&) {
            ShowMessage(kCannotOpenMessage);
        }
    }
}

}  // namespace murvel
