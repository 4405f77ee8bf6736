// Sorvane's event handler. It passes each event to the part of the session, or the run, that it concerns.
#pragma once

#include "messaging/event_handler.h"

namespace murvel {

class CGame;
class CPlayer;
class QuestionnaireRun;
class Session;

class CSrvrGEHandler : public CGEHandler {
public:
    // Only a reference is kept, so the session must outlive the handler.
    explicit CSrvrGEHandler(Session& session) : m_session(session) {}

    void OnClientInfo(CGESMClientInfo& event) override;
    void OnTimeLog(CGESMTimeLog& event) override;
    void OnStartGameOrQuester(CGEMMStartGameOrQuester& event) override;
    void OnAutoChangeState(CGEMMAutoChangeState& event) override;
    void OnTreatTimer(CGEMMTreatTimer& event) override;
    void OnUpdateToDo(CGEMMUpdateToDo& event) override;

    // From here to OnLogging, the events reach the game under way and are dropped when there is
    // none. All but OnNextPeriod also need a player for their source.
    void OnNextPeriod(CGEMMNextPeriod& event) override;
    void OnStateReached(CGEMMStateReached& event) override;
    void OnAnswerBancrupt(CGESMAnswerBancrupt& event) override;
    void OnStageDone(CGESM_PGX_StageDone& event) override;
    void OnContract(CGESM_PGX_Contract& event) override;
    void OnPlotInput(CGESM_PGX_PlotInput& event) override;
    void OnChat(CGESM_PGX_Chat& event) override;
    void OnLogging(CGESM_Logging& event) override;

    // These two need a current questionnaire and a player for their source.
    void OnQuesterDone(CGESMQuesterDone& event) override;
    void OnAdressDone(CGESMAdressDone& event) override;

private:
    // Both templates are defined in the .cpp file, so only code there can instantiate them. The
    // operation must take the event as const, although the handlers receive it as non-const.
    template <typename Event>
    void PassToGame(void (CGame::*operation)(CPlayer&, const Event&), const Event& event);
    template <typename Event>
    void PassToQuestionnaire(void (QuestionnaireRun::*operation)(CPlayer&, const Event&), const Event& event);

    Session& m_session;
};

}  // namespace murvel
