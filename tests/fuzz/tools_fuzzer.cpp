// Feeds damaged files to the tools. The first byte picks the tool and how the user answers its questions; the
// rest holds the files, separated by NUL bytes, in the order that each case below names them. Every run works
// in an emptied folder, so keep it in memory:
//     TMPDIR=/dev/shm scripts/fuzz tools_fuzzer 300
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/fuzz/memory_budget.h"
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

namespace murvel::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTools = 9;

// The parts of the input, and empty ones when it has fewer.
class Parts {
public:
    explicit Parts(std::string_view bytes) : m_parts(Split(bytes, '\0')) {}

    std::string_view operator[](std::size_t index) const {
        return index < m_parts.size() ? m_parts[index] : std::string_view();
    }
    // A short text from a part, such as a list of variables, or the given one when the part is empty.
    std::string Text(std::size_t index, std::string_view otherwise) const {
        const std::string_view text = (*this)[index];
        return std::string(text.empty() ? otherwise : text.substr(0, 200));
    }

private:
    std::vector<std::string_view> m_parts;
};

fs::path Write(const fs::path& name, std::string_view bytes) {
    FileWriter file(name);
    file.Write(bytes);
    file.Close();
    return name;
}

void Join(const Parts& parts, int flags) {
    JoinFiles({.dataFile = Write("data.xls", parts[0]),
               .linkVariables = parts.Text(2, "S"),
               .keyFile = Write("keys.xls", parts[1]),
               .keyVariables = parts.Text(3, "K"),
               .output = "joined.xls",
               .storeLinesWithoutKey = (flags & 1) != 0,
               .ignoreWhiteSpace = (flags & 2) != 0,
               .ignoreLeadingZeros = (flags & 4) != 0});
}

void Expand(const Parts& parts) {
    const std::string fields = parts.Text(2, "1\t2\t1\t5\t2");
    const std::vector<std::string_view> selection = Split(fields, '\t');
    const auto field = [&](std::size_t index) {
        return std::string(index < selection.size() ? selection[index] : std::string_view());
    };
    const ExpandRequest request{.timeFile = Write("time.xls", parts[0]),
                                .dataFile = Write("tables.xls", parts[1]),
                                .rows = {.treatment = field(0),
                                         .subject = field(1),
                                         .startTreatment = field(2),
                                         .startTrigger = field(3)},
                                .triggerStep = field(4)};
    if (CheckExpandRequest(request)) {
        ExpandTimefile(request);
    }
}

// The configuration comes first; the files that it names are "1", "2" and so on.
void ReadSimulation(const Parts& parts, TestApp& testApp) {
    for (std::size_t index = 1; index < 7; ++index) {
        Write(std::to_string(index), parts[index]);
    }
    ReadConfiguration(Write("simulation.txt", parts[0]), {testApp.world.loop, testApp.app.Random()});
}

// The data file's name leads to the subjects file beside it.
void JoinSbj(const Parts& parts, TestApp& testApp) {
    const fs::path data[] = {Write("S_1.xls", parts[0])};
    testApp.world.fileChooser.WillChoose(Write("S.sbj", parts[1]));
    JoinSbjFile(data);
}

std::vector<fs::path> WriteAll(const Parts& parts, std::size_t count) {
    std::vector<fs::path> paths;
    for (std::size_t index = 0; index < count; ++index) {
        paths.push_back(Write("in" + std::to_string(index) + ".xls", parts[index]));
    }
    return paths;
}

void RunTool(int tool, int flags, const Parts& parts, TestApp& testApp) {
    switch (tool) {
    case 0: Join(parts, flags); break;
    case 1: Expand(parts); break;
    case 2: ReadSimulation(parts, testApp); break;
    case 3: JoinSbj(parts, testApp); break;
    case 4: TransposeSbjFiles(WriteAll(parts, 1)); break;
    case 5: AppendFiles({.inputs = WriteAll(parts, 3), .output = "appended.xls"}); break;
    case 6: FixFiles(WriteAll(parts, 1)); break;
    case 7:
        SeparateTables(WriteAll(parts, 1),
                       (flags & 1) != 0 ? SeparateMode::Simulation : SeparateMode::Session);
        break;
    default: SplitFiles(WriteAll(parts, 1)); break;
    }
}

void EmptyFolder(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
}

void Run(std::string_view bytes) {
    static TestApp testApp;
    static const TempFolder folder;
    if (bytes.empty()) {
        return;
    }
    const auto selector = static_cast<std::uint8_t>(bytes.front());
    fs::current_path(folder.Path());
    ScriptedWorld& world = testApp.world;
    // Half of the runs go on past every fault that a tool asks about.
    world.dialogs.answers.assign((selector & 0x80) != 0 ? 1000 : 0, true);
    world.fileChooser.answers.clear();
    // A tool reports its own faults: whatever escapes it would end Sorvane.
    const MemoryBudget budget(bytes.size());
    RunTool(selector % kTools, selector / kTools, Parts(bytes.substr(1)), testApp);
    testApp.TakeMessages();
    world.dialogs.questions.clear();
    EmptyFolder(folder.Path());
}

// The committed seeds with many rows, and a tables file of a wide header and cut lines for the tools that
// read one.
std::vector<Seed> LongSeeds() {
    std::vector<Seed> seeds = SeedsWithManyLines("tools_fuzzer", 1);
    for (const char tool : {0, 5, 6, 7, 8}) {
        AddSized(seeds, "wide_and_cut_" + std::to_string(tool), [tool](std::size_t size) {
            std::string header = "S\t1\tsubjects\tPeriod";
            std::string whole = "S\t1\tsubjects\t1";
            for (std::size_t column = 0; column < size / 64; ++column) {
                header += "\tv" + std::to_string(column);
                whole += "\t1";
            }
            return Repeated(std::string(1, tool) + header + '\n', "S\t1\tsubjects\t2\n",
                            size - whole.size()) +
                   whole + '\n';
        });
    }
    return seeds;
}

}  // namespace
}  // namespace murvel::test

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked(murvel::test::LongSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    murvel::test::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
