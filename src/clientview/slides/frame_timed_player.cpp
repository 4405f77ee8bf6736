/*
 * Presents slides when the display's beam reaches a chosen line, and counts their durations in
 * frames. The constructor finds the refresh rate and the line, Start turns down a display that
 * cannot serve, and Begin starts the clock. For each slide DrawSlide comes first and returns the
 * time left to wait; ShowSlide then waits for the line and presents. They share m_skipping,
 * m_reference and m_frames, so they have to run in this order and with the same index.
 */
#include "clientview/slides/frame_timed_player.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "foundation/text/numbers.h"

namespace murvel {
namespace {

using namespace std::chrono_literals;

// The timer may fire this much later than asked.
constexpr Milliseconds kTimerPeriod = 1;

// Longer than any frame. A beam that does not get there by then never will.
constexpr auto kPatience = 100ms;

// False when the raster cannot be read or the state has not come by the deadline.
bool WaitForVerticalBlank(ScanningDisplay& display, bool inside) {
    const auto deadline = display.Now() + kPatience;
    std::optional<RasterStatus> status = display.ReadRaster();
    while (status && status->inVerticalBlank != inside && display.Now() < deadline) {
        status = display.ReadRaster();
    }
    return status && status->inVerticalBlank == inside;
}

// When the next vertical blank begins. One that is under way has begun at some unknown time.
std::optional<std::chrono::nanoseconds> NextVerticalBlank(ScanningDisplay& display) {
    // Waiting for the beam to be outside first makes sure that the blank seen next is caught at
    // its start.
    const bool seen = WaitForVerticalBlank(display, false) && WaitForVerticalBlank(display, true);
    return seen ? std::optional(display.Now()) : std::nullopt;
}

int MeasureRefreshRate(ScanningDisplay& display) {
    constexpr int kUsualRate = 60;
    const auto first = NextVerticalBlank(display);
    const auto second = first ? NextVerticalBlank(display) : std::nullopt;
    const auto perSecond = [](std::chrono::duration<double> period) { return 1.0 / period.count(); };
    // Half is added before the cut to a whole number: a period of 16.7 ms gives 59.88, which
    // becomes 60.
    return second && *second > *first ? ToInteger(perSecond(*second - *first) + 0.5) : kUsualRate;
}

}  // namespace

FrameTimedPlayer::FrameTimedPlayer(const SlideList& slides, SlideSurface& surface, QIVSlideShowLogging& log,
                                   QIVApp& app, bool skipDelayed)
    : QIVSlideShowPlayer(slides, surface, log, app),
      m_skipDelayed(skipDelayed),
      m_display(surface.Display()) {
    if (!m_display) {
        return;
    }
    m_mode = m_display->Mode();
    if (m_mode.refreshRate <= 1) {
        m_mode.refreshRate = MeasureRefreshRate(*m_display);
    }
    // At 60 Hz and 1080 lines the beam covers 64 lines in one timer period. The line is kept at
    // least that far above the bottom, so that a late timer does not miss it.
    const int linesPerTimerPeriod =
        ToInteger(1.0 * m_mode.refreshRate * m_mode.height * kTimerPeriod / kMillisecondsPerSecond);
    m_presentationLine = std::min(m_mode.height - linesPerTimerPeriod, m_display->WindowBottom());
}

std::optional<SlideLogCode> FrameTimedPlayer::Start() {
    if (!m_display) {
        return SlideLogCode::NoScanLine;
    }
    // ShowSlide divides by the height.
    return m_mode.height > 0 ? QIVSlideShowPlayer::Start() : SlideLogCode::InitFailed;
}

void FrameTimedPlayer::Begin() {
    m_reference = m_display->Now();
    m_frames = 1;
}

Milliseconds FrameTimedPlayer::DrawSlide(int index) {
    // The first and the last slide are drawn in full however late they are.
    const bool maySkip = m_skipDelayed && index > 0 && index < std::ssize(m_slides) - 1;
    m_skipping = false;
    m_surface.Clear();
    for (const QIVPlotStroke& stroke : m_slides[index].drawing->strokes) {
        if (maySkip && TimeLeft() <= 0s) {
            m_skipping = true;
            m_log.AddSkipped(m_slides[index].slideId, index);
            return 0;
        }
        m_surface.Draw(stroke);
    }
    // With 45.7 ms left this gives 45 - 1 = 44. It is negative when the slide is already due.
    return std::chrono::floor<std::chrono::milliseconds>(TimeLeft()).count() - kTimerPeriod;
}

void FrameTimedPlayer::ShowSlide(int index) {
    const int linesBeyond = std::max(0, WaitForPresentationLine() - m_presentationLine);
    const auto now = m_display->Now();
    // Rounds to the nearest frame, so that a deviation of less than half a frame does not count as
    // late. With 3 frames due and 5 passed, 2 are logged.
    const int framesPassed = ToInteger(Seconds(now - m_reference).count() * m_mode.refreshRate + 0.5);
    if (!m_skipping) {
        if (framesPassed > m_frames && index > 0) {
            m_log.AddLate(m_slides[index].slideId, index, framesPassed - m_frames);
        }
        Present(index);
    }
    // Counting from the moment when the beam passed the line keeps small delays from adding up.
    const auto timePerLine = std::chrono::nanoseconds(1s) / m_mode.refreshRate / m_mode.height;
    // At 60 Hz and 1080 lines a line takes about 15 microseconds, so 10 lines beyond set the
    // reference back by some 154.
    m_reference = now - linesBeyond * timePerLine;
    // No slide can be seen for less than a frame.
    m_frames = std::max(1, m_slides[index].duration);
}

FrameTimedPlayer::Seconds FrameTimedPlayer::TimeLeft() const {
    return Seconds(m_frames) / m_mode.refreshRate - (m_display->Now() - m_reference);
}

int FrameTimedPlayer::WaitForPresentationLine() {
    const auto deadline = m_display->Now() + kPatience;
    int line = 0;
    while (const auto status = m_display->ReadRaster()) {
        // The beam can pass the line and start again at the top between two readings. Without this
        // test the wait would last almost another frame.
        const bool wentBackToTop = status->scanLine < line;
        line = status->scanLine;
        if (wentBackToTop || line >= m_presentationLine || m_display->Now() >= deadline) {
            break;
        }
    }
    return line;
}

}  // namespace murvel
