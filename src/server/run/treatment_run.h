// The run of one treatment. This class only hands each of the session's calls to the part that it concerns:
//
//     PeriodFlow      start, periods, repetition and end
//     StageScheduler  who enters and leaves which stage, and when
//     Responses       button presses, contracts, plot inputs and chat lines
//     Accounts        profits, payments and bankruptcy
#pragma once

#include <memory>

#include "server/session_run.h"

namespace murvel {

class Session;

class CPGXGame final : public CGame {
public:
    // The treatment is shared with its document and may be started any number of times. While it runs, only
    // the parameter table's coming periods may change. The run compiles it at each start, and shifts the
    // period counts of its background for as long as it repeats itself.
    CPGXGame(Session& session, std::shared_ptr<CPGXGameParam> treatment);
    ~CPGXGame() override;

    const CPGXGameParam& GetGameParam() const override;
    void StartGame() override;
    void RestoreClient(CPlayer& player) override;

    void OnStateReached(CPlayer& player, const CGEMMStateReached& event) override;
    void OnNextPeriod(const CGEMMNextPeriod& event) override;
    void OnAnswerBancrupt(CPlayer& player, const CGESMAnswerBancrupt& event) override;
    void OnStageDone(CPlayer& player, const CGESM_PGX_StageDone& event) override;
    void OnContract(CPlayer& player, const CGESM_PGX_Contract& event) override;
    void OnPlotInput(CPlayer& player, const CGESM_PGX_PlotInput& event) override;
    void OnChat(CPlayer& player, const CGESM_PGX_Chat& event) override;
    void OnLogging(CPlayer& player, const CGESM_Logging& event) override;
    double RunLaterEvent(const LaterProgram& program) override;

    // Asks the experimenter first when the stage has input.
    void LeaveStage(CPlayer& player) override;
    void DecideBankruptcy(CPlayer& player, const BankruptcyDecision& decision) override;

private:
    struct Parts;

    // Shared, so that an action that waits in the event queue can tell whether the run is still there.
    std::shared_ptr<Parts> m_parts;
};

}  // namespace murvel
