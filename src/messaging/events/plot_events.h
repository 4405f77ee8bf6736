// The events that a plot box in Mirrel posts to itself, so that it acts between the server's messages and not
// in the middle of one. They are never sent or stored.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry.h"
#include "foundation/objects/arrays.h"
#include "messaging/event_handler.h"

namespace murvel {

// The plot control's side of these events.
class PlotEventReceiver {
public:
    virtual ~PlotEventReceiver() = default;

    virtual void OnMouseEnter(const CGESSMouseEnter& event) = 0;
    virtual void OnMouseLeave(const CGESSMouseLeave& event) = 0;
    virtual void OnSuspendUpdate() = 0;
    virtual void OnResumeUpdate() = 0;
};

class PlotEvent : public CGameEvent {
public:
    // Expires when the screen changes before the event's turn.
    std::weak_ptr<PlotEventReceiver> control;
};

class PlotPointerEvent : public PlotEvent {
public:
    int objectID = 0;
    // The records of the scopes in which the object was drawn.
    CLongArray scopeRecords;
    Point position;
    // Shift is 1, Alt 2 and Ctrl 4.
    std::uint16_t keyState = 0;
};

class CGESSMouseEnter : public PlotPointerEvent {
public:
    MURVEL_EVENT("CGESSMouseEnter", OnMouseEnter)
};

class CGESSMouseLeave : public PlotPointerEvent {
public:
    MURVEL_EVENT("CGESSMouseLeave", OnMouseLeave)

    // The pointer went straight onto an object that has an input for entering with these keys.
    bool entersOther = false;
};

class CGESSSuspendUpdate : public PlotEvent {
public:
    MURVEL_EVENT("CGESSSuspendUpdate", OnSuspendUpdate)
};

class CGESSResumeUpdate : public PlotEvent {
public:
    MURVEL_EVENT("CGESSResumeUpdate", OnResumeUpdate)
};

}  // namespace murvel
