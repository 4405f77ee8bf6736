#include "tools/sbj_tools.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"
#include "tools/data_files/subjects_file.h"
#include "tools/data_files/table_file.h"
#include "tools/data_files/tool_messages.h"

namespace murvel {
namespace {

namespace fs = std::filesystem;

constexpr char kSbjExtension[] = ".sbj";

// Beside the input. Its last four characters are taken for the extension, whatever they are.
fs::path MakeSbjOutputName(const fs::path& input, std::string_view ending) {
    constexpr int kExtensionLength = 4;
    constexpr int kContinuationMask = 0xC0;
    constexpr int kContinuationByte = 0x80;

    std::u8string name = input.filename().u8string();
    for (int dropped = 0; dropped < kExtensionLength && !name.empty(); name.pop_back()) {
        dropped += (name.back() & kContinuationMask) != kContinuationByte;
    }
    return (input.parent_path() / name).concat(ending);
}

// The session in the data file's second line, then each start of its name that ends before a "_".
std::vector<fs::path> GuessSbjFileNames(const fs::path& dataFile) {
    std::vector<fs::path> names;
    TextFileReader file(dataFile);
    file.ReadLine();
    if (const auto line = file.ReadLine()) {
        names.push_back(SafeNamePart(FirstField(*line)).concat(kSbjExtension));
    }
    const std::u8string name = dataFile.filename().u8string();
    for (auto end = name.find(u8'_'); end != name.npos; end = name.find(u8'_', end + 1)) {
        names.push_back(fs::path(name.substr(0, end)).concat(kSbjExtension));
    }
    return names;
}

std::optional<fs::path> FindSbjFile(const fs::path& dataFile) {
    for (const fs::path& name : GuessSbjFileNames(dataFile)) {
        if (TryOpen<FileReader>(name)) {
            return name;
        }
    }
    ShowMessage("Please choose the sbj file");
    return AskOpenFileName({.proposal = "*.txt", .defaultExtension = "txt"});
}

// Nothing after a message.
std::optional<SubjectAnswers> LoadSubjects(const fs::path& path) {
    try {
        TextFileReader file(path);
        std::optional<SubjectAnswers> subjects = ReadSubjects(file);
        if (!subjects) {
            ShowMessage(kIllegalFormatMessage);
        }
        return subjects;
    } catch (const FileError&) {
        ShowMessage(kCannotOpenMessage);
        return std::nullopt;
    }
}

bool ReadDataHeader(CToolTablesInFile& data) {
    using enum CToolTablesInFile::HeaderResult;
    const auto result = data.ReadHeader(strSubject);
    if (result != Found) {
        ShowMessage(result == NoHeader ? kNoFirstLineMessage : "cannot find variables in data file");
    }
    return result == Found;
}

void WriteWithAnswers(CToolTablesInFile& data, const fs::path& dataFile, const SubjectAnswers& subjects,
                      TextWriter& output) {
    output.WriteLine(data.Header() + subjects.itemHeader);
    while (data.ReadLine()) {
        if (data.IsTooWide()) {
            ShowMessageWithPath("Line with too many columns in file ", dataFile);
            return;
        }
        if (const auto subject = subjects.answers.find(data.Key()); subject != subjects.answers.end()) {
            WritePadded(output, data.Line(), data.MissingFields());
            output.WriteLine(subject->second);
        } else if (AskOkOrCancel(fmt::format("File \"{}\" could not find link on line {}",
                                             PathToText(dataFile), data.LineNumber()))) {
            WritePadded(output, data.Line(), data.MissingFields());
            output.WriteLine();
        }
    }
}

void JoinOneFile(const fs::path& dataFile, std::vector<fs::path>& inputs) {
    TextFileReader file(dataFile);
    const std::optional<fs::path> sbjFile = FindSbjFile(dataFile);
    if (!sbjFile) {
        return;
    }
    inputs.push_back(*sbjFile);
    const std::optional<SubjectAnswers> subjects = LoadSubjects(*sbjFile);
    CToolTablesInFile data(file);
    if (!subjects || !ReadDataHeader(data)) {
        return;
    }
    OutputFile output(MakeSbjOutputName(dataFile, "_sbj.xls"), inputs);
    WriteWithAnswers(data, dataFile, *subjects, output.Text());
    output.Close();
}

// A name that is taken gets "_1" until it is free, so that repeats read name, name_1, name_1_1, and so on up
// to kChainedRepeats times "_1". Then it gets "_" and the next free number from kChainedRepeats + 1 on
// instead, since a chain for every repeat would make the header grow with the square of the repeats. Each
// name is followed by a TAB.
constexpr int kChainedRepeats = 9;

std::string MakeNamesUnique(std::string_view header) {
    struct Repeats {
        std::string lastChained;
        int chained = 0;
        int nextNumber = kChainedRepeats + 1;
    };
    std::string result;
    std::unordered_set<std::string> taken;
    std::unordered_map<std::string_view, Repeats> repeats;
    for (const std::string_view name : Split(header, kFieldSeparator)) {
        // Every name before the last one given for this name is taken, so the search goes on from there.
        auto [entry, isNew] = repeats.try_emplace(name);
        Repeats& repeat = entry->second;
        if (isNew) {
            repeat.lastChained = name;
        }
        while (repeat.chained < kChainedRepeats && taken.contains(repeat.lastChained)) {
            repeat.lastChained += "_1";
            ++repeat.chained;
        }
        std::string unique = repeat.lastChained;
        while (taken.contains(unique)) {
            unique = fmt::format("{}_{}", name, repeat.nextNumber++);
        }
        result += unique;
        result += kFieldSeparator;
        taken.insert(std::move(unique));
    }
    return result;
}

void WriteTransposed(const SubjectAnswers& subjects, std::string_view session, TextWriter& output) {
    output.WriteLine("Session\tSubject" + MakeNamesUnique(subjects.itemHeader));
    for (const std::string& subject : subjects.subjects) {
        output.WriteLine(fmt::format("{}\t{}{}", session, subject, subjects.answers.at(subject)));
    }
}

}  // namespace

void JoinSbjFile(PathSpan dataFiles) {
    std::vector<fs::path> inputs(dataFiles.begin(), dataFiles.end());
    for (const fs::path& dataFile : dataFiles) {
        try {
            JoinOneFile(dataFile, inputs);
        } catch (const OutputError& error) {
            ShowMessageWithPath(kCannotCreatePrefix, error.Path());
        } catch (const FileError&) {
            ShowMessageWithPath("Error: Could not open file: ", dataFile);
        }
    }
}

void TransposeSbjFiles(PathSpan subjectsFiles) {
    for (const fs::path& path : subjectsFiles) {
        const std::optional<SubjectAnswers> subjects = LoadSubjects(path);
        if (!subjects) {
            continue;
        }
        try {
            OutputFile output(MakeSbjOutputName(path, "_trans.xls"), subjectsFiles);
            WriteTransposed(*subjects, PathToText(path.stem()), output.Text());
            output.Close();
        } catch (const OutputError& error) {
            ShowMessageWithPath(kCannotCreatePrefix, error.Path());
        }
    }
}

}  // namespace murvel
