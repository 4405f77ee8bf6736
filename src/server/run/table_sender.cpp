/*
 * Sends run-time tables to the clients and brings the session's own tables up to date, with the
 * database's record of changes as the list of what is still to go out. BeginChanges belongs before
 * a program runs, and a sending method or PostponeChanges after it. m_postponed links the two:
 * while it is set, BeginChanges keeps the record, so that unsent changes travel with the next
 * ones.
 */
#include "server/run/table_sender.h"

#include <algorithm>
#include <utility>

#include "foundation/text/standard_names.h"

namespace murvel {

void TableSender::SendDatabase() {
    m_run.session.Events().SendTablesToEachPlayer(m_run.Period(),
                                                  CopyDeclared(*m_run.Background().m_clientContext));
    m_postponed = false;
}

void TableSender::SendDatabaseForStage(int stage) {
    m_run.session.Events().SendTablesToEachPlayer(m_run.Period(),
                                                  CopyDeclared(*m_run.Stage(stage).m_clientContext));
    m_run.session.Tables().UpdateTablesFromDatabase();
    // The whole tables already contain these changes, so they need not be sent again.
    m_run.database.ClearChanges();
    m_postponed = false;
}

void TableSender::ResendDatabase(const CPlayer& player, const QIVStage* stage) {
    CMultiVarTable tables =
        CopyDeclared(stage ? *stage->m_clientContext : *m_run.Background().m_clientContext);
    // Sets the scopes in the copy that travels, not in the run's database.
    tables.SetScopes2(strGlobals, 0, strSubjects, player.GetIndex());
    m_run.session.Events().SendDirectly(player, CGEMS_PGX_DBReplace(m_run.Period(), std::move(tables)));
}

void TableSender::BeginChanges() {
    if (!m_postponed) {
        m_run.database.ClearChanges();
    }
}

void TableSender::PostponeChanges() {
    m_run.session.Tables().UpdateTablesFromDatabase();
    m_postponed = true;
}

void TableSender::SendChangesForStage() {
    // Without any stage there is nothing to send, but the windows are still updated.
    if (const QIVStage* stage = MostAdvancedStage()) {
        SendChanges(*stage);
    }
    m_run.session.Tables().UpdateTablesFromDatabase();
    m_postponed = false;
}

void TableSender::SendChangesForEntry(const QIVStage& stage) {
    SendChangesForStage();
    // Compares pointers: if both stages share one set of variables, the call above has already
    // sent what this stage reads.
    if (MostAdvancedStage()->m_clientContext != stage.m_clientContext) {
        SendChanges(stage);
    }
    // Otherwise, when a whole room times out, each entrant's changes would go out again with every later one.
    m_run.database.ClearChanges();
}

CMultiVarTable TableSender::CopyDeclared(const CMultiVarTable& declaration) const {
    CMultiVarTable tables;
    tables.CopyDeclaredFrom(declaration, m_run.database);
    return tables;
}

// The last stage while nobody is in any.
const QIVStage* TableSender::MostAdvancedStage() const {
    // States grow as subjects advance, so the highest one marks the most advanced subject.
    const int highestState = std::ranges::max_element(m_run.Players(), {}, &CPlayer::GetState)->GetState();
    const QIVStage* stage = m_run.Background().GetStageOfState(highestState);
    return stage ? stage : m_run.Background().GetLastStage();
}

void TableSender::SendChanges(const QIVStage& stage) {
    m_run.session.Events().SendChanges(m_run.Period(), *stage.m_clientContext, m_run.database);
}

}  // namespace murvel
