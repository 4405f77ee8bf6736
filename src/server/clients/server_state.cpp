/*
 * Keeps a counter for each state in step with the subjects' own states, so that AllIn compares two
 * numbers instead of visiting each subject.
 */
#include "server/clients/server_state.h"

#include <memory>

#include "messaging/events/server_events.h"
#include "server/clients/client_matcher.h"
#include "server/window_refresh.h"

namespace murvel {

bool CServerState::AllIn(int state) const {
    const auto counter = m_clientsInState.find(state);
    return (counter != m_clientsInState.end() ? counter->second : 0) == m_countedClients;
}

void CServerState::SetPlayerState(CPlayer& player, int state) {
    if (int& leaving = m_clientsInState[player.m_state]; leaving > 0) {
        --leaving;
    } else {
        // A subject is counted from its first change on.
        ++m_countedClients;
    }
    // With three counted subjects in one state, the first to move on makes the counters 2 and 1,
    // and AllIn is true of neither state until the third has followed.
    ++m_clientsInState[state];
    player.m_state = state;
    m_windows.NoteClientsChanged();
    m_handler.PostEvent(std::make_unique<CGEMMStateReached>(player.GetIndex(), m_period, state));
}

void CServerState::SetAllPlayersState(int state) {
    for (CPlayer& player : m_clients.Players()) {
        SetPlayerState(player, state);
    }
}

}  // namespace murvel
