// Owns the subject slots and the connections, and binds the one to the other. A slot belongs to a client's
// name: whoever connects under that name gets it back. Free slots go to the connections in list order.
#pragma once

#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/clients/player.h"
#include "server/clients/server_socket.h"

namespace murvel {

class WindowRefresh;

class CClientMatcher {
public:
    explicit CClientMatcher(WindowRefresh& windows) : m_windows(windows) {}

    // Slots

    // The first call makes the slots. Later ones only say whether there are that many.
    bool SetNumberOfSubjects(int count);
    // 0 before the first treatment.
    int GetNumberOfSubjects() const { return static_cast<int>(m_players.size()); }
    int GetNumberOfFreeSlots() const;
    std::span<CPlayer> Players() { return m_players; }
    std::span<const CPlayer> Players() const { return m_players; }
    // Null for any number that is no slot's index.
    CPlayer* GetPlayer(int index);

    // Connections

    int GetConnectionCount() const { return static_cast<int>(m_connections.size()); }
    // In list order.
    std::vector<CGEServerSocket*> GetConnections() const;
    std::vector<CGEServerSocket*> GetUnassignedConnections() const;
    // Null when no connection has that name.
    CGEServerSocket* FindConnection(const std::string& name);

    CGEServerSocket& AddClient(std::unique_ptr<CGESocket> socket, ConnectionObserver& observer);
    // Closes and destroys the connection. Its slot keeps the client's name.
    void RemoveClient(CGEServerSocket& connection);
    // Names the connection. It replaces an older one of that name, and takes the slot of that name.
    void OnClientInfo(CGEServerSocket& connection, ClientIdentity identity);

    // Matching

    // Whether there are slots, a connection for each, and no connection without a name.
    bool HasEnoughNamedClients() const;
    // Fills the free slots, if there are enough named clients.
    bool AssignClients();
    // False unless the slot is free and the connection named and unassigned.
    bool AssignConnectionToSlot(CPlayer& player, CGEServerSocket& connection);

    // The order of the list

    void MoveConnection(const CGEServerSocket& connection, const CGEServerSocket& target);
    // These two leave the assigned connections in their places. Sorting puts "c9" before "c10".
    void SortClients();
    void ShuffleClients();
    // False once there are slots, and after a message when the names are not those of the connections.
    bool RestoreClientOrder(const std::vector<std::string>& names);

private:
    using Connections = std::vector<std::shared_ptr<CGEServerSocket>>;

    void Bind(CPlayer& player, CGEServerSocket& connection);
    Connections::iterator Find(const CGEServerSocket& connection);
    // The first in list order; an empty name finds the first connection without one.
    CGEServerSocket* FindByName(const std::string& name);
    // The free or taken slot of the lowest index that has the name.
    CPlayer* FindSlotByName(const std::string& name);
    void ReorderUnassigned(const std::vector<CGEServerSocket*>& order);

    WindowRefresh& m_windows;
    std::vector<CPlayer> m_players;
    Connections m_connections;
    // A hello, and what the session does after it, finds its name and counts here rather than going through
    // the room, so that a room's hellos cost what they bring. A connection gets its name once, and no two
    // connections have one name.
    std::unordered_map<std::string, CGEServerSocket*> m_connectionOfName;
    std::set<std::pair<std::string, int>> m_slotsByName;
    int m_unnamedConnections = 0;
    int m_freeSlots = 0;
};

}  // namespace murvel
