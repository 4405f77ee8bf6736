/*
 * Keeps pending events in order of priority, first come first served among equals, and drops those
 * that a new event's owner replaces.
 */
#include "messaging/event_queue.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace murvel {

void CGEQueue::AddEvent(std::unique_ptr<CGameEvent> event) {
    if (m_events.empty()) {
        m_events.push_back(std::move(event));
        return;
    }
    // Comes before the search because erasing invalidates deque iterators.
    RemoveByOwner(event->owner);
    const auto staysInFront = [priority = event->GetPriority()](const auto& pending) {
        return pending->GetPriority() >= priority;
    };
    // Searches from the back and stops short of the head. Behind a head, High and Low, a new High
    // lands between those two; if nothing stays in front, base() is the place right behind the
    // head.
    const auto predecessor = std::find_if(m_events.rbegin(), std::prev(m_events.rend()), staysInFront);
    m_events.insert(predecessor.base(), std::move(event));
}

void CGEQueue::RemoveByOwner(int owner) {
    if (owner < kEveryOwner) {
        return;
    }
    const auto isReplaced = [owner](const auto& pending) {
        return owner == kEveryOwner ? pending->owner >= kEveryOwner : pending->owner == owner;
    };
    m_events.erase(std::remove_if(std::next(m_events.begin()), m_events.end(), isReplaced), m_events.end());
}

}  // namespace murvel
