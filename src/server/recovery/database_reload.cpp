/*
 * Restarts an earlier session in a fixed order. ReloadSavedSession reads the saved files and
 * compares the number of clients, then gives the clients their slots, the run its treatment
 * number, the clients their past periods and the session its tables. Every refusal comes before
 * the clients are assigned.
 */
#include "server/recovery/database_reload.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/text/standard_names.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"
#include "server/recovery/saved_session.h"
#include "server/session.h"

namespace murvel {
namespace {

bool HasRightNumberOfClients(const CClientMatcher& clients, int subjects) {
    const auto named = std::ranges::count_if(clients.GetConnections(), &CGEServerSocket::IsNamed);
    // Connections without a name count here but not in `named`. With 4 subjects, 5 connections are
    // too many even if 4 have names, while 4 connections with 3 names are not yet enough.
    const bool tooMany = clients.GetConnectionCount() > subjects;
    if (!tooMany && named == subjects) {
        return true;
    }
    ShowMessage(
        fmt::format("The previous session was started with {} subjects.\nThere are {} clients connected.",
                    subjects, tooMany ? "too many" : "not yet enough"));
    return false;
}

// A client builds its history from the periods that it is led through.
void SendHistories(Session& session, const SavedSession& saved) {
    EventPath& events = session.Events();
    for (const CPlayer& player : session.Clients().Players()) {
        events.SendToPlayer(player, CGEXXChangeState(SubjectState::Wait));
        events.SendToPlayer(player, CGEMSSelectGame({}, player.GetIndex(), true, saved.treatmentNumber));
    }
    // The history has one table per period, so a table's position in it, from 0, serves as the
    // period's number.
    int period = 0;
    for (const CVarTable& subjects : saved.history) {
        CMultiVarTable tables;
        tables.AddTable(strSubjects, subjects);
        events.SendToEachPlayer(CGEMS_PGX_PeriodParameters());
        events.SendTablesToEachPlayer(period++, tables);
    }
}

}  // namespace

void ReloadSavedSession(Session& session) {
    if (session.Runs().IsSessionStarted()) {
        ShowMessage("You cannot reload a database when the session has already been started.");
        return;
    }
    std::optional<SavedSession> saved =
        ReadSavedSession(session.Settings().DatabasePath(), session.Programs());
    // The tests run in this order because `saved` must be set before it is read, and the number of
    // subjects is fixed only once the clients match it.
    if (!saved || !HasRightNumberOfClients(session.Clients(), saved->subjects) ||
        !session.Runs().FixNumberOfSubjects(saved->subjects)) {
        return;
    }
    session.Clients().AssignClients();
    session.Runs().ResumeSession(saved->treatmentNumber);
    SendHistories(session, *saved);
    session.Tables().AdoptReloaded(std::move(saved->tables));
    if (!saved->tablesFile.empty()) {
        session.Files().ContinueTablesFile(saved->tablesFile);
    }
}

}  // namespace murvel
