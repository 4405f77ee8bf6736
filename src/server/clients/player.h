// One subject slot. Slots are made once and last for the whole session, so a reference to one stays valid;
// the slot's connection may come and go at any turn of the event loop.
#pragma once

#include <optional>
#include <string>

#include "messaging/subject_info.h"
#include "model/subject_state.h"

namespace murvel {

class CGEServerSocket;

// What a client says about itself.
struct ClientIdentity {
    // Its only proof of who it is. Empty until it has identified itself.
    std::string name;
    // Joined by ",".
    std::string addresses;
    int restartPort = 0;

    bool operator==(const ClientIdentity&) const = default;
};

class CPlayer {
public:
    static constexpr int kNoForm = -1;

    explicit CPlayer(int index) : m_index(index) {}

    // From 0. It is also the subject's role, and its record in "subjects" and "session".
    int GetIndex() const { return m_index; }
    // CServerState changes it.
    int GetState() const { return m_state; }
    // Of the last client that had the slot.
    const ClientIdentity& GetIdentity() const { return m_identity; }
    const std::string& GetName() const { return m_identity.name; }
    // Null while the client is away.
    CGEServerSocket* GetConnection() const { return m_connection; }

    // The form that the subject is on.
    int questionnaireIndex = kNoForm;
    // Once the subject has filled in the address form.
    std::optional<CSubjectInfo> address;

private:
    friend class CClientMatcher;
    friend class CServerState;

    int m_index;
    int m_state = SubjectState::NOSTATE;
    ClientIdentity m_identity;
    CGEServerSocket* m_connection = nullptr;
};

}  // namespace murvel
