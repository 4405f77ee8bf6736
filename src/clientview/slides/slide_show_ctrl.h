// A slide-show box on a subject's screen. Its slides are prepared once, with the screen, and play from the
// first each time that the box appears.
#pragma once

#include <memory>

#include "client/screen/custom_box.h"
#include "clientview/slides/slide_show_player.h"

namespace murvel {

class QIVSlideShowCtrl : public CustomBox {
public:
    QIVSlideShowCtrl(const QIVSlideShowWindow& box, Size size, ScreenContext& screen,
                     PlotResources& resources);

    // Without a surface nothing plays. Take it away again before it goes.
    void SetSurface(SlideSurface* surface);

    // The surface's window is being painted: from now on a slide would be seen.
    void OnPaint();

    void OnShown() override;
    // Ends the play and sends its timing records.
    void OnHidden() override;

private:
    const QIVSlideShowWindow& m_box;
    QIVApp& m_app;
    SlideList m_slides;
    QIVSlideShowLogging m_log;
    std::unique_ptr<QIVSlideShowPlayer> m_player;
    bool m_playsAtNextPaint = false;
};

}  // namespace murvel
