/*
 * Turns the experimenter's commands into calls on the session's matcher, runs and event path, and
 * keeps the client order in a text file. Saving takes a snapshot of the names and contact data,
 * writes it and remembers it, so that a later save can be skipped when nothing differs. Restoring
 * and restarting go by the file and not by that memory: the first uses its names, the second its
 * addresses and ports.
 */
#include "server/clients/client_commands.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "server/recovery/database_reload.h"
#include "server/session.h"

namespace murvel {
namespace {

// The client order file has a line for each client, with its name, addresses and restart port between TABs.
using ClientOrder = std::vector<ClientIdentity>;

// Once there are slots, their order counts, because it says who is which subject, and connections
// without a slot are left out. Before that the connections are taken in list order. Entries
// without a name are dropped, since restoring finds clients by name.
ClientOrder CurrentOrder(const CClientMatcher& clients) {
    ClientOrder order;
    for (const CPlayer& player : clients.Players()) {
        order.push_back(player.GetIdentity());
    }
    if (order.empty()) {
        for (const CGEServerSocket* connection : clients.GetConnections()) {
            order.push_back(connection->GetIdentity());
        }
    }
    std::erase_if(order, [](const ClientIdentity& client) { return client.name.empty(); });
    return order;
}

void WriteClientOrder(const std::filesystem::path& path, const ClientOrder& order) {
    SafeFileWriter file(path);
    TextWriter text(file);
    for (const ClientIdentity& client : order) {
        text.WriteLine(fmt::format("{}\t{}\t{}", client.name, client.addresses, client.restartPort));
    }
    file.Commit();
}

// Up to the first empty line. Nothing, after a message, when the file cannot be read.
std::optional<ClientOrder> ReadClientOrder(const std::filesystem::path& path) {
    try {
        TextFileReader file(path);
        ClientOrder order;
        for (auto line = file.ReadLine(); line && !line->empty(); line = file.ReadLine()) {
            // Each TakeUntil leaves the rest of the line for the next field, so the fields must be
            // read in the order in which WriteClientOrder puts them. A port that is missing or no
            // number becomes 0, which RestartAllClients passes over.
            ClientIdentity& client = order.emplace_back();
            client.name = TakeUntil(*line, '\t');
            client.addresses = TakeUntil(*line, '\t');
            client.restartPort = ParseLeadingInteger(*line).value_or(0);
        }
        return order;
    } catch (const FileError&) {
        ShowMessage("Could not open file @lastclt.txt.");
        return std::nullopt;
    }
}

}  // namespace

void ClientCommands::SortClients() {
    m_session.Clients().SortClients();
}

void ClientCommands::ShuffleClients() {
    m_session.Clients().ShuffleClients();
}

void ClientCommands::MoveClient(const CGEServerSocket& client, const CGEServerSocket& target) {
    // Connections that hold a slot stay where they are, so both ends of the move must be
    // unassigned.
    if (client.GetPlayer() == nullptr && target.GetPlayer() == nullptr) {
        m_session.Clients().MoveConnection(client, target);
    }
}

void ClientCommands::SaveClientOrder() {
    const std::filesystem::path path = m_session.Settings().ClientOrderPath();
    ClientOrder order = CurrentOrder(m_session.Clients());
    // Forgotten before the write and set only after it has succeeded. After a failure
    // SaveChangedClientOrder therefore finds no saved order and tries again, even if the clients
    // are the same.
    m_savedOrder.reset();
    try {
        WriteClientOrder(path, order);
        m_savedOrder = std::move(order);
    } catch (const FileError& error) {
        m_warning.Show(path, error, "The clients cannot be restarted from it, nor their order restored.");
    }
}

void ClientCommands::SaveChangedClientOrder() {
    // An empty optional differs from every order, even an empty one, so the file is written when
    // nothing has been saved yet.
    if (m_savedOrder != CurrentOrder(m_session.Clients())) {
        SaveClientOrder();
    }
}

void ClientCommands::RestoreClientOrder() {
    // A treatment that waits for its clients has its slots already, and the matcher would refuse in silence.
    if (m_session.Runs().IsSessionStarted() || m_session.Clients().GetNumberOfSubjects() > 0) {
        ShowMessage("When a treatment has been started, the clients can no longer be moved.");
        return;
    }
    if (const std::optional<ClientOrder> order = ReadClientOrder(m_session.Settings().ClientOrderPath())) {
        std::vector<std::string> names;
        for (const ClientIdentity& client : *order) {
            names.push_back(client.name);
        }
        m_session.Clients().RestoreClientOrder(names);
    }
}

void ClientCommands::AssignClient(CGEServerSocket& client, CPlayer& slot) {
    if (m_session.Clients().AssignConnectionToSlot(slot, client)) {
        // Set only after the matcher has accepted the pair; a refusal leaves the connection as it
        // was. The call below may keep a reference to the slot, because the matcher makes its
        // slots once and does not move them afterwards.
        client.awaitsRestore = true;
        m_session.Events().Perform([this, &slot] { m_session.Restorer().RestoreClient(slot); });
    }
}

void ClientCommands::DiscardClients(const std::vector<CGEServerSocket*>& clients) {
    for (CGEServerSocket* client : clients) {
        m_session.Clients().RemoveClient(*client);
    }
    // The start may have been waiting for one of them to give its name.
    if (!m_session.Runs().IsSessionStarted()) {
        m_session.Events().Perform([this] { m_session.Runs().StartSessionIfReady(); });
    }
}

void ClientCommands::RestartAllClients() {
    // An unreadable file gives an empty list after its message, so nothing is sent. value_or
    // returns the list by value, which keeps it alive for the whole loop.
    for (const ClientIdentity& client :
         ReadClientOrder(m_session.Settings().ClientOrderPath()).value_or(ClientOrder())) {
        if (!client.addresses.empty() && client.restartPort > 0) {
            const std::vector<std::string_view> hosts = Split(client.addresses, ',');
            m_network.Knock({hosts.begin(), hosts.end()}, client.restartPort);
        }
    }
}

void ClientCommands::ReloadDatabase() {
    m_session.Events().Perform([this] { ReloadSavedSession(m_session); });
}

}  // namespace murvel
