// Feeds damaged input to the small text readers: both programs' command lines, Mirrel's configuration files,
// the parameter table's import of a variable table and the client order file. The first byte picks the
// reader; the rest holds words or files, separated by NUL bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "client/link/configuration.h"
#include "client/startup/client_options.h"
#include "editor/parameter_table/cell_commands.h"
#include "editor/parameter_table/parameter_grid.h"
#include "foundation/app/system.h"
#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "server/clients/client_commands.h"
#include "server/startup/session_settings.h"
#include "tests/editor/support/test_workspace.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/fuzz/memory_budget.h"

namespace murvel::test {
namespace {

namespace fs = std::filesystem;

constexpr int kReaders = 5;

// A session with three clients and a treatment's parameter table, which every run uses again.
struct Lab : TestWorkspace {
    Lab() {
        for (const char* name : {"a", "b", "c"}) {
            Connect(name);
        }
    }

    std::shared_ptr<CPGXServerDoc> document = OpenTreatment(R"(treatment "" {
        background { numsubjects = 3; numgroups = 1; numpracticeperiods = 1; numactualperiods = 3; }
        stage "Go" { screen action { standardbox "Form" { button "OK" {} } } }
    })");
    ParameterGrid grid{document};
};

std::vector<std::string> Words(std::string_view bytes) {
    std::vector<std::string> words;
    for (const std::string_view word : Split(bytes, '\0')) {
        words.emplace_back(word);
    }
    return words;
}

// The part before the first NUL, and what follows it.
std::pair<std::string_view, std::string_view> FirstPart(std::string_view bytes) {
    const std::string_view first = TakeUntil(bytes, '\0');
    return {first, bytes};
}

void Write(const fs::path& path, std::string_view bytes) {
    FileWriter file(path);
    file.Write(bytes);
    file.Close();
}

void ReadServerCommandLine(std::string_view bytes, Lab& lab) {
    ReadSessionSettings(Words(bytes), lab.folder / "home");
}

void ReadMirrelCommandLine(std::string_view bytes, Lab& lab) {
    ReadClientOptions(Words(bytes), {.home = lab.folder / "home", .fixed = lab.folder / "fixed"}, lab.app);
}

// Name, servers and port, each from a file of its own in the home folder or the fixed one.
void ReadMirrelConfiguration(std::string_view bytes, Lab& lab) {
    const std::vector<std::string_view> files = Split(bytes, '\0');
    const char* names[] = {"name.pmq", kServerAddressFileName, "port.pmq"};
    for (std::size_t index = 0; index < files.size() && index < 6; ++index) {
        Write(lab.folder / (index < 3 ? "home" : "fixed") / names[index % 3], files[index]);
    }
    const ClientOptions options{.folders = {.home = lab.folder / "home", .fixed = lab.folder / "fixed"}};
    FindClientName(options);
    FindServers(options);
    FindServerPort(options);
    for (const fs::path& folder : {lab.folder / "home", lab.folder / "fixed"}) {
        for (const char* name : names) {
            fs::remove(folder / name);
        }
    }
}

// The variable's name comes first, then the file.
void ImportVariableTable(std::string_view bytes, Lab& lab) {
    const auto [variable, file] = FirstPart(bytes);
    const fs::path path = lab.folder / "values.txt";
    Write(path, file);
    lab.world.dialogs.promptAnswers = {std::string(variable)};
    lab.world.fileChooser.WillChoose(path);
    ImportVariableTable(lab.grid);
    ForEachCell(lab.grid.Body(),
                [&](GridCell place, GridExtent) { lab.grid.ChangeBodyCell(place).program = {}; });
}

// The names that the file gives, each once, as far as Restore Client Order reads them.
std::vector<std::string> OrderNames(std::string_view bytes) {
    std::vector<std::string> names;
    // So that a file of many names costs the harness its size, not the square of it.
    std::unordered_set<std::string_view> seen;
    for (std::string_view line : Split(bytes, '\n')) {
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            break;
        }
        const std::string_view name = TakeUntil(line, '\t');
        if (!name.empty() && seen.insert(name).second) {
            names.emplace_back(name);
        }
    }
    return names;
}

// In a room of its own, with a client under each name that the file gives: a room of another size refuses the
// order before it looks at the names.
void ReadClientOrder(std::string_view bytes) {
    constexpr std::size_t kLargestRoom = 600;
    TestSession room;
    const std::vector<std::string> names = OrderNames(bytes);
    for (std::size_t index = 0; index < names.size() && index < kLargestRoom; ++index) {
        room.Connect(names[index]);
    }
    Write(room.session->Settings().ClientOrderPath(), bytes);
    room.session->Commands().RestoreClientOrder();
    // Where it says nothing, the clients stand in the file's order.
    std::vector<std::string> order;
    for (const CGEServerSocket* client : room.session->Clients().GetConnections()) {
        order.push_back(client->GetClientName());
    }
    if (room.TakeMessages().empty() && order != names) {
        std::abort();
    }
    room.session->Commands().RestartAllClients();
    room.Settle();
    room.TakeMessages();
}

void Run(std::string_view bytes) {
    static Lab lab;
    static const bool folders =
        fs::create_directory(lab.folder / "home") && fs::create_directory(lab.folder / "fixed");
    if (bytes.empty() || !folders) {
        return;
    }
    const std::string_view rest = bytes.substr(1);
    const MemoryBudget budget(bytes.size());
    switch (static_cast<std::uint8_t>(bytes.front()) % kReaders) {
    case 0: ReadServerCommandLine(rest, lab); break;
    case 1: ReadMirrelCommandLine(rest, lab); break;
    case 2: ReadMirrelConfiguration(rest, lab); break;
    case 3: ImportVariableTable(rest, lab); break;
    default: ReadClientOrder(rest); break;
    }
    lab.app.SetLanguage(kEnglish);
    lab.TakeMessages();
    lab.world.dialogs.questions.clear();
    lab.world.dialogs.prompts.clear();
    lab.world.dialogs.promptAnswers.clear();
    lab.world.fileChooser.answers.clear();
    lab.world.fileChooser.requests.clear();
}

}  // namespace
}  // namespace murvel::test

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked([] {
        // After the byte that picks the reader.
        std::vector<murvel::test::Seed> seeds = murvel::test::SeedsWithManyLines("text_readers_fuzzer", 1);
        std::string order = "\4";
        for (int client = 1; client <= 600; ++client) {
            order += "pc" + std::to_string(client) + "\t10.0.0." + std::to_string(client % 256) + "\t7998\n";
        }
        seeds.push_back({"client_order_of_a_large_room", order});
        return seeds;
    });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    murvel::test::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
