// The pending events of a handler, ordered by priority. A newer event replaces older ones of the same owner.
#pragma once

#include <deque>
#include <memory>

#include "messaging/game_event.h"

namespace murvel {

// The head is the event that is being handled: nothing replaces it and nothing goes in front of it.
class CGEQueue {
public:
    // Removes what the event replaces, and puts it behind the last event of the same or a higher priority.
    void AddEvent(std::unique_ptr<CGameEvent> event);

    bool IsEmpty() const { return m_events.empty(); }
    CGameEvent& Head() const { return *m_events.front(); }
    void RemoveHead() { m_events.pop_front(); }

private:
    void RemoveByOwner(int owner);

    std::deque<std::unique_ptr<CGameEvent>> m_events;
};

}  // namespace murvel
