/*
 * Runs a real session for tests, with scripted subjects connected to it in memory or over the
 * loopback interface, and reads back the tables it has written. The constructor prepares the
 * network and opens the session through Reopen, which can be called again to end it and open
 * another in the same folder. Connecting and starting settle before they return, so a test can
 * check the result at once. Over TCP, one held port serves every session of the fixture.
 */
#include "tests/server/support/test_session.h"

#include <algorithm>
#include <stdexcept>

#include <asio/ip/tcp.hpp>
#include <fmt/format.h>

#include "foundation/io/text_stream.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "messaging/transport/tcp_network.h"

namespace murvel::test {
namespace {

// Given to the session in place of a function that saves a document, as the tests have none to
// save.
void SaveEmptyCopy(const std::filesystem::path& path) {
    FileWriter(path).Close();
}

}  // namespace

// Bound but not listening: the system gives the port to nobody else, and the session can still have it.
class TestSession::PortHolder {
public:
    PortHolder() {
        m_socket.open(asio::ip::tcp::v4());
        m_socket.set_option(asio::ip::tcp::socket::reuse_address(true));
        // Port 0 lets the system choose a free one. The option to reuse the address has to be set
        // before this, or it would not apply to the binding.
        m_socket.bind({asio::ip::address_v4::loopback(), 0});
    }

    int Port() const { return m_socket.local_endpoint().port(); }

private:
    asio::io_context m_context;
    // The socket is declared after its context, so that it is built later and destroyed earlier.
    asio::ip::tcp::socket m_socket{m_context};
};

// A file that cannot be opened gives no lines, just like an empty one.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    if (const auto file = TryOpen<TextFileReader>(path)) {
        while (const std::optional<std::string_view> line = file->ReadLine()) {
            lines.emplace_back(*line);
        }
    }
    return lines;
}

std::vector<std::string> TableBlock::Column(std::string_view name) const {
    std::vector<std::string> column;
    for (int row = 0; row < cells.RowCount(); ++row) {
        column.push_back(cells.GetCellByName(name, row));
    }
    return column;
}

// A line holds a first field that is skipped, the treatment, the table's name and then the cells.
// The line where the name or the treatment changes is the header: after "x 1 subjects Period
// Profit", with tabs between, "x 1 subjects 2 30" becomes row 0 with Period 2 and Profit 30. A
// repeated header of the same table and treatment would count as a row.
std::vector<TableBlock> ReadTableBlocks(const std::filesystem::path& path, std::string_view table) {
    std::vector<TableBlock> blocks;
    for (const std::string& line : ReadLines(path)) {
        std::string_view rest = line;
        TakeUntil(rest, '\t');
        const int treatment = ParseLeadingInteger(TakeUntil(rest, '\t')).value_or(0);
        const std::string_view name = TakeUntil(rest, '\t');
        const bool isHeader =
            blocks.empty() || blocks.back().table != name || blocks.back().treatment != treatment;
        if (isHeader) {
            blocks.push_back({treatment, std::string(name), {}});
        }
        CTableData& cells = blocks.back().cells;
        // Taken before the loop, because setting the first cell lets the table grow.
        const int row = cells.RowCount();
        // The loop ends with the text, so an empty last cell is not stored; cells beyond the
        // header's columns are dropped.
        for (int column = 0; !rest.empty(); ++column) {
            const std::string_view cell = TakeUntil(rest, '\t');
            if (isHeader) {
                cells.EnsureColumn(cell);
            } else if (column < cells.ColumnCount()) {
                cells.SetCell(column, row, std::string(cell));
            }
        }
    }
    // The filter comes last because the blocks are told apart by their neighbours: without the
    // table between them, two blocks of the same table would run into one.
    std::erase_if(blocks,
                  [table](const TableBlock& block) { return !table.empty() && block.table != table; });
    return blocks;
}

TestSession::TestSession(Wire wire) {
    // Settling then also waits for the game safe to be synced. The session is null while Reopen
    // changes it, hence the first check.
    world.loop.WaitAlsoWhile([this] { return session && session->GameSafe().IsSyncing(); });
    if (wire == Wire::Loopback) {
        tcpNetwork = MakeTcpNetwork(app);
        // The port must be held before Reopen, which derives the channel from it.
        m_port = std::make_unique<PortHolder>();
    }
    Reopen(kSessionName);
}

TestSession::~TestSession() {
    // The condition refers to this object, so it is taken away before the members go.
    world.loop.WaitAlsoWhile({});
}

void TestSession::Connect(int count) {
    for (; count > 0; --count) {
        // Numbered by all subjects so far: with two present, the next is "c3".
        Connect(fmt::format("c{}", subjects.size() + 1));
    }
}

ScriptedSubject& TestSession::Connect(const std::string& name) {
    ScriptedSubject& subject = subjects.emplace_back(ClientSide(), name, m_port ? m_port->Port() : kBasePort);
    subject.Connect();
    Settle();
    if (tcpNetwork) {
        // Over TCP a subject may have connected before the server has read its name, so this waits
        // until a connection bears it.
        const auto named = [&] {
            return std::ranges::any_of(
                session->Clients().GetConnections(),
                [&](const CGEServerSocket* client) { return client->GetClientName() == name; });
        };
        if (!world.loop.RunUntil(named)) {
            throw std::runtime_error(name + " could not connect.");
        }
    }
    return subject;
}

void TestSession::Start(const std::shared_ptr<CGame>& game) {
    session->Runs().StartTreatmentDoc(game, SaveEmptyCopy);
    Settle();
}

void TestSession::Start(const std::shared_ptr<QuestionnaireRun>& questionnaire) {
    session->Runs().StartQuestionnaireDoc(questionnaire, SaveEmptyCopy);
    Settle();
}

void TestSession::Reopen(const std::string& sessionName) {
    // The old session ends and settles before the new one opens, as both use the same port.
    // Subjects are not connected again.
    session.reset();
    Settle();
    SessionSettings settings(folder.Path());
    settings.sessionName = sessionName;
    if (m_port) {
        // With the base port 7000, a held port of 50000 gives channel 43000.
        settings.channel = m_port->Port() - kBasePort;
    }
    session = Session::Open(app, ServerSide(), settings);
    if (!session) {
        throw std::runtime_error("The session did not open: " + Join(TakeMessages(), " "));
    }
}

std::vector<int> TestSession::States() {
    std::vector<int> states;
    for (const CPlayer& player : session->Clients().Players()) {
        states.push_back(player.GetState());
    }
    return states;
}

// Reads the server's own tables, whereas the method of the same name on a subject reads what that
// subject has received.
double TestSession::Number(std::string_view table, std::string_view variable, int record) {
    return CellNumber(session->Database(), table, variable, record);
}

std::vector<TableBlock> TestSession::Blocks(std::string_view table) {
    // The path comes from the session that is open now, so after Reopen the earlier session's
    // tables are no longer read here.
    return ReadTableBlocks(session->Settings().TablesPath(), table);
}

}  // namespace murvel::test
