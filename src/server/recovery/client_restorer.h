// Brings a client that has taken over a slot back to where that subject stands.
#pragma once

namespace murvel {

class CPlayer;
class Session;

class ClientRestorer {
public:
    explicit ClientRestorer(Session& session) : m_session(session) {}

    // In replay mode a client is sent all that the GameSafe holds for its subject. Otherwise the current run
    // tells it its situation.
    bool IsReplayMode() const { return m_replay; }
    void SetReplayMode(bool on) { m_replay = on; }

    // Restores the slot's client if that is waiting for it, and begins a treatment that only waited for the
    // client. Call it from the event handler.
    void RestoreClient(CPlayer& player);

private:
    void Replay(const CPlayer& player);
    void Resend(CPlayer& player);

    Session& m_session;
    bool m_replay = false;
};

}  // namespace murvel
