// Turns the subject's gestures in a plot box into messages to the server. Each locks the screen, and none is
// sent while the screen is locked or the subject is not active in a stage. Only the pointer's entering and
// leaving pass the lock.
#pragma once

#include <span>

#include "clientview/plots/input/clickable_object.h"
#include "clientview/plots/plot_transform.h"

namespace murvel {

class ScreenContext;

// An object with the one of its inputs that a gesture has set off.
struct TriggeredInput {
    const QIVPlotClickableObject& object;
    const QIVPlotInput& input;
};

enum class SelectionKind {
    ClickOrKey,
    Hover,
    // The pointer has gone straight onto another object, whose response follows at once and gets the unlock.
    HoverWithoutUnlock,
};

struct DragPath {
    WorldPoint start;
    WorldPoint end;
    // The end as the input's program has snapped it.
    WorldPoint corrected;
};

void OnPlotInputNewPoint(ScreenContext& screen, const QIVPlotInput& input, WorldPoint point);

// True when a response has been sent.
bool OnPlotInputSelectObjects(ScreenContext& screen, std::span<const TriggeredInput> selection,
                              SelectionKind kind, WorldPoint point);

void OnPlotInputDragObjects(ScreenContext& screen, const TriggeredInput& dragged, const DragPath& path);

}  // namespace murvel
