#include "server/recovery/client_restorer.h"

#include <memory>
#include <utility>

#include "messaging/events/session_events.h"
#include "server/session.h"

namespace murvel {

void ClientRestorer::RestoreClient(CPlayer& player) {
    CGEServerSocket* connection = player.GetConnection();
    if (connection == nullptr || !std::exchange(connection->awaitsRestore, false)) {
        return;
    }
    m_session.Commands().SaveChangedClientOrder();
    if (m_replay) {
        Replay(player);
    } else {
        Resend(player);
    }
    m_session.Runs().StartSessionIfReady();
}

void ClientRestorer::Replay(const CPlayer& player) {
    // What this turn of the event loop has recorded is still ours.
    CGameSafe& gameSafe = m_session.GameSafe();
    gameSafe.HandOver();
    try {
        // Only what the subject is sent is read, so a reconnection costs what it brings back.
        GameSafeReader reader(gameSafe.GetPath(), gameSafe.ReplayPlaces(player.GetIndex()));
        while (const std::optional<GameSafeRecord> record = reader.ReadRecord()) {
            if (record->event) {
                // A broadcast is recorded without a target, and a client takes its number from one.
                record->event->target = player.GetIndex();
                m_session.Events().SendDirectly(player, *record->event);
            }
        }
    } catch (const StreamError&) {  // NOLINT(bugprone-empty-catch): see below
        // The client gets what came before the damage.
    }
    m_session.Events().SendDirectly(player, CGEMMEndReplay());
}

void ClientRestorer::Resend(CPlayer& player) {
    CGEMSIDInfo identity;
    identity.target = player.GetIndex();
    m_session.Events().SendDirectly(player, identity);

    if (const std::shared_ptr<CGame> game = m_session.Runs().GetGameUnderWay()) {
        if (player.GetState() > SubjectState::Ready) {
            game->RestoreClient(player);
        }
    } else if (const auto questionnaire = m_session.Runs().GetCurrentQuestionnaire()) {
        questionnaire->RestoreClient(player);
    }
}

}  // namespace murvel
