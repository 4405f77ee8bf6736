// Makes the plot and slide-show boxes of subjects' screens, without any window.
#pragma once

#include <memory>

#include "client/screen/custom_box.h"

namespace murvel {

class PlotResources;
struct SharedPlotState;

// One serves any number of screens, one after the other.
class PlotBoxFactory final : public CustomBoxFactory {
public:
    // The resources must outlive the screens.
    explicit PlotBoxFactory(PlotResources& resources) : m_resources(resources) {}

    // A QIVPgxPlotCtrl or a QIVSlideShowCtrl. Null for any other kind of box.
    std::unique_ptr<CustomBox> MakeBox(const QIVWindow& box, Rect rect, ScreenContext& screen) override;

private:
    std::shared_ptr<SharedPlotState> StateOf(const ScreenContext& screen);

    PlotResources& m_resources;
    const ScreenContext* m_lastScreen = nullptr;
    // It goes with that screen's boxes.
    std::weak_ptr<SharedPlotState> m_lastState;
};

}  // namespace murvel
