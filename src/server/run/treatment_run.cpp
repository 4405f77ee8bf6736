/*
 * Passes the session's calls on to the parts of one treatment run, which live together in Parts
 * and work on the same RunContext. Delayed programs and the experimenter's command to leave a
 * stage are handled here, since they involve several parts at once. A program that changes tables
 * follows a fixed order: BeginChanges, execution, then SpreadConsequences.
 */
#include "server/run/treatment_run.h"

#include <utility>

#include "foundation/app/dialogs.h"
#include "server/run/period_flow.h"
#include "server/run/responses/responses.h"
#include "server/run/responses/slide_log.h"

namespace murvel {
namespace {

// Returned by RunLaterEvent in place of a delay when the program is not to run again.
constexpr double kNoRepeat = -1;

bool ConfirmLossOfInput() {
    return ConfirmRiskyAction("WARNING: In this stage, the subject has to make input. "
                              "You do not get this input if you leave the stage.",
                              "OK, leave", "Cancel, not leave");
}

}  // namespace

// The order of the members matters, as they are constructed in it and destroyed in reverse: run
// refers to the treatment, accounts and tables to run, the scheduler to those, and periods comes
// last because it is handed nearly all of them.
struct CPGXGame::Parts {
    Parts(Session& session, std::shared_ptr<CPGXGameParam> sharedTreatment, bool& stopAfterPeriod)
        : treatment(std::move(sharedTreatment)),
          run(session, *treatment),
          periods(run, accounts, tables, scheduler, stopAfterPeriod) {}

    const std::shared_ptr<CPGXGameParam> treatment;
    const RunContext run;
    Accounts accounts{run};
    TableSender tables{run};
    StageScheduler scheduler{run, accounts, tables};
    Responses responses{run, tables, scheduler};
    PeriodFlow periods;
};

CPGXGame::CPGXGame(Session& session, std::shared_ptr<CPGXGameParam> treatment)
    : m_parts(std::make_shared<Parts>(session, std::move(treatment), stopAfterPeriod)) {}

CPGXGame::~CPGXGame() = default;

const CPGXGameParam& CPGXGame::GetGameParam() const {
    return *m_parts->treatment;
}

void CPGXGame::StartGame() {
    m_parts->periods.StartGame();
}

void CPGXGame::RestoreClient(CPlayer& player) {
    m_parts->periods.RestoreClient(player);
}

void CPGXGame::OnStateReached(CPlayer& player, const CGEMMStateReached& event) {
    m_parts->periods.OnStateReached(player, event);
}

void CPGXGame::OnNextPeriod(const CGEMMNextPeriod& event) {
    m_parts->periods.OnNextPeriod(event);
}

void CPGXGame::OnAnswerBancrupt(CPlayer& player, const CGESMAnswerBancrupt& event) {
    m_parts->accounts.OnAnswerBancrupt(player, event);
}

void CPGXGame::DecideBankruptcy(CPlayer& player, const BankruptcyDecision& decision) {
    m_parts->accounts.DecideBankruptcy(player, decision);
}

void CPGXGame::OnStageDone(CPlayer& player, const CGESM_PGX_StageDone& event) {
    m_parts->responses.OnStageDone(player, event);
}

void CPGXGame::OnContract(CPlayer& player, const CGESM_PGX_Contract& event) {
    m_parts->responses.OnContract(player, event);
}

void CPGXGame::OnPlotInput(CPlayer& player, const CGESM_PGX_PlotInput& event) {
    m_parts->responses.OnPlotInput(player, event);
}

void CPGXGame::OnChat(CPlayer& player, const CGESM_PGX_Chat& event) {
    m_parts->responses.OnChat(player, event);
}

void CPGXGame::OnLogging(CPlayer& player, const CGESM_Logging& event) {
    m_parts->tables.BeginChanges();
    AddLogRecord(m_parts->run, player, event);
}

double CPGXGame::RunLaterEvent(const LaterProgram& program) {
    CMultiVarTable& database = m_parts->run.database;
    database.SetScopes(program.scopes);
    // A loader may have replaced the table since.
    if (!m_parts->run.AreScopesOnRecords()) {
        return kNoRepeat;
    }
    // Has to precede the program, or changes that were already sent would go out again together
    // with the new ones.
    m_parts->tables.BeginChanges();
    program.body->Execute(database);
    m_parts->responses.SpreadConsequences();

    if (program.kind != LaterKind::Repeating) {
        return kNoRepeat;
    }
    // The program and its consequences may have moved the scopes, for instance to another subject,
    // and the delay must be read from the program's own records. It is evaluated after each run,
    // so the interval can change from one repetition to the next.
    database.SetScopes(program.scopes);
    return program.delay->EvaluateReal(database);
}

void CPGXGame::LeaveStage(CPlayer& player) {
    // State and period are noted before the question is asked, so that the answer applies only to
    // the stage it was asked about.
    const int state = player.GetState();
    const int period = m_parts->periods.PeriodSerial();
    const QIVStage* stage = m_parts->run.ActiveStageOf(player);
    if (!stage || (stage->HasInput() && !ConfirmLossOfInput())) {
        return;
    }
    // The action may run after the game is gone, so it holds the parts weakly and then does
    // nothing.
    m_parts->run.session.Events().Perform([weakParts = std::weak_ptr(m_parts), &player, state, period] {
        const std::shared_ptr<Parts> parts = weakParts.lock();
        // Both comparisons are needed. If the subject has moved on meanwhile, its state differs;
        // if it has come back to the same state in a later period, only the period tells.
        if (parts && parts->periods.PeriodSerial() == period && player.GetState() == state) {
            parts->scheduler.LeaveStage(player);
        }
    });
}

}  // namespace murvel
