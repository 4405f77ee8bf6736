#include "tools/sbj_tools.h"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"
#include "tools/data_files/subjects_file.h"
#include "tools/data_files/table_file.h"
#include "tools/data_files/text_index.h"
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
        if (const std::string* answers = subjects.Find(data.Key())) {
            WritePadded(output, data.Line(), data.MissingFields());
            output.WriteLine(*answers);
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
    // For each name as given: the "_1"s of the last name given for it and the next number to try.
    struct Repeats {
        int chained = 0;
        int nextNumber = kChainedRepeats + 1;
    };
    std::string result;
    TextIndex taken;
    TextIndex given;
    std::vector<Repeats> repeats;
    std::string unique;
    for (const std::string_view name : Split(header, kFieldSeparator)) {
        // Every name before the last one given for this name is taken, so the search goes on from there.
        const auto [number, isNew] = given.Add(name);
        if (isNew) {
            repeats.emplace_back();
        }
        Repeats& repeat = repeats[number];
        unique = name;
        for (int link = 0; link < repeat.chained; ++link) {
            unique += "_1";
        }
        while (repeat.chained < kChainedRepeats && taken.Contains(unique)) {
            unique += "_1";
            ++repeat.chained;
        }
        while (taken.Contains(unique)) {
            unique = name;
            fmt::format_to(std::back_inserter(unique), "_{}", repeat.nextNumber++);
        }
        result += unique;
        result += kFieldSeparator;
        taken.Add(unique);
    }
    return result;
}

void WriteTransposed(const SubjectAnswers& subjects, std::string_view session, TextWriter& output) {
    output.WriteLine("Session\tSubject" + MakeNamesUnique(subjects.itemHeader));
    // Each subject with its own answers, even where another has the same identifier.
    for (std::size_t position = 0; position < subjects.subjects.size(); ++position) {
        output.Write(session);
        output.Write("\t");
        output.Write(subjects.subjects[position]);
        output.WriteLine(subjects.answers[position]);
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
