// The events that Sorvane posts to itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "messaging/event_handler.h"

namespace murvel {

class SessionRun;

// Follows from the recorded events, so the GameSafe does not keep it.
class UnrecordedEvent : public CGameEvent {
public:
    bool IsRecorded() const final { return false; }
};

// Moves a subject on when its time is up. A later state change of that subject replaces it.
class CGEMMAutoChangeState : public UnrecordedEvent {
public:
    MURVEL_EVENT("CGEMMAutoChangeState", OnAutoChangeState)
    CGEMMAutoChangeState() = default;
    CGEMMAutoChangeState(int player, int oldState, int newState)
        : player(player), oldState(oldState), newState(newState) {
        owner = player;
    }
    void ListFields(EventFields& fields) override;

    // A number that is no subject's index means all of them.
    std::int32_t player = 0;
    // The state that the subject must be in; 0 for any below the new one.
    std::int32_t oldState = 0;
    std::int32_t newState = 0;
};

// Replaces all pending state changes.
class CGEMMNextPeriod : public UnrecordedEvent {
public:
    MURVEL_EVENT("CGEMMNextPeriod", OnNextPeriod)
    explicit CGEMMNextPeriod(int nextPeriod = 0) : nextPeriod(nextPeriod) { owner = kEveryOwner; }
    void ListFields(EventFields& fields) override;
    EventPriority GetPriority() const override { return EventPriority::High; }

    std::int32_t nextPeriod = 0;
};

// Follows every change of a subject's state. The subject is its source and its owner.
class CGEMMStateReached : public UnrecordedEvent {
public:
    MURVEL_EVENT("CGEMMStateReached", OnStateReached)
    CGEMMStateReached(int subject, int period, int newState) : period(period), newState(newState) {
        source = subject;
        owner = subject;
    }
    void ListFields(EventFields& fields) override;
    EventPriority GetPriority() const override { return EventPriority::High; }

    std::int32_t period = 0;
    std::int32_t newState = 0;
};

// Refreshes the table windows once nothing else is pending.
class CGEMMUpdateToDo : public UnrecordedEvent {
public:
    MURVEL_EVENT("CGEMMUpdateToDo", OnUpdateToDo)
    EventPriority GetPriority() const override { return EventPriority::Low; }
};

// A delayed program or a clock's second is due.
class CGEMMTreatTimer : public UnrecordedEvent {
public:
    MURVEL_EVENT("CGEMMTreatTimer", OnTreatTimer)
};

class CGEMMStartGameOrQuester : public CGameEvent {
public:
    MURVEL_EVENT("CGEMMStartGameOrQuester", OnStartGameOrQuester)
    CGEMMStartGameOrQuester() = default;
    CGEMMStartGameOrQuester(std::string fileName, std::weak_ptr<SessionRun> run)
        : fileName(std::move(fileName)), run(std::move(run)) {}
    void ListFields(EventFields& fields) override;

    // Of the document's numbered copy.
    std::string fileName = "@.xxx";
    // Is not stored, and expires when the document closes before the event's turn.
    std::weak_ptr<SessionRun> run;
};

}  // namespace murvel
