// Feeds messages to a running session. The input is a script: responses of every kind with any numbers in
// them, the same with damaged bytes, raw bytes, clients that introduce themselves in any way, dropped
// connections, passing time and the experimenter's commands. Raw bytes may first pass a real TCP connection,
// read with a record limit that the script picks, so that the reader's limits are tried too. Whatever it
// does, the room must afterwards be able to finish.
//
// What the room holds at once must follow the script's size. Every run opens a session, so keep its files in
// memory; a script of 250 KB plays for about 25 seconds:
//     TMPDIR=/dev/shm scripts/fuzz session_fuzzer 300 -timeout=120
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "foundation/io/file.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/session_events.h"
#include "messaging/transport/tcp_network.h"
#include "model/boxes/chatterbox.h"
#include "model/boxes/contract_boxes.h"
#include "plotquest/plot/plot_input.h"
#include "plotquest/text_format/document_text.h"
#include "server/run/quester_run.h"
#include "server/run/treatment_run.h"
#include "tests/fuzz/fuzz_script.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/fuzz/memory_budget.h"
#include "tests/messaging/support/event_inbox.h"
#include "tests/server/support/test_session.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

constexpr std::array kTables = {"subjects", "contracts", "globals",     "chat", "session",
                                "summary",  "logfile",   "OLDsubjects", "__"};
constexpr std::array kVariables = {"Bid",         "Price",           "Words",  "Mark",       "Buyer",
                                   "Group",       "Priority",        "Profit", "LeaveStage", "AuctionStop",
                                   "FinalProfit", "RepeatTreatment", "New",    "x[1]",       "a\tb"};
constexpr std::array kAddresses = {kLoopbackAddress, "", "10.0.0.7,127.0.0.1", "localhost", ",,"};

// Reads bytes as Sorvane reads a client's connection, over real TCP, and gives the events that arrive. It
// keeps one network for each record limit across runs, on an application of its own.
class TcpReader {
public:
    static constexpr std::array kRecordLimits = {std::size_t{16}, std::size_t{300},
                                                 kClientLimits.recordBytes};

    TcpReader() {
        for (std::size_t index = 0; index < kRecordLimits.size(); ++index) {
            PeerLimits limits = kClientLimits;
            limits.recordBytes = kRecordLimits[index];
            m_networks[index] = MakeTcpNetwork(m_app, limits);
            const auto accept = [this](std::unique_ptr<CGESocket> connection) {
                m_accepted = std::move(connection);
                m_accepted->Start(m_inbox);
            };
            m_listeners[index] = m_networks[index]->Listen(0, accept).listener;
        }
    }

    std::vector<std::unique_ptr<CGameEvent>> Read(std::string_view bytes, std::size_t limitIndex) {
        const AppScope scope(m_app);
        m_inbox = {};
        asio::ip::tcp::socket peer(m_context);
        const auto port = static_cast<asio::ip::port_type>(m_listeners[limitIndex]->Port());
        asio::error_code failure;
        // Each connection leaves its port in TIME_WAIT for a minute, and other programs on the machine may
        // take many too. Without a free port nothing is read.
        if (peer.connect({asio::ip::address_v4::loopback(), port}, failure)) {
            return {};
        }
        asio::write(peer, asio::buffer(bytes), failure);
        peer.shutdown(asio::ip::tcp::socket::shutdown_send, failure);
        if (!m_world.loop.RunUntil([this] { return m_inbox.losses > 0; })) {
            std::abort();
        }
        m_accepted.reset();
        return std::move(m_inbox.events);
    }

private:
    ScriptedWorld m_world;
    QIVApp m_app{m_world.Outside()};
    asio::io_context m_context;
    std::array<std::unique_ptr<Network>, kRecordLimits.size()> m_networks;
    std::array<std::unique_ptr<Listener>, kRecordLimits.size()> m_listeners;
    std::unique_ptr<CGESocket> m_accepted;
    EventInbox m_inbox;
};

ImportedDocument Import(std::string_view file) {
    return ImportDocumentText(ReadWholeFile(SourceFolder() / file));
}

class ScriptedRoom : TestSession {
public:
    explicit ScriptedRoom(std::string_view input) : m_script(input) {
        static const ImportedDocument market = Import("tests/server/run/market.txt");
        static const ImportedDocument forms = Import("examples/closing_questionnaire.txt");
        m_treatment = std::make_shared<CPGXGameParam>(*market.treatment);
        m_game = std::make_shared<CPGXGame>(*session, m_treatment);
        m_questionnaire =
            std::make_shared<QuesterRun>(*session, std::make_shared<QIVQuester>(forms.questionnaire.value()));
        Connect(m_treatment->GetNumSubjects());
        Start(m_game);
    }

    void Play() {
        while (!m_script.IsOver()) {
            Step(Players()[m_script.Below(static_cast<int>(subjects.size()))]);
            if (m_script.Flag()) {
                Settle();
            }
        }
        if (!Finishes() || std::ranges::any_of(TakeMessages(), ReportsException)) {
            std::abort();
        }
    }

private:
    static constexpr int kRecords = 3;
    static constexpr int kForms = 5;
    static constexpr int kRoundsToFinish = 30;
    // A reconnection in replay mode sends the client all that the GameSafe holds for it, so a script of n
    // bytes could have the room replay n times what it has recorded. The room replays for that many of the
    // script's reconnections at most, so that the work follows the script's size.
    static constexpr int kMaxReplays = 8;

    static bool ReportsException(const std::string& message) {
        return message.starts_with("Please inform the Experimenter: ERROR in CG");
    }

    // After a step that may have made a client take over a slot.
    void CountReplay() {
        if (session->Restorer().IsReplayMode() && ++m_replays >= kMaxReplays) {
            session->Restorer().SetReplayMode(false);
        }
    }

    std::span<CPlayer> Players() { return session->Clients().Players(); }
    bool IsRunning() {
        return session->Runs().IsRunning(*m_game) || session->Runs().IsRunning(*m_questionnaire);
    }

    // Mostly a node of one of those classes, or few responses would get as far as the checkers.
    template <class... Nodes>
    int NodeID() {
        const NodeIndex& nodes = m_treatment->GetBackground().GetNodeIndex();
        if (m_script.Rarely()) {
            return m_script.Number(static_cast<int>(nodes.size()));
        }
        NodeIndex fitting = nodes;
        std::erase_if(fitting, [](QIVStageTreeItem* node) { return !(NodeAs<Nodes>(node) || ...); });
        return fitting[m_script.Below(static_cast<int>(fitting.size()))]->id;
    }

    void Step(CPlayer& player) {
        ScriptedSubject& subject = subjects[player.GetIndex()];
        if (!subject.IsConnected() && m_script.Flag()) {
            subject.Connect();
            CountReplay();
            Settle();
        }
        switch (m_script.Below(24)) {
        case 0: subject.SendBytes(Damage(ObjectToBytes(*MakeMessage(subject.view)))); break;
        case 1: subject.SendBytes(m_script.Bytes(m_script.Below(64))); break;
        case 2: subject.Disconnect(); break;
        case 3: Introduce(subject); break;
        case 4: AdvanceSeconds(m_script.Below(16)); break;
        case 5: Command(player); break;
        case 6: subject.Submit(); break;
        case 7:
            PassTcp(subject);
            CountReplay();
            break;
        default: subject.Send(*MakeMessage(subject.view));
        }
    }

    // Mostly as the program does; else under another's name or none, from any addresses.
    void Introduce(ScriptedSubject& subject) {
        CountReplay();
        if (!m_script.Rarely()) {
            subject.Connect();
            return;
        }
        const std::array names = {subject.Name(), subjects[0].Name(), std::string(), m_script.Text()};
        subject.ConnectSilently();
        subject.Send(CGESMClientInfo(names[m_script.Below(names.size())], m_script.OneOf(kAddresses),
                                     m_script.Number(ScriptedSubject::kRestartPort + 1)));
    }

    // A message, damaged or whole, or raw bytes, as they come out of a TCP connection.
    void PassTcp(ScriptedSubject& subject) {
        static TcpReader reader;
        const std::size_t limit = m_script.Below(TcpReader::kRecordLimits.size());
        std::string bytes = m_script.Text();
        if (m_script.Flag()) {
            bytes = ObjectToBytes(*MakeMessage(subject.view));
            bytes = m_script.Flag() ? Damage(bytes) : bytes;
        }
        for (const std::unique_ptr<CGameEvent>& event : reader.Read(bytes, limit)) {
            subject.Send(*event);
        }
    }

    std::string Damage(std::string bytes) {
        for (int count = m_script.Below(4); count > 0; --count) {
            bytes[bytes.size() - 1 - m_script.Below(static_cast<int>(bytes.size()))] = m_script.Bytes(1)[0];
        }
        return m_script.Flag() ? bytes : bytes.substr(0, m_script.Below(static_cast<int>(bytes.size())));
    }

    void Command(CPlayer& player) {
        switch (m_script.Below(6)) {
        case 0:
            world.dialogs.answers = {true};
            session->Runs().LeaveStage(player);
            break;
        case 1: session->Runs().DecideBankruptcy(player, {.amount = 1.0 * m_script.Below(100)}); break;
        case 2: session->Runs().ToggleStopAfterPeriod(); break;
        case 3: session->Restorer().SetReplayMode(m_script.Flag() && m_replays < kMaxReplays); break;
        case 4: Start(m_game); break;
        default:
            // Few scripts would otherwise see the end of the treatment.
            if (m_script.Flag() && !Finishes()) {
                std::abort();
            }
            Start(m_questionnaire);
        }
    }

    // Mostly one that a form of the questionnaire asks.
    std::string QuestionName() {
        static constexpr const char* kAsked[] = {"Age", "Gender", "Clear", "Comment", "Expected"};
        return m_script.Flag() ? m_script.Text()
                               : kAsked[m_script.Below(static_cast<int>(std::size(kAsked)))];
    }

    std::unique_ptr<CGameEvent> MakeMessage(const SubjectView& view) {
        switch (m_script.Below(11)) {
        case 9: return std::make_unique<CGESMTimeLog>(TimeLogLine());
        case 0:
            return std::make_unique<CGESM_Logging>(m_script.Number(2), 3000 + m_script.Below(14),
                                                   Numbers(40));
        case 1: return std::make_unique<CGESMAnswerBancrupt>(m_script.Flag(), m_script.Flag());
        case 2: return std::make_unique<CGESMAdressDone>(m_script.Number(kForms), CSubjectInfo());
        case 3: {
            auto answers = std::make_unique<CGESMQuesterDone>(m_script.Number(kForms), m_script.Text());
            const int questionCount = m_script.Below(3);
            const std::string question = QuestionName();
            for (int count = 0; count < questionCount; ++count) {
                answers->questions.push_back(question);
            }
            const int answerCount = m_script.Below(3);
            const std::string answer = m_script.Text();
            for (int count = 0; count < answerCount; ++count) {
                answers->answers.push_back(answer);
            }
            return answers;
        }
        default: {
            auto response = MakeResponse();
            response->period = view.period;
            response->state = view.state;
            response->acceptedCheckers = Numbers(40);
            return response;
        }
        }
    }

    // Period, date, time, event and detail, between TABs, or fewer of them.
    std::string TimeLogLine() {
        std::string line = std::to_string(m_script.Number(4));
        for (int field = m_script.Below(6); field > 0; --field) {
            line += '\t' + (m_script.Flag() ? m_script.Text() : std::string("ButtonEditOK"));
        }
        return line;
    }

    std::unique_ptr<CGESM_PGX_ButtonPressed> MakeResponse() {
        const int window = NodeID<QIVContractWorkWindow, QIVChatterbox>();
        const int button = NodeID<QIVContractButton, QIVPlotInput, QIVInfoItem>();
        switch (m_script.Below(6)) {
        case 0: return std::make_unique<CGESM_PGX_StageDone>(0, 0, window, button, Changes());
        case 1: return std::make_unique<CGESM_PGX_Chat>(0, 0, window, Records());
        case 2: {
            QIVObArray<QIVPlotObjectInput> objects;
            for (int count = m_script.Below(3); count > 0; --count) {
                const int input = NodeID<QIVPlotInput>();
                objects.AddNew(input, Scopes());
            }
            return std::make_unique<CGESM_PGX_PlotInput>(0, 0, Changes(), objects, button % 2 == 0);
        }
        default: {
            const auto action = static_cast<ContractAction>(m_script.Number(4));
            const CVarTable records = Records();
            return std::make_unique<CGESM_PGX_Contract>(0, 0, window, button, action, records,
                                                        Numbers(kRecords));
        }
        }
    }

    CLongArray Numbers(int limit) {
        CLongArray numbers(m_script.Below(5));
        std::ranges::generate(numbers, [&] { return m_script.Number(limit); });
        return numbers;
    }

    ScopeList Scopes() {
        ScopeList scopes(m_script.Below(4));
        for (ScopePosition& scope : scopes) {
            scope = {m_script.OneOf(kTables), m_script.Number(kRecords)};
        }
        return scopes;
    }

    QIVDBModificationArray Changes() {
        QIVDBModificationArray changes;
        for (const ScopePosition& place : Scopes()) {
            changes.push_back({place.table, m_script.OneOf(kVariables), place.record, m_script.Value()});
        }
        return changes;
    }

    CVarTable Records() {
        CVarTable records;
        for (int count = m_script.Below(3); count > 0; --count) {
            const char* variable = m_script.OneOf(kVariables);
            records.FindOrAddVariable(variable, m_script.Value());
        }
        records.SetRecordCount(m_script.Below(3));
        return records;
    }

    // With subjects who behave from now on. A script can write debts that no decision cancels.
    bool Finishes() {
        session->Restorer().SetReplayMode(false);
        Settle();
        for (ScriptedSubject& subject : subjects) {
            subject.Connect();
        }
        Settle();
        for (int round = 0; round < kRoundsToFinish && IsRunning(); ++round) {
            m_game->stopAfterPeriod = true;
            for (CPlayer& player : Players()) {
                GoOn(player);
            }
        }
        const bool inDebt = std::ranges::any_of(Players(), [](const CPlayer& player) {
            return player.GetState() >= SubjectState::BancruptShowupAsk &&
                   player.GetState() <= SubjectState::BancruptMoreNo;
        });
        return inDebt || !IsRunning();
    }

    // It acts on what the client has been told.
    void GoOn(CPlayer& player) {
        ScriptedSubject& subject = subjects[player.GetIndex()];
        const SubjectView& view = subject.view;
        if (IsActiveStageState(view.state)) {
            subject.Submit();
        } else if (view.state == SubjectState::Questionnaire) {
            subject.Send(CGESMAdressDone(view.form, CSubjectInfo()));
            subject.Send(CGESMQuesterDone(view.form, ""));
        } else if (IsBancruptAnswerState(view.state)) {
            session->Runs().DecideBankruptcy(player, {BankruptcyDecision::Choice::OtherSubjectContinues});
        } else if (view.state == SubjectState::BancruptShowupAsk ||
                   view.state == SubjectState::BancruptMoreAsk) {
            subject.Send(CGESMAnswerBancrupt(view.state == SubjectState::BancruptShowupAsk, false));
        }
        Settle();
    }

    Script m_script;
    std::shared_ptr<CPGXGameParam> m_treatment;
    std::shared_ptr<CGame> m_game;
    std::shared_ptr<QuestionnaireRun> m_questionnaire;
    int m_replays = 0;
};

// Any bytes make a script: long ones of several seeds.
std::vector<Seed> LongSeeds() {
    std::vector<Seed> seeds;
    for (unsigned int seed = 1; seed <= 2; ++seed) {
        AddSized(seeds, "random" + std::to_string(seed), [seed](std::size_t size) {
            std::minstd_rand random(seed);
            std::string bytes(size, '\0');
            std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
            return bytes;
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
    const murvel::test::MemoryBudget budget(size);
    murvel::test::ScriptedRoom({reinterpret_cast<const char*>(data), size}).Play();
    return 0;
}
