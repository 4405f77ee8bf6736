// A whole session in one process: a fresh folder, a fake clock, a fixed seed, a network in memory and
// scripted subjects. Nothing travels until the loop runs, so call Settle after a subject has sent. Over the
// loopback wire the subjects reach the session through real TCP connections instead; what they send then
// arrives in real time, so wait for it with `world.loop.RunUntil`.
//
//     TestSession lab;
//     lab.Connect(2);
//     lab.Start(game);
//     lab.subjects[0].Submit({{"Offer", 4}});
//     lab.Settle();
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/session.h"
#include "tests/messaging/support/memory_network.h"
#include "tests/server/support/scripted_subject.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_app.h"

namespace murvel::test {

// The lines of a text file without their line ends; none when there is no file.
std::vector<std::string> ReadLines(const std::filesystem::path& path);

// The blocks of a tables file, each with its cells by column name.
struct TableBlock {
    int treatment = 0;
    std::string table;
    CTableData cells;

    // From the first row to the last.
    std::vector<std::string> Column(std::string_view name) const;
};
// All blocks, or those of one table.
std::vector<TableBlock> ReadTableBlocks(const std::filesystem::path& path, std::string_view table = {});

// How the subjects' connections travel.
enum class Wire { Memory, Loopback };

// A test fixture derives from testing::Test and from this.
struct TestSession : TestApp {
    static constexpr char kSessionName[] = "140307_0905";

    explicit TestSession(Wire wire = Wire::Memory);
    ~TestSession();

    // Lets all that is under way arrive and be handled, without any time passing. Here and wherever the loop
    // runs, the GameSafe's syncs are waited for in real time.
    void Settle() { world.loop.RunPending(); }
    void AdvanceSeconds(int seconds) { world.loop.Advance(seconds * kMillisecondsPerSecond); }

    // Each of these settles.

    // Adds subjects, named "c1", "c2" and so on. In that order they get the slots.
    void Connect(int count);
    ScriptedSubject& Connect(const std::string& name);
    // Starts as a document would. The numbered copy is an empty file.
    void Start(const std::shared_ptr<CGame>& game);
    void Start(const std::shared_ptr<QuestionnaireRun>& questionnaire);
    // Ends the session wherever it stands, and opens one of another name in the same folder. The subjects
    // have to connect again. Runs refer to the old session and must not be used any more.
    void Reopen(const std::string& sessionName);

    // Of every slot, in order.
    std::vector<int> States();
    // A cell of the database; NaN when there is none.
    double Number(std::string_view table, std::string_view variable, int record = 0);
    // The blocks of this session's own tables file.
    std::vector<TableBlock> Blocks(std::string_view table = {});

    TempFolder folder;
    MemoryLan lan;
    MemoryNetwork serverNetwork{lan, app};
    MemoryNetwork clientNetwork{lan, app};
    // Both sides' on the loopback wire; null on the other.
    std::unique_ptr<Network> tcpNetwork;
    std::unique_ptr<Session> session;
    std::deque<ScriptedSubject> subjects;

private:
    class PortHolder;

    Network& ServerSide() { return tcpNetwork ? *tcpNetwork : serverNetwork; }
    Network& ClientSide() { return tcpNetwork ? *tcpNetwork : clientNetwork; }

    // The session's port on the loopback wire, which nobody else is given.
    std::unique_ptr<PortHolder> m_port;
};

}  // namespace murvel::test
