// Feeds the server's messages to a real Mirrel: every kind of message with any numbers in it, the same with
// damaged bytes, raw bytes, passing time and the subject's actions on whatever screen is shown, in the test
// treatment with every kind of response or in one of the examples. Raw bytes and messages may first pass a
// real TCP connection, read as Mirrel reads its server's, so that its reader and its limits are tried too.
// Whatever arrives, Mirrel must neither crash nor fail in handling a message, and must hold no more memory
// than the messages explain.
//
// Under the sanitizers a script of 250 KB plays for up to about 45 seconds on a busy machine, beyond the
// 20 seconds that scripts/fuzz allows by default:
//     scripts/fuzz client_events_fuzzer 300 -timeout=120
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "foundation/io/file.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/responses.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"
#include "messaging/transport/tcp_network.h"
#include "plotquest/text_format/document_text.h"
#include "tests/calc/support/table_notation.h"
#include "tests/client/lab/scripted_server.h"
#include "tests/client/lab/test_client.h"
#include "tests/fuzz/fuzz_script.h"
#include "tests/fuzz/long_seeds.h"
#include "tests/fuzz/memory_budget.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_app.h"

namespace murvel::test {
namespace {

constexpr std::array kTables = {"subjects", "globals", "contracts", "chat", "session", "summary", "__"};
constexpr std::array kVariables = {"Profit", "Price", "Words", "Buyer", "Group", "Subject", "New", "x[1]"};
constexpr std::array kScopes = {"globals subjects:1", "globals subjects:0", "", "subjects:5 contracts:0"};
constexpr std::array kGames = {"PGX", "", "Other"};

// Reads bytes as Mirrel reads its server's connection, over real TCP: Mirrel's network dials and the bytes
// come from the other end. It keeps one network for each record limit across runs, on an application of its
// own.
class TcpReader {
public:
    static constexpr std::array kRecordLimits = {std::size_t{300}, kServerLimits.recordBytes};

    TcpReader() {
        for (std::size_t index = 0; index < kRecordLimits.size(); ++index) {
            PeerLimits limits = kServerLimits;
            limits.recordBytes = kRecordLimits[index];
            m_networks[index] = MakeTcpNetwork(m_app, limits);
        }
    }

    std::vector<std::unique_ptr<CGameEvent>> Read(std::string_view bytes, std::size_t limitIndex) {
        const AppScope scope(m_app);
        m_inbox = {};
        const std::unique_ptr<CGESocket> connection =
            m_networks[limitIndex]->Connect(kLoopbackAddress, m_acceptor.local_endpoint().port());
        asio::ip::tcp::socket peer(m_context);
        asio::error_code failure;
        // Without a free port nothing is read.
        if (!connection || m_acceptor.accept(peer, failure)) {
            return {};
        }
        connection->Start(m_inbox);
        asio::write(peer, asio::buffer(bytes), failure);
        peer.shutdown(asio::ip::tcp::socket::shutdown_send, failure);
        if (!m_world.loop.RunUntil([this] { return m_inbox.losses > 0; })) {
            std::abort();
        }
        return std::move(m_inbox.events);
    }

private:
    ScriptedWorld m_world;
    QIVApp m_app{m_world.Outside()};
    asio::io_context m_context;
    asio::ip::tcp::acceptor m_acceptor{m_context, {asio::ip::address_v4::loopback(), 0}};
    std::array<std::unique_ptr<Network>, kRecordLimits.size()> m_networks;
    EventInbox m_inbox;
};

ImportedDocument Import(std::string_view file) {
    return ImportDocumentText(ReadWholeFile(SourceFolder() / file));
}

class ScriptedClient : TestApp {
public:
    // The first byte picks the treatment.
    explicit ScriptedClient(std::string_view input) : m_script(input) {
        static const std::array treatments = {
            Import("tests/server/run/market.txt"), Import("examples/double_auction.txt"),
            Import("examples/public_goods.txt"), Import("examples/slide_task.txt"),
            Import("examples/ultimatum.txt")};
        static const ImportedDocument forms = Import("examples/closing_questionnaire.txt");
        m_background = &treatments[m_script.Below(treatments.size())].treatment->GetBackground();
        m_forms = &forms.questionnaire.value();
        if (!m_client.Start("/name c")) {
            std::abort();
        }
    }

    void Play() {
        while (!m_script.IsOver()) {
            Step();
        }
        Settle();
        if (std::ranges::any_of(m_client.TakeMessages(), ReportsException)) {
            std::abort();
        }
    }

private:
    static constexpr int kRecords = 3;
    static constexpr int kStates = 20;

    static bool ReportsException(const std::string& message) {
        return message.starts_with("Please inform the Experimenter: ERROR in CG");
    }

    void Settle() { world.loop.RunPending(); }

    void Step() {
        switch (m_script.Below(21)) {
        case 0: m_server.SendBytes(Damage(ObjectToBytes(*MakeMessage()))); break;
        case 1: m_server.SendBytes(m_script.Bytes(m_script.Below(64))); break;
        case 2: world.loop.Advance(m_script.Below(16) * kMillisecondsPerSecond); break;
        case 3:
        case 4: Act(); break;
        case 5: PassTcp(); break;
        default: m_server.Send(*MakeMessage());
        }
    }

    // A message, damaged or whole, or raw bytes, as they come out of Mirrel's reader.
    void PassTcp() {
        static TcpReader reader;
        const std::size_t limit = m_script.Below(TcpReader::kRecordLimits.size());
        std::string bytes = m_script.Bytes(m_script.Below(64));
        if (m_script.Flag()) {
            bytes = ObjectToBytes(*MakeMessage());
            bytes = m_script.Flag() ? Damage(bytes) : bytes;
        }
        for (const std::unique_ptr<CGameEvent>& event : reader.Read(bytes, limit)) {
            m_server.Send(*event);
        }
    }

    std::string Damage(std::string bytes) {
        for (int count = m_script.Below(4); count > 0; --count) {
            bytes[bytes.size() - 1 - m_script.Below(static_cast<int>(bytes.size()))] = m_script.Bytes(1)[0];
        }
        return m_script.Flag() ? bytes : bytes.substr(0, m_script.Below(static_cast<int>(bytes.size())));
    }

    // What the subject does on the screen. Actions that do not suit a control are ignored.
    void Act() {
        const std::shared_ptr<CPGXView> screen = m_client.document->GetScreen();
        if (!screen || screen->Controls().empty()) {
            return;
        }
        const auto id = static_cast<ControlId>(m_script.Below(static_cast<int>(screen->Controls().size())));
        const AppScope scope(m_client.app);
        switch (m_script.Below(6)) {
        case 0:
            screen->Type(id, m_script.Flag() ? std::to_string(m_script.Number(10)) : m_script.Text());
            break;
        case 1: screen->PressEnter(id); break;
        case 2:
            screen->Move(id, m_script.Number(10));
            screen->EndMove(id);
            break;
        case 3: screen->SelectRow(id, m_script.Number(kRecords)); break;
        default: screen->Click(id);
        }
        Settle();
    }

    int State() {
        return m_script.Rarely() ? m_script.Number(SubjectState::MAXBASESTATE + 1)
                                 : SubjectState::Stage1 - 2 + m_script.Below(kStates);
    }

    int Period() { return m_script.Rarely() ? m_script.Number(4) : m_periods - 1; }

    std::unique_ptr<CGameEvent> MakeMessage() {
        switch (m_script.Below(17)) {
        case 0:
            return std::make_unique<CGEMSSelectGame>(m_script.OneOf(kGames), m_script.Number(3),
                                                     m_script.Flag(), m_script.Number(3));
        case 1: return std::make_unique<CGEMSParameters>(*m_background);
        case 2: ++m_periods; return std::make_unique<CGEMS_PGX_PeriodParameters>();
        case 3: return std::make_unique<CGEXXChangeState>(State());
        case 4: return std::make_unique<CGEMSSessionInfo>(m_script.Text());
        case 5: {
            auto identity = std::make_unique<CGEMSIDInfo>();
            identity->target = m_script.Number(4);
            return identity;
        }
        case 6: {
            const int form = m_script.Number(m_forms->forms.Count());
            return std::make_unique<CGEMSDoQuester>(
                form, m_forms->forms[std::clamp(form, 0, m_forms->forms.Count() - 1)]);
        }
        case 7: return std::make_unique<CGEMMEndReplay>();
        case 8: return std::make_unique<CGEMSTime>(m_script.Number(100), m_script.Flag());
        case 9: return std::make_unique<CGEMS_PGX_Unlock>();
        case 10: return std::make_unique<CGEMS_PGX_CheckerMessage>(Period(), State(), m_script.Number(64));
        case 11: return std::make_unique<CGEMS_PGX_DBReplace>(Period(), Tables());
        case 12:
        case 13: return Modify();
        case 14:
            return std::make_unique<CGESM_PGX_StageDone>(Period(), State(), kNoElement, kNoElement,
                                                         Changes());
        default: return std::make_unique<CGEMS_PGX_GoStage>(Period(), State());
        }
    }

    CMultiVarTable Tables() {
        CMultiVarTable tables = MakeContext(
            "globals: Period Profit | 1 0; subjects: Subject Group Profit Price | 1 1 0 0 | 2 1 0 0",
            m_script.OneOf(kScopes));
        for (int count = m_script.Below(3); count > 0; --count) {
            tables.CreateTable(m_script.OneOf(kTables)) = Records();
        }
        return tables;
    }

    CVarTable Records() {
        CVarTable records;
        for (int count = m_script.Below(4); count > 0; --count) {
            records.FindOrAddVariable(m_script.OneOf(kVariables), m_script.Value());
        }
        records.SetRecordCount(m_script.Below(kRecords));
        return records;
    }

    // What the server confirms of a subject's entries.
    QIVDBModificationArray Changes() {
        QIVDBModificationArray changes;
        for (int count = m_script.Below(4); count > 0; --count) {
            changes.push_back({m_script.OneOf(kTables), m_script.OneOf(kVariables), m_script.Number(kRecords),
                               m_script.Value()});
        }
        return changes;
    }

    std::unique_ptr<CGameEvent> Modify() {
        auto message = std::make_unique<CGEMS_PGX_DBModify>();
        for (int count = 1 + m_script.Below(2); count > 0; --count) {
            CLongArray records(m_script.Below(kRecords));
            std::ranges::generate(records, [&] { return m_script.Number(2 * kRecords); });
            message->AddModification({.period = Period(),
                                      .operation = static_cast<DBOperation>(m_script.Number(3)),
                                      .table = m_script.OneOf(kTables),
                                      .recordNrs = records,
                                      .values = Records()});
        }
        return message;
    }

    Script m_script;
    const CPGXGenParam* m_background = nullptr;
    const QIVQuester* m_forms = nullptr;
    int m_periods = 0;
    MemoryLan m_lan;
    ScriptedServer m_server{*this, m_lan};
    TestClient m_client{world.loop, m_lan};
};

}  // namespace
}  // namespace murvel::test

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked(
        [] { return murvel::test::RepeatedSeeds("client_events_fuzzer"); });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const murvel::test::MemoryBudget budget(size);
    murvel::test::ScriptedClient({reinterpret_cast<const char*>(data), size}).Play();
    return 0;
}
