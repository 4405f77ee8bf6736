/*
 * Works through the inputs one at a time and gathers a report on the way. FixFile opens an input
 * and its copy, CopyWithJoinedKey moves the lines across and watches whether their keys differ,
 * and a difference or a file error comes back as one report line. FixFiles collects these lines,
 * so a file that fails does not keep the later ones from being copied.
 */
#include "tools/fix_files.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/data_files/data_lines.h"
#include "tools/data_files/tool_messages.h"

namespace murvel {
namespace {

// Only an extension of three characters counts as one.
std::filesystem::path MakeFixedFileName(const std::filesystem::path& path) {
    constexpr std::size_t kExtensionLength = 4;
    std::u8string name = path.filename().u8string();
    if (name.size() >= kExtensionLength && name[name.size() - kExtensionLength] == u8'.') {
        name.insert(name.end() - kExtensionLength, u8'_');
    } else {
        // "notes.html" has no dot four places before its end, so it becomes "notes.html-".
        name += u8'-';
    }
    return path.parent_path() / name;
}

// True when all lines have the same key.
bool CopyWithJoinedKey(LineReader& input, TextWriter& output) {
    bool oneKey = true;
    std::string firstKey;
    std::string joined;
    while (const auto line = input.ReadLine()) {
        joined = *line;
        // Replacing the first tab makes the first field reach to the second one: "S1", "2", "x"
        // become "S1-2", "x" with the key "S1-2". A line without a tab is copied as it is and has
        // no say in the result.
        if (const std::size_t tab = joined.find(kFieldSeparator); tab != std::string::npos) {
            joined[tab] = '-';
            // A joined key holds at least the "-", so an empty firstKey means that no key has been
            // seen yet.
            if (firstKey.empty()) {
                firstKey = FirstField(joined);
            }
            oneKey = oneKey && FirstField(joined) == firstKey;
        }
        output.WriteLine(joined);
    }
    return oneKey;
}

// The file's line in the report; nothing when it is fine.
std::optional<std::string> FixFile(const std::filesystem::path& path, PathSpan inputs) {
    try {
        TextFileReader input(path);
        OutputFile output(MakeFixedFileName(path), inputs);
        const bool oneKey = CopyWithJoinedKey(input, output.Text());
        output.Close();
        return oneKey ? std::nullopt : std::optional(PathToText(path));
    } catch (const OutputError&) {
        return "could not open ouput file " + PathToText(path);
    } catch (const FileError&) {
        return kUnreadableInputPrefix + PathToText(path);
    }
}

void OfferToSave(std::string_view report, PathSpan inputs) {
    const auto path = AskSaveFileName({.proposal = "errors.txt", .defaultExtension = "txt"});
    if (!path) {
        return;
    }
    try {
        OutputFile output(*path, inputs);
        output.Text().Write(report);
        output.Close();
    } catch (const OutputError& error) {
        ShowMessageWithPath(kCannotCreatePrefix, error.Path());
    }
}

}  // namespace

void FixFiles(PathSpan inputs) {
    std::string report;
    for (const std::filesystem::path& path : inputs) {
        if (const std::optional<std::string> entry = FixFile(path, inputs)) {
            report += *entry + '\n';
        }
    }
    // Failed files have entries as well, so an empty report also means that no copy failed.
    if (report.empty()) {
        ShowMessage("All files OK");
        return;
    }
    ShowMessage("There were files with lines to delete: " + report);
    OfferToSave(report, inputs);
}

}  // namespace murvel
