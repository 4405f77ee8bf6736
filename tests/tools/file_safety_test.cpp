// What every tool owes its files: it spares inputs and the files of a running session, owns up to failed
// writes, and survives any input.
#include <functional>
#include <random>

#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "tests/tools/support/tool_test.h"
#include "tools/append_files.h"
#include "tools/batch_simulation.h"
#include "tools/expand_timefile.h"
#include "tools/fix_files.h"
#include "tools/join_files.h"
#include "tools/sbj_tools.h"
#include "tools/separate_tables.h"
#include "tools/split_files.h"

namespace murvel::test {
namespace {

namespace fs = std::filesystem;

// Session S with one treatment, one period and subject 1. The entries for Separate, Split and Fix
// read it as in.xls, and Expand reads it as tables.xls, so the output names in kTools depend on
// these values.
constexpr char kTables[] =
    "S|1|globals|Period|G|\nS|1|globals|1|7|\nS|1|subjects|Period|Subject|\nS|1|subjects|1|1|\n";
constexpr char kTable[] = "ID|Subject|\nS|1|\n";
constexpr char kSubjects[] = "path\nSubject|1|2\nq|a|b\n";
// Two pulses 2 s apart, equal to the step that the Expand entry passes.
constexpr char kTimes[] = "Header|\n1|1|pc|1|2014|03|07|10|00|00.000|triggercount|1\n1|1|pc|1|2014|03|07|10|"
                          "00|02.000|triggercount|2\n";
// The names in here refer to files that the fixture's constructor writes: tables.xls and the empty
// file "nothing".
constexpr char kConfiguration[] =
    "Name n\nNumRuns 1\nNumPeriods 2\nInitialTables tables.xls\nTable subjects period\nOutFile out\n"
    "PreSimulationProgram nothing\nPreRunProgram nothing\nPeriodProgram nothing\nPostRunProgram nothing\n";

// Each tool reads "in.xls".
struct Tool {
    // Also serves as the name of the test instance, so it has to be unique and consist of letters
    // and digits.
    const char* name;
    const char* input;
    std::function<void()> run;
    // The file that the tests occupy beforehand. It has to be exactly the name that the tool
    // derives from the input, or the tool would write elsewhere and not refuse.
    const char* output;
    const char* refusal;
};

const Paths kInputs = {"in.xls"};

// A new tool needs one entry here to go through every test below. Separate also writes a globals
// file, but only the subjects file is blocked, so one message is expected.
const Tool kTools[] = {
    {"Separate", kTables, [] { SeparateTables(kInputs, SeparateMode::Session); }, "S_1_subjects.xls",
     "Could not create file S_1_subjects.xls"},
    {"SeparateSimulation", kTables, [] { SeparateTables(kInputs, SeparateMode::Simulation); },
     "S_globals.xls", "Could not create file S_globals.xls"},
    {"Append", kTable,
     [] {
         AppendFiles({{"in.xls", "in.xls"}, "out"});
     },
     "out", "Error: Could not create output file."},
    {"Join", kTable,
     [] {
         JoinFiles({"in.xls", "Subject", "in.xls", "Subject", "out"});
     },
     "out", "Could not create file out"},
    {"JoinSbj", kTable, [] { JoinSbjFile(kInputs); }, "in_sbj.xls", "Could not create file in_sbj.xls"},
    {"Transpose", kSubjects, [] { TransposeSbjFiles(kInputs); }, "in_trans.xls",
     "Could not create file in_trans.xls"},
    {"Split", kTables, [] { SplitFiles(kInputs); }, "in_1_1.xls", "could not create file in_1_1.xls"},
    {"Fix", kTables, [] { FixFiles(kInputs); }, "in_.xls",
     "There were files with lines to delete: could not open ouput file in.xls\n"},
    {"Expand", kTimes,
     [] {
         ExpandTimefile({"in.xls", "tables.xls", {"1", "1", "1", "1"}, "2"});
     },
     "S_1_1_xtime.xls", "Error: Could not create expanded timefile."},
    {"Simulation", kConfiguration,
     [] { DoSimulation("in.xls", GetTheApp().World().clock, GetTheApp().Random()); }, "out",
     "Could not open file out"},
};

class FileSafetyTest : public ToolTest, public testing::WithParamInterface<Tool> {
protected:
    // Every tool finds the same four files, whether it reads them or not. S.sbj bears the session
    // name from the row in kTable, by which JoinSbj finds it.
    FileSafetyTest() {
        Input("in.xls", tool.input);
        Input("tables.xls", kTables);
        Input("S.sbj", kSubjects);
        Input("nothing", "");
    }

    // The comparison takes the whole list, so a second message fails the test as well as a missing
    // one.
    void ExpectRefusal() {
        tool.run();
        EXPECT_EQ(TakeMessages(), Texts{tool.refusal});
    }

    const Tool& tool = GetParam();
};

INSTANTIATE_TEST_SUITE_P(, FileSafetyTest, testing::ValuesIn(kTools),
                         [](const auto& info) { return info.param.name; });

// A hard link is the same file under a second name, so comparing paths does not reveal it. A tool
// that opened its output for writing at once would empty its own input.
TEST_P(FileSafetyTest, RefusesToReplaceItsInputUnderAnotherName) {
    fs::create_hard_link("in.xls", tool.output);
    ExpectRefusal();
}

TEST_P(FileSafetyTest, RefusesToReplaceAFileThatASessionIsWriting) {
    // The writer has to be a named object: it keeps the file open until the tool has run.
    const FileWriter session(Input(tool.output, "answers"), WriteMode::Append);
    ExpectRefusal();
}

// On Linux /dev/full opens normally but fails each write for lack of space. A tool that checks
// only the opening would therefore report success.
TEST_P(FileSafetyTest, ReportsAFullDisk) {
    fs::create_symlink("/dev/full", tool.output);
    ExpectRefusal();
}

TEST_P(FileSafetyTest, SurvivesCutRaggedAndBinaryInput) {
    constexpr int kRounds = 200;
    const std::string good = tool.input;
    // The fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(1);
    const auto run = [&](const std::string& text) {
        Input("in.xls", text);
        EXPECT_NO_THROW(tool.run()) << text;
        // Input writes a tab for each '|', so the expected text is converted likewise. The tool
        // must leave its input as it was, however damaged.
        EXPECT_EQ(folder.Read("in.xls"), ReplaceAll(text, "|", "\t"));
    };

    // Cuts the text after every byte, starting with an empty file.
    for (std::size_t length = 0; length < good.size(); ++length) {
        run(good.substr(0, length));
    }
    for (int round = 0; round < kRounds; ++round) {
        std::string text = good;
        // Replaces 1 to 16 characters, depending on the round: round 0 damages one, round 15
        // sixteen. A position may be hit twice.
        for (int damage = 0; damage <= round % 16; ++damage) {
            const char choices[] = {'|', '\n', '\r', '\0', static_cast<char>(random() | 0x80)};
            text[random() % text.size()] = choices[random() % std::size(choices)];
        }
        run(text);
    }
}

}  // namespace
}  // namespace murvel::test
