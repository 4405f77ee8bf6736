// A plot box on a subject's screen. It draws the box anew whenever the tables change, and turns clicks, keys,
// hovering and dragging into responses. Points are in its own pixels.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/screen/custom_box.h"
#include "clientview/plots/drawing/plot_renderer.h"
#include "clientview/plots/input/plot_drag.h"
#include "clientview/plots/input/plot_responses.h"
#include "clientview/plots/plot_view.h"
#include "messaging/events/plot_events.h"

namespace murvel {

class CPGXView;

// What the plot boxes of one screen have in common.
struct SharedPlotState {
    explicit SharedPlotState(PlotResources& resources) : resources(resources), pictures(resources) {}

    PlotResources& resources;
    QIVPlotBitmapCache pictures;
    int hoverResponsesSent = 0;
};

class QIVPgxPlotCtrl final : public CustomBox, public PlotEventReceiver {
public:
    QIVPgxPlotCtrl(const QIVPlotWindow& box, Size size, ScreenContext& screen,
                   std::shared_ptr<SharedPlotState> shared);
    QIVPgxPlotCtrl(const QIVPgxPlotCtrl&) = delete;
    QIVPgxPlotCtrl& operator=(const QIVPgxPlotCtrl&) = delete;

    // It works without a view. Take the view away again before it goes.
    void SetView(PlotView* view) { m_view = view; }

    const std::vector<QIVPlotStroke>& Strokes() const { return m_plot.strokes; }
    // Nothing for the window's face colour.
    std::optional<Color> GetBackgroundColor() const { return m_background; }
    const QIVPlotTransform& Transform() const { return m_transform; }
    bool HasKeyInputs() const { return !m_keyInputs.empty(); }

    // The subject's actions. Those of the other button are ignored while one is down.

    void OnButtonDown(MouseButton button, Point point, PlotKeyModifiers modifiers);
    // Also for the pointer's way out of the control.
    void OnMouseMove(Point point, PlotKeyModifiers modifiers);
    void OnButtonUp(MouseButton button, Point point);
    // The release will never arrive: a click is forgotten, and a dragged object goes back.
    void OnMouseLost();

    // At the pointer's position. False when no input is for this key.
    bool OnKeyDown(PlotKey key, PlotKeyModifiers modifiers);
    // A byte from a response box, as a press of the key with that code.
    void FeedChar(KeyCode code);

    void Refresh() override;
    void OnShown() override;
    void OnHidden() override;
    void OnUnlock() override;

private:
    struct Press {
        MouseButton button;
        Point point;
        PlotKeyModifiers modifiers;
    };

    // Stays valid from one drawing to the next.
    struct ObjectName {
        int itemId;
        CLongArray scopeRecords;
    };

    void OnMouseEnter(const CGESSMouseEnter& event) override;
    void OnMouseLeave(const CGESSMouseLeave& event) override;
    void OnSuspendUpdate() override { m_suspended = true; }
    void OnResumeUpdate() override;

    void AddPlotItemInputs(const NodeList<QIVPlotItem>& items);
    void RedrawIfOutdated();
    void Invalidate(const Rect& area);
    void Post(std::unique_ptr<PlotEvent> event);
    std::optional<Point> PointerPosition() const;
    PlotKeyModifiers HeldModifiers() const;

    void Click(const Press& press, Point release);
    // Responds with the input that `find` gives for the topmost object at the point that has one.
    template <class FindInput>
    bool SelectAt(Point point, FindInput find, WorldPoint reported);

    void StartDrag(const Press& press);
    void DragTo(PlotDrag& drag, Point pointer);
    void EndDrag();

    void Hover(Point point, PlotKeyModifiers modifiers);
    std::vector<TriggeredInput> FindInputs(PlotInputEvent event, PlotKeyModifiers modifiers,
                                           const ObjectName& name) const;
    void ReportHover(PlotInputEvent event, const PlotPointerEvent& pointer, SelectionKind kind);

    const QIVPlotWindow& m_box;
    Rect m_area;
    ScreenContext& m_screen;
    std::shared_ptr<SharedPlotState> m_shared;
    PlotView* m_view = nullptr;
    bool m_shown = false;
    // Owns nothing. Queued events hold it weakly, so that they are dropped when the control has gone.
    std::shared_ptr<PlotEventReceiver> m_receiver{this, [](PlotEventReceiver*) {}};

    std::vector<const QIVPlotInput*> m_newPointInputs;
    std::vector<const QIVPlotInput*> m_keyInputs;

    PlotRenderer m_renderer;
    QIVPlotTransform m_transform;
    QIVPlot m_plot;
    std::optional<Color> m_background;
    // The strokes differ from what the tables say, through a change of those or through a drag.
    bool m_outdated = false;
    bool m_suspended = false;

    std::optional<Press> m_press;
    // Shared with a move under way, whose program may show a message during which the drag is cancelled.
    std::shared_ptr<PlotDrag> m_drag;

    std::optional<ObjectName> m_hovered;
    std::optional<Point> m_lastHoverPoint;
    int m_hoverResponsesAtUnlock = 0;
};

// The plot box that takes the keys of a response box: the first with key inputs that is shown, or else the
// first hidden one. Null when the screen has none. It lives as long as the screen.
QIVPgxPlotCtrl* FindKeyPlot(const CPGXView& screen);

}  // namespace murvel
