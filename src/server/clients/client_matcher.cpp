/*
 * Keeps a list of connections and a fixed row of slots, tied to each other by a pointer on both
 * sides. A connection enters the list unnamed, gets its name in OnClientInfo, and is then bound
 * either to the slot that already carries this name or, later, to a free one. Two name indexes and
 * two counters mirror the list and the slots, so each change of a name or a binding must update
 * them too. List order matters because AssignClients fills the free slots from it.
 */
#include "server/clients/client_matcher.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "foundation/app/dialogs.h"
#include "foundation/app/random.h"
#include "server/window_refresh.h"

namespace murvel {
namespace {

// For "c10" the last other character is at 0, so 3 - 1 = 2 digits. For a name of digits only, or
// an empty one, the search gives npos, which wraps to 0 when 1 is added, and the whole length
// counts.
std::size_t TrailingDigits(const std::string& name) {
    return name.size() - (name.find_last_not_of("0123456789") + 1);
}

// The name with its trailing number padded with zeros to that width.
std::string SortKey(std::string name, std::size_t width) {
    // The width must be no less than the number of digits, or the unsigned difference wraps
    // around. With width 2, "c9" becomes "c09" and sorts before "c10".
    const std::size_t digits = TrailingDigits(name);
    return name.insert(name.size() - digits, width - digits, '0');
}

}  // namespace

bool CClientMatcher::SetNumberOfSubjects(int count) {
    // Slots are added only while there are none. Connections point to their slots, so the vector
    // must not grow once they can be bound.
    if (m_players.empty()) {
        for (int index = 0; index < count; ++index) {
            m_players.emplace_back(index);
        }
        m_freeSlots = GetNumberOfSubjects();
        m_windows.NoteClientsChanged();
    }
    return count == GetNumberOfSubjects();
}

int CClientMatcher::GetNumberOfFreeSlots() const {
    return m_freeSlots;
}

CPlayer* CClientMatcher::GetPlayer(int index) {
    return index >= 0 && index < GetNumberOfSubjects() ? &m_players[index] : nullptr;
}

std::vector<CGEServerSocket*> CClientMatcher::GetConnections() const {
    std::vector<CGEServerSocket*> connections;
    for (const auto& connection : m_connections) {
        connections.push_back(connection.get());
    }
    return connections;
}

std::vector<CGEServerSocket*> CClientMatcher::GetUnassignedConnections() const {
    std::vector<CGEServerSocket*> connections = GetConnections();
    std::erase_if(connections, [](const CGEServerSocket* connection) { return connection->GetPlayer(); });
    return connections;
}

CGEServerSocket* CClientMatcher::FindConnection(const std::string& name) {
    return FindByName(name);
}

CGEServerSocket& CClientMatcher::AddClient(std::unique_ptr<CGESocket> socket, ConnectionObserver& observer) {
    CGEServerSocket& connection =
        *m_connections.emplace_back(std::make_shared<CGEServerSocket>(std::move(socket), observer));
    // Until it gives its name or goes, this connection keeps HasEnoughNamedClients false.
    ++m_unnamedConnections;
    m_windows.NoteClientsChanged();
    return connection;
}

void CClientMatcher::RemoveClient(CGEServerSocket& connection) {
    const auto place = Find(connection);
    if (place == m_connections.end()) {
        return;
    }
    // Both pointers are cut, but the slot keeps its identity and its entry in m_slotsByName, by
    // which a returning client finds it. All of this comes before the erase, which may destroy the
    // connection.
    if (CPlayer* player = std::exchange(connection.m_player, nullptr)) {
        player->m_connection = nullptr;
        ++m_freeSlots;
    }
    if (!connection.IsNamed()) {
        --m_unnamedConnections;
    } else if (const auto named = m_connectionOfName.find(connection.GetClientName());
               named != m_connectionOfName.end() && named->second == &connection) {
        m_connectionOfName.erase(named);
    }
    m_connections.erase(place);
    m_windows.NoteClientsChanged();
}

void CClientMatcher::OnClientInfo(CGEServerSocket& connection, ClientIdentity identity) {
    // The older connection goes first, so that its name and slot are free when this one takes
    // them. The new name must not be empty: the lookup would then give the first unnamed
    // connection, perhaps this very one. ClientGate turns such messages away.
    if (CGEServerSocket* older = FindByName(identity.name)) {
        RemoveClient(*older);
    }
    if (connection.IsNamed()) {
        m_connectionOfName.erase(connection.GetClientName());
    } else {
        --m_unnamedConnections;
    }
    connection.m_identity = std::move(identity);
    if (connection.IsNamed()) {
        m_connectionOfName[connection.GetClientName()] = &connection;
    } else {
        ++m_unnamedConnections;
    }
    if (CPlayer* player = FindSlotByName(connection.GetClientName())) {
        Bind(*player, connection);
    }
    m_windows.NoteClientsChanged();
}

bool CClientMatcher::HasEnoughNamedClients() const {
    return !m_players.empty() && m_connections.size() >= m_players.size() && m_unnamedConnections == 0;
}

bool CClientMatcher::AssignClients() {
    if (!HasEnoughNamedClients()) {
        return false;
    }
    // There are at least as many connections as slots, and each bound connection fills one slot,
    // so the unassigned ones suffice and next cannot run past the end. With 4 slots, 5 connections
    // and 1 pair bound, 3 free slots draw on 4 connections.
    const std::vector<CGEServerSocket*> unassigned = GetUnassignedConnections();
    auto next = unassigned.begin();
    for (CPlayer& player : m_players) {
        if (player.GetConnection() == nullptr) {
            Bind(player, **next++);
        }
    }
    return true;
}

bool CClientMatcher::AssignConnectionToSlot(CPlayer& player, CGEServerSocket& connection) {
    if (player.GetConnection() || connection.GetPlayer() || !connection.IsNamed() ||
        Find(connection) == m_connections.end()) {
        return false;
    }
    // The list cannot be empty here, as Find has just met the connection in it. The others keep
    // their order among themselves.
    MoveConnection(connection, *m_connections.front());
    Bind(player, connection);
    return true;
}

void CClientMatcher::MoveConnection(const CGEServerSocket& connection, const CGEServerSocket& target) {
    const auto from = Find(connection);
    const auto to = Find(target);
    if (from == m_connections.end() || to == m_connections.end()) {
        return;
    }
    // The connection ends up in the target's place and those between shift by one. In a, b, c, d,
    // moving a to c gives b, c, a, d, and moving d to b gives a, d, b, c.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    m_windows.NoteClientsChanged();
}

void CClientMatcher::SortClients() {
    std::size_t width = 0;
    for (const auto& connection : m_connections) {
        width = std::max(width, TrailingDigits(connection->GetClientName()));
    }
    std::vector<CGEServerSocket*> order = GetUnassignedConnections();
    // Names such as "c9" and "c09" can get the same key; the stable sort then leaves them in their
    // list order.
    std::ranges::stable_sort(order, {}, [width](const CGEServerSocket* connection) {
        return SortKey(connection->GetClientName(), width);
    });
    ReorderUnassigned(order);
}

void CClientMatcher::ShuffleClients() {
    std::vector<CGEServerSocket*> order = GetUnassignedConnections();
    // Every order is equally likely only if RandomInteger(index) draws evenly from 0 to index,
    // both included.
    for (int index = 1; index < std::ssize(order); ++index) {
        std::swap(order[index], order[RandomInteger(index)]);
    }
    ReorderUnassigned(order);
}

bool CClientMatcher::RestoreClientOrder(const std::vector<std::string>& names) {
    if (!m_players.empty()) {
        return false;
    }
    if (m_connections.size() != names.size()) {
        ShowMessage(m_connections.size() < names.size() ? "The last time more clients were connected."
                                                        : "The last time less clients were connected.");
        return false;
    }
    std::vector<CGEServerSocket*> order;
    std::unordered_set<const CGEServerSocket*> ordered;
    ordered.reserve(m_connections.size());
    for (const std::string& name : names) {
        CGEServerSocket* connection = FindByName(name);
        // Equal counts, no unknown name and no repeated one together mean that the order holds
        // each connection once, as ReorderUnassigned needs. With c1 and c2 connected, the names
        // c1, c1 fail at the second. Nothing has been moved by then.
        if (connection == nullptr || !ordered.insert(connection).second) {
            ShowMessage(
                "The connected clients have not the same names as the clients in the previous session.");
            return false;
        }
        order.push_back(connection);
    }
    ReorderUnassigned(order);
    return true;
}

void CClientMatcher::Bind(CPlayer& player, CGEServerSocket& connection) {
    // The old name and the old connection are still needed for the index and the count, so both
    // are dealt with before the slot is overwritten. Only a slot that was free lowers the count.
    if (!player.GetName().empty()) {
        m_slotsByName.erase({player.GetName(), player.GetIndex()});
    }
    if (connection.IsNamed()) {
        m_slotsByName.emplace(connection.GetClientName(), player.GetIndex());
    }
    m_freeSlots -= player.m_connection == nullptr ? 1 : 0;
    player.m_identity = connection.m_identity;
    player.m_connection = &connection;
    connection.m_player = &player;
    m_windows.NoteClientsChanged();
}

CClientMatcher::Connections::iterator CClientMatcher::Find(const CGEServerSocket& connection) {
    return std::ranges::find_if(m_connections,
                                [&](const auto& listed) { return listed.get() == &connection; });
}

CGEServerSocket* CClientMatcher::FindByName(const std::string& name) {
    if (name.empty()) {
        const auto unnamed = std::ranges::find_if_not(m_connections, &CGEServerSocket::IsNamed);
        return unnamed != m_connections.end() ? unnamed->get() : nullptr;
    }
    const auto named = m_connectionOfName.find(name);
    return named != m_connectionOfName.end() ? named->second : nullptr;
}

CPlayer* CClientMatcher::FindSlotByName(const std::string& name) {
    if (name.empty()) {
        const auto unnamed = std::ranges::find(m_players, name, &CPlayer::GetName);
        return unnamed != m_players.end() ? &*unnamed : nullptr;
    }
    // The pairs sort by name and then by index, so the search from index 0 meets the lowest slot
    // of that name. It may also land on the next greater name, hence the comparison.
    const auto slot = m_slotsByName.lower_bound({name, 0});
    return slot != m_slotsByName.end() && slot->first == name ? &m_players[slot->second] : nullptr;
}

// Puts these, which are the unassigned connections, into the places that the unassigned ones have now.
void CClientMatcher::ReorderUnassigned(const std::vector<CGEServerSocket*>& order) {
    // Works on a copy, so that the old list keeps alive a connection whose place is overwritten
    // before it is put elsewhere. With B assigned, the list a, B, c and the order c, a give c, B,
    // a.
    Connections reordered = m_connections;
    auto next = order.begin();
    for (auto& place : reordered) {
        if (place->GetPlayer() == nullptr) {
            place = (*next++)->shared_from_this();
        }
    }
    m_connections = std::move(reordered);
    m_windows.NoteClientsChanged();
}

}  // namespace murvel
