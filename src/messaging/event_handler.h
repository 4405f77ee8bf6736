// Handles events one at a time on the GUI thread. Each program derives a handler that overrides the
// operations of the classes that concern it; all other events are ignored.
#pragma once

#include <functional>
#include <memory>

#include "messaging/event_queue.h"
#include "messaging/game_event.h"

// MURVEL_PERSISTENT for an event class, together with the handler operation that it reaches.
#define MURVEL_EVENT(storedName, operation)                 \
    MURVEL_PERSISTENT(storedName)                           \
    void Dispatch(::murvel::CGEHandler& handler) override { \
        handler.operation(*this);                           \
    }

namespace murvel {

class CGEMMAutoChangeState;
class CGEMMEndReplay;
class CGEMMNextPeriod;
class CGEMMStartGameOrQuester;
class CGEMMStateReached;
class CGEMMTreatTimer;
class CGEMMUpdateToDo;
class CGEMSDoQuester;
class CGEMSIDInfo;
class CGEMSParameters;
class CGEMSSelectGame;
class CGEMSSessionInfo;
class CGEMSTime;
class CGEMSUnBancrupt;
class CGEMS_PGX_CheckerMessage;
class CGEMS_PGX_DBModify;
class CGEMS_PGX_DBReplace;
class CGEMS_PGX_GoStage;
class CGEMS_PGX_PeriodParameters;
class CGEMS_PGX_StartExtProgram;
class CGEMS_PGX_Unlock;
class CGESMAdressDone;
class CGESMAnswerBancrupt;
class CGESMClientInfo;
class CGESMQuesterDone;
class CGESMTimeLog;
class CGESM_Logging;
class CGESM_PGX_Chat;
class CGESM_PGX_Contract;
class CGESM_PGX_PlotInput;
class CGESM_PGX_StageDone;
class CGESSMouseEnter;
class CGESSMouseLeave;
class CGESSResumeUpdate;
class CGESSSuspendUpdate;
class CGEXXChangeState;

class CGEHandler {
public:
    CGEHandler() = default;
    CGEHandler(const CGEHandler&) = delete;
    CGEHandler& operator=(const CGEHandler&) = delete;
    virtual ~CGEHandler() = default;

    // An idle handler handles the event, and all that is posted meanwhile, before the call returns. A busy
    // one only queues it, even while a dialog is open inside an operation. An exception that leaves an
    // operation is reported, and the next event goes on.
    void PostEvent(std::unique_ptr<CGameEvent> event);

    // Runs an action in the place of an event: after those that are pending, and with none in between.
    void Perform(std::function<void()> action);

    // The event is deleted afterwards, so an operation may move its contents away.
    virtual void OnChangeState(CGEXXChangeState&) {}

    // Sorvane to Mirrel
    virtual void OnSessionInfo(CGEMSSessionInfo&) {}
    virtual void OnIDInfo(CGEMSIDInfo&) {}
    virtual void OnEndReplay(CGEMMEndReplay&) {}
    virtual void OnUnBancrupt(CGEMSUnBancrupt&) {}
    virtual void OnTime(CGEMSTime&) {}
    virtual void OnSelectGame(CGEMSSelectGame&) {}
    virtual void OnParameters(CGEMSParameters&) {}
    virtual void OnPeriodParameters(CGEMS_PGX_PeriodParameters&) {}
    virtual void OnGoStage(CGEMS_PGX_GoStage&) {}
    virtual void OnDBReplace(CGEMS_PGX_DBReplace&) {}
    virtual void OnDBModify(CGEMS_PGX_DBModify&) {}
    virtual void OnCheckerMessage(CGEMS_PGX_CheckerMessage&) {}
    virtual void OnStartExtProgram(CGEMS_PGX_StartExtProgram&) {}
    virtual void OnUnlock(CGEMS_PGX_Unlock&) {}
    virtual void OnDoQuester(CGEMSDoQuester&) {}

    // Mirrel to Sorvane, which sends the bankruptcy answer and the responses back as copies
    virtual void OnClientInfo(CGESMClientInfo&) {}
    virtual void OnTimeLog(CGESMTimeLog&) {}
    virtual void OnLogging(CGESM_Logging&) {}
    virtual void OnAnswerBancrupt(CGESMAnswerBancrupt&) {}
    virtual void OnStageDone(CGESM_PGX_StageDone&) {}
    virtual void OnContract(CGESM_PGX_Contract&) {}
    virtual void OnPlotInput(CGESM_PGX_PlotInput&) {}
    virtual void OnChat(CGESM_PGX_Chat&) {}
    virtual void OnQuesterDone(CGESMQuesterDone&) {}
    virtual void OnAdressDone(CGESMAdressDone&) {}

    // Within Sorvane
    virtual void OnAutoChangeState(CGEMMAutoChangeState&) {}
    virtual void OnNextPeriod(CGEMMNextPeriod&) {}
    virtual void OnUpdateToDo(CGEMMUpdateToDo&) {}
    virtual void OnTreatTimer(CGEMMTreatTimer&) {}
    virtual void OnStateReached(CGEMMStateReached&) {}
    virtual void OnStartGameOrQuester(CGEMMStartGameOrQuester&) {}

    // Within Mirrel
    virtual void OnMouseEnter(CGESSMouseEnter&) {}
    virtual void OnMouseLeave(CGESSMouseLeave&) {}
    virtual void OnSuspendUpdate(CGESSSuspendUpdate&) {}
    virtual void OnResumeUpdate(CGESSResumeUpdate&) {}

private:
    void HandleEvent(CGameEvent& event);

    CGEQueue m_queue;
};

}  // namespace murvel
