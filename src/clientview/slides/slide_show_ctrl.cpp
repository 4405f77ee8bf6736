/*
 * Ties the playing of a slide show to the life of its box. The constructor prepares the slides,
 * SetSurface picks the player, OnShown readies it, and the first OnPaint after that starts the
 * play. OnHidden stops the player before the log is sent.
 */
#include "clientview/slides/slide_show_ctrl.h"

#include <utility>

#include "client/screen/screen_context.h"
#include "clientview/slides/frame_timed_player.h"
#include "foundation/app/app.h"
#include "model/boxes/slide_show.h"
#include "model/treatment/background.h"

namespace murvel {

QIVSlideShowCtrl::QIVSlideShowCtrl(const QIVSlideShowWindow& box, Size size, ScreenContext& screen,
                                   PlotResources& resources)
    : m_box(box),
      m_app(screen.App()),
      m_slides(PrepareSlides(box, {size, screen.Background().firstBoxesOnTop, resources, m_app.CodePage()},
                             *screen.Tables())),
      m_log(box.id, screen) {}

// Clearing the flag first keeps a later OnPaint from using a player that is gone or has not been
// started.
void QIVSlideShowCtrl::SetSurface(SlideSurface* surface) {
    m_playsAtNextPaint = false;
    if (!surface) {
        m_player.reset();
    } else if (m_box.vsync) {
        m_player = std::make_unique<FrameTimedPlayer>(m_slides, *surface, m_log, m_app, m_box.skipDelayed);
    } else {
        m_player = std::make_unique<QIVSlideShowPlayer>(m_slides, *surface, m_log, m_app);
    }
}

void QIVSlideShowCtrl::OnShown() {
    // A missing surface is logged in the same way as one that fails to prepare.
    const auto error = m_player ? m_player->Start() : SlideLogCode::InitFailed;
    m_playsAtNextPaint = !error;
    if (error) {
        m_log.LogStartFailure(*error);
    }
}

void QIVSlideShowCtrl::OnPaint() {
    // The exchange lets one paint start the show; further paints do not restart it.
    if (std::exchange(m_playsAtNextPaint, false)) {
        m_player->Play();
    }
}

void QIVSlideShowCtrl::OnHidden() {
    m_playsAtNextPaint = false;
    if (m_player) {
        m_player->Stop();
    }
    m_log.SendLogs();
}

}  // namespace murvel
