// The data-file tools and the batch simulation's configuration, each on the shapes of input that once cost
// more than their bytes: many values in every row, repeated names, many small blocks and tables, long keys.
// Where two files are read, the input holds both, the first up to a form feed.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "bench/scaling/scaling.h"
#include "foundation/io/text_stream.h"
#include "foundation/scope_guard.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app.h"
#include "tools/append_files.h"
#include "tools/expand_timefile.h"
#include "tools/fix_files.h"
#include "tools/join_files.h"
#include "tools/sbj_tools.h"
#include "tools/separate_tables.h"
#include "tools/simulation/configuration.h"
#include "tools/split_files.h"

namespace murvel::bench {
namespace {

namespace fs = std::filesystem;

// InFolder cuts at the first form feed, so it may stand only between the two files. The generators
// below fill their files with letters, digits, tabs, line ends and a little punctuation.
constexpr char kSecondFile = '\f';

// Repeats the text made for each number until the input has that size.
template <typename Make>
std::string Repeat(std::string_view first, std::size_t bytes, const Make& make) {
    std::string text(first);
    text.reserve(bytes);
    // The size is tested before a piece is added, so the result may pass the limit by part of one
    // piece, and a first text that is long enough already comes back as it is. The made text must
    // not be empty, or the loop would never end.
    for (int i = 0; text.size() < bytes; ++i) {
        text += make(i);
    }
    return text;
}

// Runs the tool in an empty working directory on the input's files, named first and second.
template <typename Tool>
void InFolder(const std::string& input, const Tool& tool) {
    test::TestApp app;
    const test::TempFolder folder;
    const fs::path former = fs::current_path();
    // The working directory belongs to the whole process. The relative names used below, in the
    // tools' options and in the configuration's text, all lead into this folder.
    fs::current_path(folder.Path());
    // Declared after the folder, so it runs before the folder's destructor, also when the tool
    // throws: the process has left the directory by then.
    const ScopeGuard back([&] { fs::current_path(former); });
    const std::string_view text = input;
    const std::size_t split = text.find(kSecondFile);
    const auto write = [](const fs::path& path, std::string_view contents) {
        TextFileWriter file(path);
        file.Write(contents);
        file.Close();
    };
    write("first.xls", text.substr(0, split));
    // Without a form feed the first file is the whole input and the second is empty. The test is
    // needed because npos + 1 wraps to 0, which would copy the whole input here too.
    write("second.xls", split == text.npos ? "" : text.substr(split + 1));
    // What the simulation's configuration names for no initial tables.
    write("none", "");
    tool(fs::path("first.xls"), fs::path("second.xls"), app);
}

// The time file of one subject in period 1 and the tables file of that period.
std::string TimeFileRows(std::size_t rows, int periods) {
    std::string text =
        "TreatmentNumber\tSubject\tClientName\tPeriod\tYear\tMonth\tDay\tHour\tMin\tSec\tEvent\n";
    for (std::size_t row = 0; row < rows; ++row) {
        // Integer division spreads the rows evenly over periods counted from 1: 10 rows and 1
        // period give period 1 throughout, and as many rows as periods give row 0 period 1, row 1
        // period 2 and so on. With no rows the division is never reached.
        text += fmt::format("1\t2\tpc\t{}\t2014\t03\t07\t10\t00\t01.000\tState\n",
                            1 + row * static_cast<std::size_t>(periods) / rows);
    }
    return text;
}

// A globals table with one row and a subjects table with one row, for subject 2 as in the time
// file. Names and values must hold equally many fields, each ended by a tab, for the columns to
// match.
std::string PeriodBlock(int period, std::string_view names, std::string_view values) {
    return fmt::format(
        "S\t1\tglobals\tPeriod\t{}\nS\t1\tglobals\t{}\t{}\nS\t1\tsubjects\tPeriod\tSubject\tW\n"
        "S\t1\tsubjects\t{}\t2\tw\n",
        names, period, values, period);
}

std::string ManyVariablesInFewRows(std::size_t bytes) {
    std::string names;
    std::string values;
    // The size covers the names and values alone. Variable 12 adds "v12" and "2". The tables grow
    // in width while the time file keeps 10 rows, so writing all variables into all rows still
    // follows the bytes.
    for (int variable = 0; names.size() + values.size() < bytes; ++variable) {
        names += fmt::format("v{}\t", variable);
        values += fmt::format("{}\t", variable % 10);
    }
    return TimeFileRows(10, 1) + kSecondFile + PeriodBlock(1, names, values);
}

std::string ManySmallPeriods(std::size_t bytes) {
    // A period takes one time row and one block, together 127 bytes for a period number of one
    // digit and 136 for four, so 200 leaves room. An input of 256 KiB has 1,310 periods.
    const int periods = static_cast<int>(bytes / 200);
    std::string data;
    for (int period = 1; period <= periods; ++period) {
        data += PeriodBlock(period, "G\t", "g\t");
    }
    return TimeFileRows(static_cast<std::size_t>(periods), periods) + kSecondFile + data;
}

// Both files are read here, so the input must hold a time file, a form feed and a tables file, as
// the two generators above return them.
void Expand(const std::string& input) {
    InFolder(input, [](const fs::path& timeFile, const fs::path& dataFile, test::TestApp&) {
        ExpandTimefile(
            {.timeFile = timeFile,
             .dataFile = dataFile,
             .rows = {.treatment = "1", .subject = "2", .startTreatment = "1", .startTrigger = "1"},
             .triggerStep = ""});
    });
}

// The same six bytes over and over, about 43,700 lines in 256 KiB. If a line cost more for each
// earlier use of the name, four times the bytes would take about sixteen times as long.
std::string RepeatedItems(std::size_t bytes) {
    return Repeat("Subject\t1\t2\n", bytes, [](int) { return "q\tx\ty\n"; });
}

std::string ManySubjects(std::size_t bytes) {
    // The two lines are filled by size and not by count: in 256 KiB about 33,700 subject numbers,
    // which start over after 999, stand above about 65,500 answers.
    std::string subjects = Repeat("Subject", bytes / 2, [](int i) { return fmt::format("\t{}", i % 1000); });
    std::string answers = Repeat("q", bytes / 2, [](int) { return "\ta"; });
    return subjects + '\n' + answers + '\n';
}

void Transpose(const std::string& input) {
    InFolder(input, [](const fs::path& subjects, const fs::path&, test::TestApp&) {
        TransposeSbjFiles(std::vector{subjects});
    });
}

// The data file names its subjects file by its session, which the first file is.
void JoinSbj(const std::string& input) {
    InFolder(input, [](const fs::path& subjects, const fs::path&, test::TestApp&) {
        TextFileWriter data("data_1.xls");
        // The data file stays at 4,096 bytes, a header and 510 rows, whatever the input's size, so
        // what grows between two sizes is the subjects file alone.
        data.Write(
            Repeat("Session\tSubject\n", 4096, [](int i) { return fmt::format("first\t{}\n", i % 2); }));
        data.Close();
        // From here on the captured path names no file. The join finds the new name through the
        // value "first" in the Session column.
        fs::rename(subjects, "first.sbj");
        JoinSbjFile(std::vector{fs::path("data_1.xls")});
    });
}

// Half the bytes are one header line and the rest are lines cut off after their key. In 256 KiB
// that is about 20,000 columns and 23,000 lines, so filling every line up to the header's width
// would make over 400 million cells. The data file's three rows each find one key.
std::string WideKeysCut(std::size_t bytes) {
    std::string header = "K";
    for (int column = 0; header.size() < bytes / 2; ++column) {
        header += fmt::format("\tc{}", column);
    }
    const std::string keys = Repeat(header + '\n', bytes, [](int i) { return fmt::format("{}\n", i); });
    // The form feed has to be a string here: adding a char to a literal would move the literal's
    // pointer instead of joining text.
    return "S\n1\n2\n3\n" + std::string(1, kSecondFile) + keys;
}

// About 260 rows in 256 KiB share one key of 1,000 bytes, and the data file's single row has that
// key too. Comparing every pair of rows would read the whole key each time. The values differ, so
// no two rows are the same.
std::string LongRepeatedKeys(std::size_t bytes) {
    const std::string key(1000, 'k');
    const std::string keys = Repeat("K\tV\n", bytes, [&](int i) { return fmt::format("{}\t{}\n", key, i); });
    return "S\n" + key + '\n' + kSecondFile + keys;
}

void Join(const std::string& input) {
    InFolder(input, [](const fs::path& data, const fs::path& keys, test::TestApp&) {
        // The link and key variables are the headers that the two generators above write: S in the
        // data file, K in the key file.
        JoinFiles(
            {.dataFile = data, .linkVariables = "S", .keyFile = keys, .keyVariables = "K", .output = "out"});
    });
}

std::string RepeatedNamesInFullLines(std::size_t bytes) {
    std::string header;
    std::string line;
    // Name and value both take two bytes a column, so header and line have the same width. A
    // quarter of the bytes for each leaves one header and three full lines at either size: the
    // width grows, not the number of lines.
    for (int column = 0; header.size() < bytes / 4; ++column) {
        header += "n\t";
        line += fmt::format("{}\t", column % 10);
    }
    return Repeat(header + '\n', bytes, [&](int) { return line + '\n'; });
}

void Append(const std::string& input) {
    InFolder(input, [](const fs::path& first, const fs::path&, test::TestApp&) {
        AppendFiles({{first}, "out"});
    });
}

std::string ManySmallTables(std::size_t bytes) {
    // A header line and one row for a table whose name never comes again, about 8,500 tables in
    // 256 KiB. Any fixed cost per table, such as a buffer, is multiplied by that.
    return Repeat("", bytes, [](int i) { return fmt::format("S\t1\tt{0}\tPeriod\t\nS\t1\tt{0}\t1\t\n", i); });
}

std::string ManyTreatments(std::size_t bytes) {
    // The treatment changes after every two lines and comes back after 500 blocks, nearly 20 times
    // in 256 KiB, so the lines of one treatment are never together.
    return Repeat("", bytes,
                  [](int i) { return fmt::format("S\t{0}\tt\tPeriod\t\nS\t{0}\tt\t1\t\n", i % 500); });
}

void Separate(const std::string& input) {
    InFolder(input, [](const fs::path& first, const fs::path&, test::TestApp&) {
        SeparateTables(std::vector{first}, SeparateMode::Session);
    });
}

// Shares the input of many small tables with the session mode, so the two cases can be compared
// directly.
void SeparateSimulation(const std::string& input) {
    InFolder(input, [](const fs::path& first, const fs::path&, test::TestApp&) {
        SeparateTables(std::vector{first}, SeparateMode::Simulation);
    });
}

std::string WideFullLines(std::size_t bytes) {
    std::string line;
    // A line is an eighth of the input, which makes eight lines of growing width at either size.
    for (int field = 0; line.size() < bytes / 8; ++field) {
        line += "x\t";
    }
    return Repeat("", bytes, [&](int) { return line + '\n'; });
}

void Split(const std::string& input) {
    InFolder(input,
             [](const fs::path& first, const fs::path&, test::TestApp&) { SplitFiles(std::vector{first}); });
}

std::string ManySessionsAndTreatments(std::size_t bytes) {
    // 7 and 11 have no common factor, so a pair of session and treatment returns only after 77
    // lines, and neighbouring lines differ in both.
    return Repeat("S\t1\tt\tPeriod\t\n", bytes,
                  [](int i) { return fmt::format("S{}\t{}\tt\t1\t\n", i % 7, i % 11); });
}

void Fix(const std::string& input) {
    InFolder(input,
             [](const fs::path& first, const fs::path&, test::TestApp&) { FixFiles(std::vector{first}); });
}

std::string Configuration(std::string_view body) {
    // Both counts are huge but fit a 32-bit int, whose largest value is 2,147,483,647. Memory or
    // time spent in proportion to them would show at once. The names lead to files that InFolder
    // writes: "none" is empty, and the period program is the input's second part.
    return fmt::format("Name n\nNumRuns 2000000000\nNumPeriods 2000000000\nOutFile out.xls\n"
                       "InitialTables none\nPreSimulationProgram none\nPreRunProgram none\n"
                       "PeriodProgram second.xls\nPostRunProgram none\n{}",
                       body);
}

std::string ManyTableLines(std::size_t bytes) {
    // There is no form feed, so the period program is an empty file and the table lines carry all
    // the growth.
    return Repeat(Configuration(""), bytes, [](int i) { return fmt::format("Table t{} period\n", i); });
}

std::string LongPeriodProgram(std::size_t bytes) {
    // The program alone has the full size, with the short configuration on top. It assigns to the
    // same 50 variables again and again, so statements grow in number but names do not.
    return Configuration("Table t period\n") + kSecondFile +
           Repeat("", bytes, [](int i) { return fmt::format("x{} = {} + random();\n", i % 50, i); });
}

void ReadSimulation(const std::string& input) {
    InFolder(input, [](const fs::path& first, const fs::path&, test::TestApp& app) {
        // The configuration is read and never run. A refusal becomes an exception, which the
        // measuring loop catches and prints beside the figures, so that a quick refusal is not
        // taken for a quick read.
        if (!ReadConfiguration(first, {app.world.loop, app.app.Random()})) {
            throw std::runtime_error(app.TakeMessages().at(0));
        }
    });
}

// Initialising this constant adds the cases before main starts; its value is not used. The list
// that they join is a static inside a function, so it exists whichever file is initialised first.
// A row pairs a generator with a reader that understands its shape, and arguments select rows by
// parts of their names.
const bool registered = AddScalingCases({
    {"Expand Timefile, many variables in a few rows", ManyVariablesInFewRows, Expand},
    {"Expand Timefile, many small periods", ManySmallPeriods, Expand},
    {"Transpose *.sbj File, one item name repeated", RepeatedItems, Transpose},
    {"Transpose *.sbj File, many subjects of one item", ManySubjects, Transpose},
    {"Join *.sbj file, many subjects", ManySubjects, JoinSbj},
    {"Join *.sbj file, one item name repeated", RepeatedItems, JoinSbj},
    {"Join Files, wide key file with cut lines", WideKeysCut, Join},
    {"Join Files, long repeated keys", LongRepeatedKeys, Join},
    {"Append Files, repeated names in full lines", RepeatedNamesInFullLines, Append},
    {"Separate Tables, many small tables", ManySmallTables, Separate},
    {"Separate Tables, many treatments in turn", ManyTreatments, Separate},
    {"Separate Simulation Tables, many small tables", ManySmallTables, SeparateSimulation},
    {"Split Files, wide full lines", WideFullLines, Split},
    {"Fix File, many sessions and treatments in turn", ManySessionsAndTreatments, Fix},
    {"Simulation configuration, many tables and large counts", ManyTableLines, ReadSimulation},
    {"Simulation configuration, long period program", LongPeriodProgram, ReadSimulation},
});

}  // namespace
}  // namespace murvel::bench
