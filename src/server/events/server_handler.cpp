/*
 * Routes each event to the part of the session, or to the run, that handles it. Events that need
 * no running game or questionnaire go straight to the session's parts. Those of a run pass through
 * two templates that look up the run and the player behind `event.source`, and drop the event when
 * either is absent. The handler keeps no state but the session reference, so every call sees the
 * run and players as they are at that moment.
 */
#include "server/events/server_handler.h"

#include <span>

#include "messaging/events/questionnaire_events.h"
#include "messaging/events/responses.h"
#include "messaging/events/server_events.h"
#include "messaging/events/session_events.h"
#include "server/session.h"

namespace murvel {

// The local pointer keeps a run alive that ends itself in the call.
template <typename Event>
void CSrvrGEHandler::PassToGame(void (CGame::*operation)(CPlayer&, const Event&), const Event& event) {
    const std::shared_ptr<CGame> game = m_session.Runs().GetGameUnderWay();
    // An event that comes after the game has ended, or whose source belongs to no player, ends
    // here without a message.
    if (CPlayer* player = m_session.Clients().GetPlayer(event.source); game && player) {
        ((*game).*operation)(*player, event);
    }
}

template <typename Event>
void CSrvrGEHandler::PassToQuestionnaire(void (QuestionnaireRun::*operation)(CPlayer&, const Event&),
                                         const Event& event) {
    const std::shared_ptr<QuestionnaireRun> questionnaire = m_session.Runs().GetCurrentQuestionnaire();
    if (CPlayer* player = m_session.Clients().GetPlayer(event.source); questionnaire && player) {
        ((*questionnaire).*operation)(*player, event);
    }
}

void CSrvrGEHandler::OnClientInfo(CGESMClientInfo& event) {
    // Before the session has started, client information can only complete the conditions for the
    // start. Afterwards it comes from a client whose player already exists, so that client is
    // brought back to where the player stands.
    if (!m_session.Runs().IsSessionStarted()) {
        m_session.Runs().StartSessionIfReady();
    } else if (CPlayer* player = m_session.Clients().GetPlayer(event.source)) {
        m_session.Restorer().RestoreClient(*player);
    }
}

void CSrvrGEHandler::OnTimeLog(CGESMTimeLog& event) {
    m_session.Files().WriteTimeFileRow(event);
}

void CSrvrGEHandler::OnStartGameOrQuester(CGEMMStartGameOrQuester& event) {
    // The event does not own the run. Once the run is gone, `lock()` gives an empty pointer, and
    // that is what Start receives.
    m_session.Runs().Start(event.run.lock());
}

void CSrvrGEHandler::OnAutoChangeState(CGEMMAutoChangeState& event) {
    if (event.newState == SubjectState::NOSTATE) {
        return;
    }
    CPlayer* named = m_session.Clients().GetPlayer(event.player);
    // A player found by the event becomes a range of one, so one loop serves both cases. When the
    // lookup gives null, the event concerns all players.
    for (CPlayer& player : named != nullptr ? std::span(named, 1) : m_session.Clients().Players()) {
        // Without an old state, players only move forward: with a new state of rank 5, a player at
        // 3 moves, while those at 5 and 7 stay. With an old state, only players exactly in it
        // move, whichever way the new state lies.
        const bool moves = event.oldState == SubjectState::NOSTATE ? player.GetState() < event.newState
                                                                   : player.GetState() == event.oldState;
        if (moves) {
            m_session.Events().SendToPlayer(player, CGEXXChangeState(event.newState));
            m_session.State().SetPlayerState(player, event.newState);
        }
    }
}

void CSrvrGEHandler::OnTreatTimer(CGEMMTreatTimer& /*event*/) {
    m_session.Timers().OnTreatTimer();
}

void CSrvrGEHandler::OnUpdateToDo(CGEMMUpdateToDo& /*event*/) {
    m_session.Windows().RunUpdateList();
}

void CSrvrGEHandler::OnNextPeriod(CGEMMNextPeriod& event) {
    // No player is looked up, since the event concerns the whole game. The pointer lives until the
    // call returns, as in PassToGame.
    if (const std::shared_ptr<CGame> game = m_session.Runs().GetGameUnderWay()) {
        game->OnNextPeriod(event);
    }
}

void CSrvrGEHandler::OnStateReached(CGEMMStateReached& event) {
    PassToGame(&CGame::OnStateReached, event);
}

void CSrvrGEHandler::OnAnswerBancrupt(CGESMAnswerBancrupt& event) {
    PassToGame(&CGame::OnAnswerBancrupt, event);
}

void CSrvrGEHandler::OnStageDone(CGESM_PGX_StageDone& event) {
    PassToGame(&CGame::OnStageDone, event);
}

void CSrvrGEHandler::OnContract(CGESM_PGX_Contract& event) {
    PassToGame(&CGame::OnContract, event);
}

void CSrvrGEHandler::OnPlotInput(CGESM_PGX_PlotInput& event) {
    PassToGame(&CGame::OnPlotInput, event);
}

void CSrvrGEHandler::OnChat(CGESM_PGX_Chat& event) {
    PassToGame(&CGame::OnChat, event);
}

void CSrvrGEHandler::OnLogging(CGESM_Logging& event) {
    PassToGame(&CGame::OnLogging, event);
}

void CSrvrGEHandler::OnQuesterDone(CGESMQuesterDone& event) {
    PassToQuestionnaire(&QuestionnaireRun::OnQuesterDone, event);
}

void CSrvrGEHandler::OnAdressDone(CGESMAdressDone& event) {
    PassToQuestionnaire(&QuestionnaireRun::OnAdressDone, event);
}

}  // namespace murvel
