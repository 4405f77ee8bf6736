#include "server/run/period_flow.h"

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "messaging/events/server_events.h"
#include "messaging/events/session_events.h"

namespace murvel {

// Also when the treatment repeats, and again when a bankruptcy has held up its first period: a client that
// came back meanwhile has not been told of the treatment.
void PeriodFlow::StartGame() {
    Session& session = m_run.session;
    m_run.treatment.GetBackground().BuildRunTimeTables(session.Programs(), &m_host);
    PrepareTableWindows();
    NameStageStates();

    session.State().SetCurrentPeriod(kNoPeriod);
    session.Tables().InitSessionTable(m_run.SubjectCount(), m_run.Background());
    for (const CPlayer& player : m_run.Players()) {
        m_run.Send(player, SelectionFor(player));
    }
    session.Events().SendToEachPlayer(CGEMSParameters(m_run.Background()));
    m_stopAfterPeriod = false;
    StartNextPeriod();
}

// The windows, and so the tables file, get a column for every variable before any has a value.
void PeriodFlow::PrepareTableWindows() {
    SessionTables& windows = m_run.session.Tables();
    for (const QIVDatabaseInfo& table : m_run.Background().tables) {
        if (table.lifetime != TableLifetime::Period) {
            continue;
        }
        windows.CopyTableText(table.name, *m_run.Background().m_fullContext);
        if (table.name == strSubjects) {
            windows.SetTableCell(strSubjects, strPeriod, m_run.SubjectCount() - 1, "0");
        } else if (table.name != strGlobals) {
            windows.ClearTableCells(table.name);
        }
    }
}

void PeriodFlow::NameStageStates() {
    StageStateNames& names = m_run.session.State().StateNames();
    for (int stage = 0; stage < m_run.StageCount(); ++stage) {
        names.SetStateName(ActiveStateOf(stage), fmt::format("*** {} ***", m_run.Stage(stage).name));
        names.SetStateName(DoneStateOf(stage), fmt::format("- {} -", m_run.Stage(stage).name));
    }
}

CGEMSSelectGame PeriodFlow::SelectionFor(const CPlayer& player) const {
    const bool clearHistory = m_run.Background().numPracticePeriods >= 0;
    return {kTreatmentGameName, player.GetIndex(), clearHistory, m_run.session.Runs().GetTreatmentNumber()};
}

void PeriodFlow::OnStateReached(const CPlayer& player, const CGEMMStateReached& event) {
    const CServerState& room = m_run.session.State();
    const int state = event.newState;
    if (state == SubjectState::Ready) {
        if (room.AllIn(SubjectState::Ready)) {
            StartGame();
        }
        return;
    }
    const bool isWaiting = state >= SubjectState::BeforeStage1 && !IsActiveStageState(state);
    if (!isWaiting || event.period != m_run.Period() || state != player.GetState()) {
        return;
    }
    m_scheduler.RetryWaitingPlayers();
    if (room.AllIn(m_run.GetLastState())) {
        EndPeriod();
    }
}

// The event that it posts replaces the pending arrivals of the other subjects, so a period ends only once.
void PeriodFlow::EndPeriod() {
    m_accounts.UpdateTotalProfit();
    m_tables.SendDatabase();
    m_run.session.Events().PostNextPeriod(m_run.Period() + 1);
}

void PeriodFlow::OnNextPeriod(const CGEMMNextPeriod& event) {
    if (event.nextPeriod == m_run.Period() + 1) {
        m_run.session.Tables().UpdateTablesFromDatabase();
        m_run.database.ClearChanges();
        StartNextPeriod();
    }
}

void PeriodFlow::StartNextPeriod() {
    ++m_periodSerial;
    m_run.session.Timers().StopTimers();
    if (m_accounts.CheckBankruptcies()) {
        // When the last of them is settled, the room is where it was, and the run comes here again.
        return;
    }
    const int next = m_run.Period() + 1;
    if (next < m_run.treatment.GetNumPeriods() && !m_stopAfterPeriod) {
        FlushPeriodTables();
        m_run.session.Files().WriteDatabaseFile(m_run.Background());
        BeginPeriod(next);
    } else if (WantsRepetition()) {
        // A treatment in which nobody has to wait would otherwise never let the experimenter stop it.
        m_run.session.Timers().PerformAfterTurn(
            [this] { WantsRepetition() ? RepeatTreatment() : EndTreatment(); });
    } else {
        EndTreatment();
    }
}

void PeriodFlow::FlushPeriodTables() {
    if (m_run.Period() == kNoPeriod) {
        return;
    }
    for (const QIVDatabaseInfo& table : m_run.Background().tables) {
        if (table.lifetime != TableLifetime::Period) {
            continue;
        }
        if (table.name == strGlobals || table.name == strSubjects) {
            m_run.session.Files().WriteAndDashTable(table.name);
        } else {
            m_run.session.Files().WriteAndClearCells(table.name);
        }
    }
}

void PeriodFlow::BeginPeriod(int period) {
    Session& session = m_run.session;
    m_run.treatment.RunPeriodPrograms(period, m_run.database, m_host);
    session.Tables().UpdateTablesMenu();
    session.State().SetCurrentPeriod(period);
    m_scheduler.BeginPeriod();
    session.State().SetAllPlayersState(SubjectState::BeforeStage1);

    if (const std::string prompt = m_run.treatment.GetPeriodRow(period).prompt; !prompt.empty()) {
        ShowMessage(prompt);
    }
    session.Events().SendToEachPlayer(CGEMS_PGX_PeriodParameters());
}

bool PeriodFlow::WantsRepetition() const {
    m_run.OpenGlobals();
    return !m_stopAfterPeriod && m_run.IsTrue(strRepeatTreatment);
}

// The subjects' arrival in Ready starts the next round. Their clients are not told, and keep their screens.
void PeriodFlow::RepeatTreatment() {
    for (const QIVDatabaseInfo& table : m_run.Background().tables) {
        if (table.lifetime == TableLifetime::Period) {
            m_run.session.Files().WriteAndClearTable(table.name);
        }
    }
    m_run.treatment.BeginRepetition();
    m_run.session.State().SetAllPlayersState(SubjectState::Ready);
}

void PeriodFlow::EndTreatment() {
    Session& session = m_run.session;
    m_accounts.AddTreatmentProfits();
    for (const QIVDatabaseInfo& table : m_run.Background().tables) {
        if (table.lifetime == TableLifetime::Session) {
            session.Files().WriteTableFile(table.name);
        } else {
            session.Files().WriteAndClearTable(table.name);
        }
        table.DropRunTimeTables(m_run.database);
    }
    m_run.database.ClearChanges();
    session.Tables().UpdateTablesMenu();
    m_run.treatment.EndRepetitions();
    m_stopAfterPeriod = false;

    session.State().SetAllPlayersState(SubjectState::Ready);
    session.Events().Broadcast(CGEXXChangeState(SubjectState::Ready));
    session.Runs().EndGame();
}

void PeriodFlow::RestoreClient(const CPlayer& player) {
    EventPath& events = m_run.session.Events();
    events.SendDirectly(player, SelectionFor(player));
    events.SendDirectly(player, CGEMSParameters(m_run.Background()));
    for (int period = 0; period <= m_run.Period(); ++period) {
        events.SendDirectly(player, CGEMS_PGX_PeriodParameters());
    }
    m_tables.ResendDatabase(player, m_run.Background().GetStageOfState(player.GetState()));
    events.SendDirectly(player, CGEMS_PGX_GoStage(m_run.Period(), player.GetState()));

    // The others who wait their turn there have its tables already, and will get only the changes.
    if (const QIVStage* stageAhead = m_scheduler.OpenStageAhead(player)) {
        m_tables.ResendDatabase(player, stageAhead);
    }
}

}  // namespace murvel
