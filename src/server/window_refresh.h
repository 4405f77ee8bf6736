// Tells the experimenter's windows what to draw again. However much changes, one refresh is pending at a
// time, and it names what has changed without carrying any of it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/app/timer.h"

namespace murvel {

class CGEHandler;

// The calls come through the event loop. They should only note the new size and ask for a repaint.
class SessionObserver {
public:
    virtual ~SessionObserver() = default;

    // Anything that the clients' table shows: connections, slots, states or clocks.
    virtual void OnClientsChanged() {}
    // The texts of that table. Never called in the middle of an event.
    virtual void OnTableChanged(const std::string& /*table*/) {}
    // A table has come or gone.
    virtual void OnTableListChanged() {}
    // A treatment or questionnaire has started or ended.
    virtual void OnRunChanged() {}
};

class WindowRefresh {
public:
    WindowRefresh(QIVApp& app, CGEHandler& handler) : m_app(app), m_handler(handler), m_calls(app) {}

    // The application on whose loop the windows run their timers.
    QIVApp& App() const { return m_app; }

    // An observer must be removed before it is destroyed, which may happen in one of its calls.
    void AddObserver(SessionObserver& observer) { m_observers.push_back(&observer); }
    void RemoveObserver(SessionObserver& observer) { std::erase(m_observers, &observer); }

    void NoteClientsChanged() { Note(m_clientsChanged); }
    void NoteTableChanged(std::string_view table);
    void NoteTableListChanged() { Note(m_tableListChanged); }
    void NoteRunChanged() { Note(m_runChanged); }

    // Reports the changed tables, when the handler has reached the refresh event.
    void RunUpdateList();

private:
    void Note(bool& changed);
    void Schedule();
    void Refresh();
    void Notify(const std::function<void(SessionObserver&)>& call);

    QIVApp& m_app;
    CGEHandler& m_handler;
    std::vector<SessionObserver*> m_observers;
    std::set<std::string, std::less<>> m_changedTables;
    bool m_clientsChanged = false;
    bool m_tableListChanged = false;
    bool m_runChanged = false;
    bool m_scheduled = false;
    bool m_updateQueued = false;
    CallQueue m_calls;
};

}  // namespace murvel
