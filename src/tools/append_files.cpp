#include "tools/append_files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"
#include "tools/data_files/output_file.h"
#include "tools/data_files/text_index.h"
#include "tools/data_files/tool_messages.h"

namespace murvel {
namespace {

// The k-th column of a name in one file is the k-th of that name in every other.
struct Column {
    std::string name;
    int occurrence = 0;

    // What tells it from every other column: a field holds no TAB.
    std::string Key() const { return fmt::format("{}\t{}", name, occurrence); }
};

// Every field of a header line, the empty one after a final TAB included.
std::vector<Column> ParseColumns(std::string_view header) {
    std::vector<Column> columns;
    TextIndex names;
    std::vector<int> seen;
    for (const std::string_view name : Split(header, kFieldSeparator)) {
        const auto [number, isNew] = names.Add(name);
        if (isNew) {
            seen.push_back(0);
        }
        columns.push_back({std::string(name), seen[number]++});
    }
    return columns;
}

// The named columns of all files. New ones go just before the next one of their file that is already known,
// or else to the end. They stand in a list that is linked through their numbers, so that a column costs no
// block of its own.
std::vector<Column> UniteColumns(const std::vector<std::vector<Column>>& files) {
    constexpr std::size_t kNone = TextIndex::kMissing;
    struct Chain {
        std::size_t first = kNone;
        std::size_t last = kNone;
    };
    std::vector<Column> columns;
    std::vector<std::size_t> next;
    std::vector<std::size_t> previous;
    TextIndex known;
    Chain all;
    // Puts the chain before the column `place`, or at the end for none.
    const auto insert = [&](const Chain& chain, std::size_t place) {
        const std::size_t before = place == kNone ? all.last : previous[place];
        previous[chain.first] = before;
        (before == kNone ? all.first : next[before]) = chain.first;
        next[chain.last] = place;
        (place == kNone ? all.last : previous[place]) = chain.last;
    };
    for (const std::vector<Column>& file : files) {
        Chain pending;
        for (const Column& column : file) {
            const std::string key = column.Key();
            if (const std::size_t place = known.Find(key); place != kNone) {
                if (pending.first != kNone) {
                    insert(pending, place);
                    pending = {};
                }
            } else if (!column.name.empty()) {
                const std::size_t number = known.Add(key).number;
                columns.push_back(column);
                next.push_back(kNone);
                previous.push_back(pending.last);
                (pending.last == kNone ? pending.first : next[pending.last]) = number;
                pending.last = number;
            }
        }
        if (pending.first != kNone) {
            insert(pending, kNone);
        }
    }
    std::vector<Column> united;
    united.reserve(columns.size());
    for (std::size_t number = all.first; number != kNone; number = next[number]) {
        united.push_back(std::move(columns[number]));
    }
    return united;
}

// For each output column the number of the file's field that fills it, or one that no line has.
std::vector<std::size_t> FindSources(const std::vector<Column>& output, const std::vector<Column>& input) {
    // The columns of one file differ from each other, so each one's number is its field's.
    TextIndex fields;
    for (const Column& column : input) {
        fields.Add(column.Key());
    }
    std::vector<std::size_t> sources;
    for (const Column& column : output) {
        const std::size_t field = fields.Find(column.Key());
        sources.push_back(field == TextIndex::kMissing ? std::string_view::npos : field);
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
