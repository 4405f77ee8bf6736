#include "tools/append_files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"
#include "tools/data_files/output_file.h"
#include "tools/data_files/tool_messages.h"

namespace murvel {
namespace {

// The k-th column of a name in one file is the k-th of that name in every other.
struct Column {
    std::string name;
    int occurrence = 0;

    auto operator<=>(const Column&) const = default;
};

// Every field of a header line, the empty one after a final TAB included.
std::vector<Column> ParseColumns(std::string_view header) {
    std::vector<Column> columns;
    std::map<std::string_view, int> seen;
    for (const std::string_view name : Split(header, kFieldSeparator)) {
        columns.push_back({std::string(name), seen[name]++});
    }
    return columns;
}

// The named columns of all files. New ones go just before the next one of their file that is already known,
// or else to the end.
std::vector<Column> UniteColumns(const std::vector<std::vector<Column>>& files) {
    std::list<Column> all;
    std::map<Column, std::list<Column>::iterator> known;
    for (const std::vector<Column>& columns : files) {
        std::list<Column> pending;
        for (const Column& column : columns) {
            if (const auto place = known.find(column); place != known.end()) {
                all.splice(place->second, pending);
            } else if (!column.name.empty()) {
                known[column] = pending.insert(pending.end(), column);
            }
        }
        all.splice(all.end(), pending);
    }
    return {all.begin(), all.end()};
}

// For each output column the number of the file's field that fills it, or one that no line has.
std::vector<std::size_t> FindSources(const std::vector<Column>& output, const std::vector<Column>& input) {
    std::map<Column, std::size_t> fieldOf;
    for (std::size_t field = 0; field < input.size(); ++field) {
        fieldOf[input[field]] = field;
    }
    std::vector<std::size_t> sources;
    for (const Column& column : output) {
        const auto found = fieldOf.find(column);
        sources.push_back(found == fieldOf.end() ? std::string_view::npos : found->second);
    }
    return sources;
}

bool HasValueBeyond(const std::vector<std::string_view>& fields, std::size_t columnCount) {
    return fields.size() > columnCount &&
           std::any_of(fields.begin() + static_cast<std::ptrdiff_t>(columnCount), fields.end(),
                       [](std::string_view field) { return !field.empty(); });
}

void AppendLines(const std::filesystem::path& path, const std::vector<Column>& columns,
                 const std::vector<Column>& outputColumns, TextWriter& output) {
    const std::vector<std::size_t> sources = FindSources(outputColumns, columns);
    TextFileReader file(path);
    ReadFirstLine(file);

    std::vector<std::string_view> fields;
    std::string row;
    for (std::int64_t lineNumber = 2; const auto line = file.ReadLine(); ++lineNumber) {
        SplitFields(*line, fields);
        if (HasValueBeyond(fields, columns.size())) {
            ShowMessage(fmt::format("Line too long. GFile \"{}\", line {}.", PathToText(path.filename()),
                                    lineNumber));
            return;
        }
        row.clear();
        for (const std::size_t source : sources) {
            if (source < fields.size()) {
                row += fields[source];
            }
            row += kFieldSeparator;
        }
        output.WriteLine(row);
    }
}

// The inputs are opened one at a time, so that there can be any number of them.
void Merge(const AppendRequest& request) {
    std::vector<std::vector<Column>> headers;
    for (const std::filesystem::path& path : request.inputs) {
        TextFileReader file(path);
        const std::optional<std::string_view> header = ReadFirstLine(file);
        headers.push_back(header ? ParseColumns(*header) : std::vector<Column>());
    }

    OutputFile output(request.output, request.inputs);
    if (std::ranges::any_of(headers, &std::vector<Column>::empty)) {
        ShowMessage(kNoHeaderMessage);
        return;
    }
    const std::vector<Column> outputColumns = UniteColumns(headers);
    for (const Column& column : outputColumns) {
        output.Text().Write(column.name + kFieldSeparator);
    }
    output.Text().WriteLine();
    for (std::size_t i = 0; i < headers.size(); ++i) {
        AppendLines(request.inputs[i], headers[i], outputColumns, output.Text());
    }
    output.Close();
}

}  // namespace

bool CheckAppendRequest(const AppendRequest& request) {
    if (request.inputs.empty()) {
        ShowMessage("Please add some input files");
        return false;
    }
    if (request.output.empty()) {
        ShowMessage("Please select an output file");
        return false;
    }
    return true;
}

void AppendFiles(const AppendRequest& request) {
    try {
        Merge(request);
    } catch (const OutputError&) {
        ShowMessage("Error: Could not create output file.");
    } catch (const FileError&) {
        ShowMessage(kCannotOpenMessage);
    }
}

}  // namespace murvel
