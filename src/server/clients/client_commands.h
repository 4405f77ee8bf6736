// What the experimenter can do to the clients, from the menus and the clients' table. Refusals show their
// own messages, and the windows hear of every change.
#pragma once

#include <optional>
#include <vector>

#include "server/clients/player.h"
#include "server/files/write_warning.h"

namespace murvel {

class CGEServerSocket;
class CPlayer;
class Network;
class Session;

class ClientCommands {
public:
    ClientCommands(QIVApp& app, Session& session, Network& network)
        : m_session(session), m_network(network), m_warning(app) {}

    // The order of the unassigned clients decides who becomes which subject.
    void SortClients();
    void ShuffleClients();
    // Puts one unassigned client in the place of another.
    void MoveClient(const CGEServerSocket& client, const CGEServerSocket& target);
    // Warns once if the file cannot be written.
    void SaveClientOrder();
    // The same, unless the file holds that order already: a client that comes back as it was changes nothing.
    void SaveChangedClientOrder();
    void RestoreClientOrder();

    // Gives a free slot to an unassigned client and brings that into the session.
    void AssignClient(CGEServerSocket& client, CPlayer& slot);
    // Closes the connections, which must all be different.
    void DiscardClients(const std::vector<CGEServerSocket*>& clients);

    // Asks every client of the saved order to connect again. Returns at once.
    void RestartAllClients();
    // Goes on from the tables that an earlier session saved last.
    void ReloadDatabase();

private:
    Session& m_session;
    Network& m_network;
    WriteWarning m_warning;
    // What the file holds, if this program wrote it.
    std::optional<std::vector<ClientIdentity>> m_savedOrder;
};

}  // namespace murvel
