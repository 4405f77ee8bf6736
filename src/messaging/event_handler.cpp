/*
 * Runs posted events in turn from a queue whose head is the event in progress. That head doubles
 * as the busy mark: a nested PostEvent finds the queue filled and returns, and the outermost
 * call's loop picks the new event up.
 */
#include "messaging/event_handler.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"

namespace murvel {
namespace {

class ActionEvent : public CGameEvent {
public:
    explicit ActionEvent(std::function<void()> action) : m_action(std::move(action)) {}

    void Dispatch(CGEHandler& /*handler*/) override { m_action(); }

private:
    std::function<void()> m_action;
};

}  // namespace

void CGEHandler::PostEvent(std::unique_ptr<CGameEvent> event) {
    // Must be read before the event is added, since afterwards the queue is never empty.
    const bool busy = !m_queue.IsEmpty();
    m_queue.AddEvent(std::move(event));
    if (busy) {
        return;
    }
    while (!m_queue.IsEmpty()) {
        HandleEvent(m_queue.Head());
        // Removed only after handling: an earlier removal would let a nested post start a second
        // loop and would delete the event while it is in use.
        m_queue.RemoveHead();
    }
}

void CGEHandler::Perform(std::function<void()> action) {
    PostEvent(std::make_unique<ActionEvent>(std::move(action)));
}

void CGEHandler::HandleEvent(CGameEvent& event) {
    try {
        event.Dispatch(*this);
    } catch (const std::exception& error) {
        ShowMessage(
            fmt::format("Please inform the Experimenter: ERROR in {}: {}", event.StoredName(), error.what()));
    } catch (...) {
        // Whatever it was, the queue must not stay behind the event that failed.
        ShowMessage(fmt::format("Please inform the Experimenter: ERROR in {}", event.StoredName()));
    }
}

}  // namespace murvel
