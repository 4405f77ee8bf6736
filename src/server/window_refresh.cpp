/*
 * Gathers notes of what has changed and passes them to the observers in two stages. A note sets a
 * flag or adds a table's name, and posts one Refresh to the event loop. Refresh reports the
 * flagged changes itself, but leaves changed tables to an event for the handler, which ends in
 * RunUpdateList. Without observers nothing is noted.
 */
#include "server/window_refresh.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "messaging/events/server_events.h"

namespace murvel {

void WindowRefresh::NoteTableChanged(std::string_view table) {
    if (!m_observers.empty() && !m_changedTables.contains(table)) {
        m_changedTables.emplace(table);
        Schedule();
    }
}

void WindowRefresh::Note(bool& changed) {
    if (!m_observers.empty()) {
        changed = true;
        Schedule();
    }
}

void WindowRefresh::Schedule() {
    if (!std::exchange(m_scheduled, true)) {
        m_calls.Post([this] { Refresh(); });
    }
}

// This also runs while a dialog holds the handler up, so that the experimenter sees clients arrive.
void WindowRefresh::Refresh() {
    // Cleared before the calls, so that a change noted during one of them posts a new refresh.
    m_scheduled = false;
    if (std::exchange(m_runChanged, false)) {
        Notify(&SessionObserver::OnRunChanged);
    }
    if (std::exchange(m_tableListChanged, false)) {
        Notify(&SessionObserver::OnTableListChanged);
    }
    if (std::exchange(m_clientsChanged, false)) {
        Notify(&SessionObserver::OnClientsChanged);
    }
    if (!m_changedTables.empty() && !std::exchange(m_updateQueued, true)) {
        m_handler.PostEvent(std::make_unique<CGEMMUpdateToDo>());
    }
}

void WindowRefresh::RunUpdateList() {
    m_updateQueued = false;
    for (const std::string& table : std::exchange(m_changedTables, {})) {
        Notify([&table](SessionObserver& observer) { observer.OnTableChanged(table); });
    }
}

void WindowRefresh::Notify(const std::function<void(SessionObserver&)>& call) {
    // The loop runs over a copy, because a call may add or remove observers.
    for (SessionObserver* observer : std::vector(m_observers)) {
        // An earlier call may have closed its window.
        if (std::ranges::find(m_observers, observer) != m_observers.end()) {
            call(*observer);
        }
    }
}

}  // namespace murvel
