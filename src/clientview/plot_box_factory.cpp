/*
 * Picks the control by the class of the box and gives all plots made in a row for one screen a
 * common state, which is held here only weakly.
 */
#include "clientview/plot_box_factory.h"

#include "clientview/plots/plot_ctrl.h"
#include "clientview/slides/slide_show_ctrl.h"
#include "model/boxes/slide_show.h"
#include "plotquest/plot/plot_window.h"

namespace murvel {

std::unique_ptr<CustomBox> PlotBoxFactory::MakeBox(const QIVWindow& box, Rect rect, ScreenContext& screen) {
    const Size size{rect.Width(), rect.Height()};
    if (const auto* plot = NodeAs<QIVPlotWindow>(&box)) {
        return std::make_unique<QIVPgxPlotCtrl>(*plot, size, screen, StateOf(screen));
    }
    if (const auto* show = NodeAs<QIVSlideShowWindow>(&box)) {
        return std::make_unique<QIVSlideShowCtrl>(*show, size, screen, m_resources);
    }
    return nullptr;
}

std::shared_ptr<SharedPlotState> PlotBoxFactory::StateOf(const ScreenContext& screen) {
    // A lapsed state counts as none, so a later screen at the address of a finished one gets a new
    // state once the old boxes are gone.
    std::shared_ptr<SharedPlotState> state = &screen == m_lastScreen ? m_lastState.lock() : nullptr;
    if (!state) {
        state = std::make_shared<SharedPlotState>(m_resources);
        m_lastScreen = &screen;
        m_lastState = state;
    }
    return state;
}

}  // namespace murvel
