// How the session drives a treatment or a questionnaire. A document makes the run and keeps it; the session
// shares it while it runs. Except where noted, the calls come from the event handler, so whatever the run
// posts is handled after it has returned. A player is always the slot whose connection sent the event.
#pragma once

#include "calc/context/later_scheduler.h"
#include "messaging/event_handler.h"

namespace murvel {

class CPGXGameParam;  // NOLINT(cppcoreguidelines-virtual-class-destructor): see its definition
class CPlayer;

class SessionRun {
public:
    virtual ~SessionRun() = default;

    // Tells a client that has come back where it stands, with EventPath::SendDirectly.
    virtual void RestoreClient(CPlayer& player) = 0;
};

// What the experimenter has decided about a bankrupt subject.
struct BankruptcyDecision {
    enum class Choice { SubjectContinues, OtherSubjectContinues };

    Choice choice = Choice::SubjectContinues;
    // The increase of the credit limit, when the same subject continues.
    double amount = 0;
};

// The run of a treatment. It ends by calling RunControl::EndGame.
class CGame : public SessionRun {
public:
    virtual const CPGXGameParam& GetGameParam() const = 0;

    // Called once, with every slot filled, every subject Ready and the period at -1. The calls below come
    // only after it.
    virtual void StartGame() = 0;

    virtual void OnStateReached(CPlayer& player, const CGEMMStateReached& event) = 0;
    virtual void OnNextPeriod(const CGEMMNextPeriod& event) = 0;
    virtual void OnAnswerBancrupt(CPlayer& player, const CGESMAnswerBancrupt& event) = 0;
    virtual void OnStageDone(CPlayer& player, const CGESM_PGX_StageDone& event) = 0;
    virtual void OnContract(CPlayer& player, const CGESM_PGX_Contract& event) = 0;
    virtual void OnPlotInput(CPlayer& player, const CGESM_PGX_PlotInput& event) = 0;
    virtual void OnChat(CPlayer& player, const CGESM_PGX_Chat& event) = 0;
    virtual void OnLogging(CPlayer& player, const CGESM_Logging& event) = 0;

    // Returns the seconds until the program runs again, or a negative number when it does not.
    virtual double RunLaterEvent(const LaterProgram& program) = 0;

    // Comes from outside the handler, so that the room goes on while the experimenter is asked. Make the
    // change itself in EventPath::Perform.
    virtual void LeaveStage(CPlayer& player) = 0;

    // The player is in a state that answers a bankruptcy question.
    virtual void DecideBankruptcy(CPlayer& player, const BankruptcyDecision& decision) = 0;

    // The experimenter wants the treatment to end with the current period. The run clears it.
    bool stopAfterPeriod = false;
};

// The run of a questionnaire. It ends by calling RunControl::EndQuestionnaire.
class QuestionnaireRun : public SessionRun {
public:
    // Called once, with every subject Ready.
    virtual void Start() = 0;

    virtual void OnQuesterDone(CPlayer& player, const CGESMQuesterDone& event) = 0;
    virtual void OnAdressDone(CPlayer& player, const CGESMAdressDone& event) = 0;
};

}  // namespace murvel
