// A receiver that keeps what arrives, for a test to look at.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "messaging/transport/network.h"

namespace murvel::test {

class EventInbox : public EventReceiver {
public:
    std::vector<std::unique_ptr<CGameEvent>> events;
    int losses = 0;

    // The class names, in order of arrival.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            names.emplace_back(event->StoredName());
        }
        return names;
    }

    // Names, after which the inbox is empty.
    std::vector<std::string> TakeNames() {
        std::vector<std::string> names = Names();
        events.clear();
        return names;
    }

    template <typename Event>
    std::vector<const Event*> All() const {
        std::vector<const Event*> found;
        for (const auto& event : events) {
            if (const auto* match = dynamic_cast<const Event*>(event.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    // Null when none has arrived.
    template <typename Event>
    const Event* Last() const {
        const auto found = All<Event>();
        return found.empty() ? nullptr : found.back();
    }

    void OnEventReceived(std::unique_ptr<CGameEvent> event) override { events.push_back(std::move(event)); }
    void OnConnectionLost() override { ++losses; }
};

}  // namespace murvel::test
