/*
 * Runs a show as a chain of timer calls: PlayFrom draws a slide, waits, shows it and goes on to
 * the next index. The steps share m_due, which Begin sets before the first DrawSlide reads it.
 */
#include "clientview/slides/slide_show_player.h"

#include <iterator>

#include "foundation/app/app.h"

namespace murvel {

QIVSlideShowPlayer::QIVSlideShowPlayer(const SlideList& slides, SlideSurface& surface,
                                       QIVSlideShowLogging& log, QIVApp& app)
    : m_slides(slides), m_surface(surface), m_log(log), m_app(app), m_timer(m_app) {}

std::optional<SlideLogCode> QIVSlideShowPlayer::Start() {
    return m_surface.Prepare() ? std::nullopt : std::optional(SlideLogCode::InitFailed);
}

void QIVSlideShowPlayer::Play() {
    Begin();
    PlayFrom(0);
}

void QIVSlideShowPlayer::PlayFrom(int index) {
    if (index < std::ssize(m_slides)) {
        m_timer.Start(DrawSlide(index), [this, index] {
            ShowSlide(index);
            PlayFrom(index + 1);
        });
    }
}

void QIVSlideShowPlayer::Begin() {
    m_due = m_app.Now() + 1;
}

Milliseconds QIVSlideShowPlayer::DrawSlide(int index) {
    m_surface.Clear();
    for (const QIVPlotStroke& stroke : m_slides[index].drawing->strokes) {
        m_surface.Draw(stroke);
    }
    // Drawing time comes off the wait: due in 100 ms and drawn in 30, the slide waits 70. Slower
    // drawing makes the result negative.
    return m_due - m_app.Now();
}

void QIVSlideShowPlayer::ShowSlide(int index) {
    Present(index);
    // Counted from the actual appearance, so a delay shifts all later slides instead of shortening
    // one.
    m_due = m_app.Now() + m_slides[index].duration;
}

void QIVSlideShowPlayer::Present(int index) {
    if (!m_surface.Present()) {
        m_log.AddFailed(m_slides[index].slideId, index);
    }
}

}  // namespace murvel
