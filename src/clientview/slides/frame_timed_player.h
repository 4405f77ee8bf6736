// Times slides in video frames. It sleeps until just before a slide is due and then watches the beam, so that
// the slide is presented as the beam leaves the window and appears whole with the next refresh.
#pragma once

#include <chrono>
#include <optional>

#include "clientview/slides/slide_show_player.h"

namespace murvel {

class FrameTimedPlayer : public QIVSlideShowPlayer {
public:
    // With `skipDelayed`, a slide that is due before it is drawn is left out, unless it is the first or last.
    FrameTimedPlayer(const SlideList& slides, SlideSurface& surface, QIVSlideShowLogging& log, QIVApp& app,
                     bool skipDelayed);

    std::optional<SlideLogCode> Start() override;

private:
    using Seconds = std::chrono::duration<double>;

    void Begin() override;
    Milliseconds DrawSlide(int index) override;
    void ShowSlide(int index) override;

    Seconds TimeLeft() const;
    // Returns the last scan line that it read.
    int WaitForPresentationLine();

    bool m_skipDelayed;
    ScanningDisplay* m_display;
    DisplayMode m_mode;
    int m_presentationLine = 0;

    // The next slide is due so many frames after that moment.
    std::chrono::nanoseconds m_reference{};
    int m_frames = 1;
    bool m_skipping = false;
};

}  // namespace murvel
