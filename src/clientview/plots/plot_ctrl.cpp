// The control's life on the screen and its drawing. The subject's actions are in plot_ctrl_gestures.cpp.
#include "clientview/plots/plot_ctrl.h"

#include <algorithm>
#include <utility>

#include "calc/language/text_functions.h"
#include "client/screen/pgx_view.h"
#include "client/screen/screen_context.h"
#include "foundation/app/app.h"
#include "plotquest/plot/plot_window.h"

namespace murvel {

// The renderer is built from m_shared because `shared` has been moved from by then, so m_shared
// must stay declared ahead of m_renderer. Nothing is drawn before the first Refresh.
QIVPgxPlotCtrl::QIVPgxPlotCtrl(const QIVPlotWindow& box, Size size, ScreenContext& screen,
                               std::shared_ptr<SharedPlotState> shared)
    : m_box(box),
      m_area{0, 0, size.width, size.height},
      m_screen(screen),
      m_shared(std::move(shared)),
      m_renderer(m_shared->resources, m_shared->pictures, screen.App().CodePage()) {
    AddPlotItemInputs(box.items);
}

// Goes depth first, and the lists keep that order, in which Click and OnKeyDown try the inputs.
// They point into the box, which has to outlive the control. A key input that makes a new point
// lands in both lists.
void QIVPgxPlotCtrl::AddPlotItemInputs(const NodeList<QIVPlotItem>& items) {
    for (const QIVPlotItem& item : items) {
        const auto* input = NodeAs<QIVPlotInput>(&item);
        if (input && input->action == PlotInputAction::New) {
            m_newPointInputs.push_back(input);
        }
        if (input && input->event == PlotInputEvent::KeyPressed) {
            m_keyInputs.push_back(input);
        }
        AddPlotItemInputs(item.items);
    }
}

void QIVPgxPlotCtrl::Refresh() {
    if (const ColorExpression* color = m_box.bgColor.FreshTree()) {
        const std::optional<Color> before = std::exchange(m_background, color->Evaluate(*m_screen.Tables()));
        if (m_background != before) {
            Invalidate(m_area);
        }
    }
    if (m_drag) {
        m_drag->NoteTablesChanged();
    }
    // Set before the redraw is tried, so that a change during a drag or a suspension is made up
    // for by OnResumeUpdate or OnUnlock.
    m_outdated = true;
    RedrawIfOutdated();
}

// The event that suspends the updates may still be in the queue when a drag is already under way.
void QIVPgxPlotCtrl::RedrawIfOutdated() {
    if (!m_outdated || m_suspended || m_drag || m_screen.IsClosed()) {
        return;
    }
    m_outdated = false;
    const auto tables = m_screen.Tables();
    // The strokes are placed with this transform, and the gestures use it to turn pixels back into
    // world points, so the two have to change together.
    m_transform = QIVPlotTransform::FitPlotBox(m_box, *tables, m_area);
    m_plot = m_renderer.Render(m_box, m_transform, *tables);

    const auto isHovered = [&](const QIVPlotClickableObject& object) {
        return object.SameAs(m_hovered->itemId, m_hovered->scopeRecords);
    };
    // Rendering has replaced the objects, so the hovered one is looked for by its name. If it has
    // gone, it is forgotten without a leave event, and the next Hover looks afresh even at the
    // same point.
    if (!m_hovered || std::ranges::none_of(m_plot.objects, isHovered)) {
        m_hovered.reset();
        m_lastHoverPoint.reset();
    }
    Invalidate(m_area);
}

// An object whose drag the server has yet to answer stays where it was dropped.
void QIVPgxPlotCtrl::OnResumeUpdate() {
    m_suspended = false;
    if (!m_screen.IsLocked()) {
        RedrawIfOutdated();
    }
}

void QIVPgxPlotCtrl::OnShown() {
    m_shown = true;
    const bool keepsX = m_box.movePointerToX.IsEmpty();
    const bool keepsY = m_box.movePointerToY.IsEmpty();
    if (!m_view || (keepsX && keepsY)) {
        return;
    }
    const auto tables = m_screen.Tables();
    const auto target = m_transform.WorldToPixel({EvaluateExpressionText(m_box.movePointerToX, *tables, 0),
                                                  EvaluateExpressionText(m_box.movePointerToY, *tables, 0)});
    if (target) {
        // A coordinate without an expression stays as it is: with x going to 200 and the pointer
        // at (50, 80), it moves to (200, 80).
        const Point current = PointerPosition().value_or(*target);
        m_view->MovePointer({keepsX ? current.x : target->x, keepsY ? current.y : target->y});
    }
}

void QIVPgxPlotCtrl::OnHidden() {
    m_shown = false;
    OnMouseLost();
}

// The pointer goes unwatched while the screen is locked, so after a hover response it is looked for again.
void QIVPgxPlotCtrl::OnUnlock() {
    RedrawIfOutdated();
    const int sent = m_shared->hoverResponsesSent;
    // Goes on only if some box of this screen has sent a hover response since the last unlock, say
    // 4 now against 3 then. The count is stored even when a pressed button ends it here.
    if (std::exchange(m_hoverResponsesAtUnlock, sent) == sent || m_press) {
        return;
    }
    // Hover ignores a point equal to the last one, and the pointer may not have moved since.
    m_lastHoverPoint.reset();
    if (const auto pointer = PointerPosition(); pointer && m_shown) {
        Hover(*pointer, HeldModifiers());
    }
}

void QIVPgxPlotCtrl::Invalidate(const Rect& area) {
    if (const Rect inside = Intersected(area, m_area); m_view && !inside.IsEmpty()) {
        m_view->Invalidate(inside);
    }
}

void QIVPgxPlotCtrl::Post(std::unique_ptr<PlotEvent> event) {
    event->control = m_receiver;
    m_screen.Post(std::move(event));
}

std::optional<Point> QIVPgxPlotCtrl::PointerPosition() const {
    return m_view ? m_view->PointerPosition() : std::nullopt;
}

PlotKeyModifiers QIVPgxPlotCtrl::HeldModifiers() const {
    return m_view ? m_view->HeldModifiers() : PlotKeyModifiers{};
}

QIVPgxPlotCtrl* FindKeyPlot(const CPGXView& screen) {
    QIVPgxPlotCtrl* hidden = nullptr;
    for (const Control& control : screen.Controls()) {
        auto* plot = dynamic_cast<QIVPgxPlotCtrl*>(control.custom);
        if (!plot || !plot->HasKeyInputs()) {
            continue;
        }
        if (control.visible) {
            return plot;
        }
        hidden = hidden ? hidden : plot;
    }
    return hidden;
}

}  // namespace murvel
