// Where the room stands: the current period, the subjects' states, and how many subjects are in each.
#pragma once

#include <map>

#include "model/subject_state.h"

namespace murvel {

class CClientMatcher;
class CGEHandler;
class CPlayer;
class WindowRefresh;

class CServerState {
public:
    CServerState(CClientMatcher& clients, CGEHandler& handler, WindowRefresh& windows)
        : m_clients(clients), m_handler(handler), m_windows(windows) {}

    // From 0, practice periods included; -1 before the first.
    int GetCurrentPeriod() const { return m_period; }
    void SetCurrentPeriod(int period) { m_period = period; }

    // Before the session has started nobody is counted, and this is true of any state.
    bool AllIn(int state) const;

    // The only way in which a state changes. It posts a CGEMMStateReached, even for the same state again,
    // which replaces the subject's pending one and its pending timeout. It tells the client nothing.
    void SetPlayerState(CPlayer& player, int state);
    void SetAllPlayersState(int state);

    // For the clients' table and the GameSafe's export.
    StageStateNames& StateNames() { return m_names; }

private:
    CClientMatcher& m_clients;
    CGEHandler& m_handler;
    WindowRefresh& m_windows;
    int m_period = -1;
    int m_countedClients = 0;
    std::map<int, int> m_clientsInState;
    StageStateNames m_names;
};

}  // namespace murvel
