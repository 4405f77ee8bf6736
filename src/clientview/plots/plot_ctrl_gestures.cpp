// What the plot control makes of the mouse and the keys.
#include <cstdlib>
#include <utility>

#include "client/screen/screen_context.h"
#include "clientview/plots/plot_ctrl.h"

namespace murvel {
namespace {

// A hand that clicks moves a little.
constexpr int kClickTolerance = 2;

// Each axis counts by itself: from (10, 10), a move to (12, 12) is still a click, while (13, 10)
// is beyond it.
bool IsBeyondClickTolerance(Point from, Point to) {
    return std::abs(to.x - from.x) > kClickTolerance || std::abs(to.y - from.y) > kClickTolerance;
}

// The event carries the position and modifiers of the movement itself, so that its handler does
// not depend on where the pointer is when the queue gets to it.
template <class Event>
std::unique_ptr<Event> MakePointerEvent(int itemId, const CLongArray& scopeRecords, Point point,
                                        PlotKeyModifiers modifiers) {
    auto event = std::make_unique<Event>();
    event->objectID = itemId;
    event->scopeRecords = scopeRecords;
    event->position = point;
    event->keyState = modifiers;
    return event;
}

}  // namespace

// Clicks and keys

void QIVPgxPlotCtrl::OnButtonDown(MouseButton button, Point point, PlotKeyModifiers modifiers) {
    // A second press of a button that is already down means that its release got lost. The old
    // gesture is dropped so that the new one can begin. With the other button m_press stays, and
    // this press is ignored.
    if (m_press && m_press->button == button) {
        OnMouseLost();
    }
    if (!m_press) {
        m_press = Press{button, point, modifiers};
    }
}

void QIVPgxPlotCtrl::OnMouseMove(Point point, PlotKeyModifiers modifiers) {
    if (m_screen.IsClosed()) {
        return;
    }
    if (!m_press) {
        Hover(point, modifiers);
        return;
    }
    // Once a drag exists the distance no longer matters, so moving back does not turn it into a
    // click. If StartDrag finds nothing to drag, m_drag stays empty, the next move tries again,
    // and a release still counts as a click.
    if (!m_drag && IsBeyondClickTolerance(m_press->point, point)) {
        StartDrag(*m_press);
    }
    // The local pointer keeps the drag alive should m_drag be emptied while DragTo runs.
    if (const auto drag = m_drag) {
        DragTo(*drag, point);
    }
}

void QIVPgxPlotCtrl::OnButtonUp(MouseButton button, Point point) {
    if (m_screen.IsClosed() || !m_press || m_press->button != button) {
        return;
    }
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): m_press is checked above
    const Press press = *std::exchange(m_press, std::nullopt);
    const auto drag = m_drag;
    if (!drag) {
        Click(press, point);
        return;
    }
    DragTo(*drag, point);
    // The last DragTo may have run a program during which the drag was cancelled. m_drag then no
    // longer matches, and nothing is sent.
    if (drag == m_drag) {
        // The response goes out before the drag ends. If it locks the screen, OnResumeUpdate
        // leaves the redraw to OnUnlock; if nothing was sent, the redraw puts the object back
        // where the tables have it.
        OnPlotInputDragObjects(m_screen, {drag->Object(), drag->Input()},
                               {.start = m_transform.PixelToWorld(press.point),
                                .end = m_transform.PixelToWorld(point),
                                .corrected = m_transform.PixelToWorld(drag->Position())});
        EndDrag();
    }
}

void QIVPgxPlotCtrl::OnMouseLost() {
    m_press.reset();
    EndDrag();
}

template <class FindInput>
bool QIVPgxPlotCtrl::SelectAt(Point point, FindInput find, WorldPoint reported) {
    // FindObjectAt accepts only an object for which `find` gives an input, which is why its result
    // can be dereferenced below.
    const QIVPlotClickableObject* found = m_plot.FindObjectAt(point, find);
    if (!found) {
        return false;
    }
    // A message about a faulty index would let a new drawing replace the object.
    const QIVPlotClickableObject object = *found;
    const TriggeredInput selection[] = {{object, *find(object)}};
    OnPlotInputSelectObjects(m_screen, selection, SelectionKind::ClickOrKey, reported);
    // True even if the response was held back, for instance by a lock: the gesture has met its
    // object and must not go on to make a new point.
    return true;
}

// The object is looked for at the press, but the position that is reported is the release's.
void QIVPgxPlotCtrl::Click(const Press& press, Point release) {
    const WorldPoint world = m_transform.PixelToWorld(release);
    const PlotInputEvent event = ClickEventOf(press.button);
    const auto findInput = [&](const QIVPlotClickableObject& object) {
        return object.FindSelectInput(event, press.modifiers);
    };
    // An object at the press takes precedence over a new point.
    if (SelectAt(press.point, findInput, world)) {
        return;
    }
    const auto tables = m_screen.Tables();
    for (const QIVPlotInput* input : m_newPointInputs) {
        // The modifiers have to match exactly here, and the first input in the order of the box's
        // items wins.
        if (input->event == event && input->keyModifiers == press.modifiers &&
            HoldsOrIsEmpty(input->displayCondition, *tables)) {
            // Its response locks the screen against any further input that matches.
            OnPlotInputNewPoint(m_screen, *input, world);
            return;
        }
    }
}

bool QIVPgxPlotCtrl::OnKeyDown(PlotKey key, PlotKeyModifiers modifiers) {
    if (m_screen.IsClosed()) {
        return false;
    }
    const std::optional<Point> pointer = PointerPosition();
    // Without a readable pointer no object can be selected, but a key can still make a new point,
    // which is then reported at (0, 0).
    const WorldPoint world = pointer ? m_transform.PixelToWorld(*pointer) : WorldPoint{};
    const auto findInput = [&](const QIVPlotClickableObject& object) {
        return object.FindKeyInput(key, modifiers);
    };
    if (pointer && SelectAt(*pointer, findInput, world)) {
        return true;
    }
    const auto tables = m_screen.Tables();
    for (const QIVPlotInput* input : m_keyInputs) {
        // Unlike a selection, a new point does not mind further modifiers.
        const bool modifiersHeld = (input->keyModifiers & modifiers) == input->keyModifiers;
        // m_keyInputs also holds inputs that select objects, hence the test for New. An input that
        // asks for one modifier also accepts it together with others, and one that asks for none
        // accepts them all.
        if (input->action == PlotInputAction::New && key.Is(input->key) && modifiersHeld &&
            HoldsOrIsEmpty(input->displayCondition, *tables)) {
            OnPlotInputNewPoint(m_screen, *input, world);
            return true;
        }
    }
    return false;
}

void QIVPgxPlotCtrl::FeedChar(KeyCode code) {
    OnKeyDown({.code = code}, HeldModifiers());
}

// Dragging

void QIVPgxPlotCtrl::StartDrag(const Press& press) {
    // Object and input are chosen by the point and modifiers of the press, not by where the
    // pointer has got to since.
    const auto findInput = [&](const QIVPlotClickableObject& object) {
        return object.FindDragInput(press.button, press.modifiers);
    };
    if (const QIVPlotClickableObject* object = m_plot.FindObjectAt(press.point, findInput)) {
        m_drag = std::make_shared<PlotDrag>(*object, *findInput(*object), m_transform, press.point);
        // Dragging shifts the strokes in m_plot, so they must be drawn anew afterwards even if no
        // table changes.
        m_outdated = true;
        Post(std::make_unique<CGESSSuspendUpdate>());
    }
}

void QIVPgxPlotCtrl::DragTo(PlotDrag& drag, Point pointer) {
    const Point from = drag.Position();
    drag.DragTo(pointer, *m_screen.Tables());
    // The strokes follow the drag's own position, not the pointer: if the pointer goes from (40,
    // 40) to (47, 40) and the program snaps that to (50, 40), they move by 10. A drag that was
    // cancelled meanwhile must not touch them.
    if (const Point to = drag.Position(); &drag == m_drag.get() && to != from) {
        Invalidate(m_plot.MoveObject(drag.Object(), to.x - from.x, to.y - from.y));
    }
}

void QIVPgxPlotCtrl::EndDrag() {
    // Emptying m_drag first means that each drag posts one resume to match its suspend, however
    // often this is called.
    if (std::exchange(m_drag, nullptr)) {
        Post(std::make_unique<CGESSResumeUpdate>());
    }
}

// Hovering

void QIVPgxPlotCtrl::Hover(Point point, PlotKeyModifiers modifiers) {
    // The order matters: while the screen is locked the point is not stored, so the same point
    // still counts after the unlock.
    if (m_screen.IsLocked() || std::exchange(m_lastHoverPoint, point) == point) {
        return;
    }
    // A point outside the control finds no object, which makes the way out a leave.
    const QIVPlotClickableObject* found = m_area.Contains(point) ? m_plot.FindObjectAt(point) : nullptr;
    if (found && m_hovered && found->SameAs(m_hovered->itemId, m_hovered->scopeRecords)) {
        return;
    }
    const bool entersOther = found && found->FindSelectInput(PlotInputEvent::MouseEnter, modifiers);
    const auto entered =
        found ? std::optional<ObjectName>({found->itemId, found->ScopeRecords()}) : std::nullopt;
    // The leave is posted ahead of the enter, because its response may rely on the enter's to
    // bring the unlock. From one object to another both are posted, from an object to empty ground
    // only the leave.
    if (const auto left = std::exchange(m_hovered, entered)) {
        auto leave = MakePointerEvent<CGESSMouseLeave>(left->itemId, left->scopeRecords, point, modifiers);
        leave->entersOther = entersOther;
        Post(std::move(leave));
    }
    if (entered) {
        Post(MakePointerEvent<CGESSMouseEnter>(entered->itemId, entered->scopeRecords, point, modifiers));
    }
}

void QIVPgxPlotCtrl::OnMouseEnter(const CGESSMouseEnter& event) {
    ReportHover(PlotInputEvent::MouseEnter, event, SelectionKind::Hover);
}

// A new drawing may have taken the other object away while the event was in the queue. No response would
// follow then, and the screen would wait for its unlock for ever.
void QIVPgxPlotCtrl::OnMouseLeave(const CGESSMouseLeave& event) {
    // Hover has already set m_hovered to the object entered. The search uses the modifiers of the
    // same movement, as the enter event does.
    const bool enterFollows = event.entersOther && m_hovered &&
                              !FindInputs(PlotInputEvent::MouseEnter, event.keyState, *m_hovered).empty();
    ReportHover(PlotInputEvent::MouseLeave, event,
                enterFollows ? SelectionKind::HoverWithoutUnlock : SelectionKind::Hover);
}

std::vector<TriggeredInput> QIVPgxPlotCtrl::FindInputs(PlotInputEvent event, PlotKeyModifiers modifiers,
                                                       const ObjectName& name) const {
    std::vector<TriggeredInput> found;
    // Several objects can bear the same name, and all those with a suitable input go into one
    // response.
    for (const QIVPlotClickableObject& object : m_plot.objects) {
        if (!object.SameAs(name.itemId, name.scopeRecords)) {
            continue;
        }
        if (const QIVPlotInput* input = object.FindSelectInput(event, modifiers)) {
            found.push_back({object, *input});
        }
    }
    return found;
}

void QIVPgxPlotCtrl::ReportHover(PlotInputEvent event, const PlotPointerEvent& pointer, SelectionKind kind) {
    const auto selection = FindInputs(event, pointer.keyState, {pointer.objectID, pointer.scopeRecords});
    // The selection is empty when the object has no such input or has vanished from the drawing.
    // Only a response that was really sent is counted, since OnUnlock takes a changed count as its
    // reason to look for the pointer.
    if (!selection.empty() &&
        OnPlotInputSelectObjects(m_screen, selection, kind, m_transform.PixelToWorld(pointer.position))) {
        ++m_shared->hoverResponsesSent;
    }
}

}  // namespace murvel
