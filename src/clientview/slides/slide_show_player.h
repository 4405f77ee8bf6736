// Plays a list of slides once. Each is drawn as soon as the one before has appeared, and then waits for its
// time on a timer of the GUI thread.
#pragma once

#include <optional>

#include "clientview/slides/slide_list.h"
#include "clientview/slides/slide_show_logging.h"
#include "clientview/slides/slide_surface.h"
#include "foundation/app/timer.h"

namespace murvel {

// Times in milliseconds: a slide comes the previous one's duration after that one has appeared. It never
// skips a slide.
class QIVSlideShowPlayer {
public:
    // All four must outlive the player. The application's clock and loop time the slides.
    QIVSlideShowPlayer(const SlideList& slides, SlideSurface& surface, QIVSlideShowLogging& log, QIVApp& app);
    virtual ~QIVSlideShowPlayer() = default;

    // Gets ready to play, or tells why it cannot.
    virtual std::optional<SlideLogCode> Start();

    // From the first slide. None appears before the call returns.
    void Play();
    // No further slide appears.
    void Stop() { m_timer.Stop(); }

protected:
    // The steps of a play: Begin, and then for each slide DrawSlide and, after the wait that it asks for,
    // ShowSlide.
    virtual void Begin();
    virtual Milliseconds DrawSlide(int index);
    virtual void ShowSlide(int index);

    // Logs a failure.
    void Present(int index);

    const SlideList& m_slides;
    SlideSurface& m_surface;
    QIVSlideShowLogging& m_log;

private:
    void PlayFrom(int index);

    QIVApp& m_app;
    Timer m_timer;
    Milliseconds m_due = 0;
};

}  // namespace murvel
