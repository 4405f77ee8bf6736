// Where slides appear: a window with a picture behind it, in which each slide is drawn before it is due.
#pragma once

#include <chrono>
#include <optional>

#include "clientview/plots/drawing/plot_strokes.h"

namespace murvel {

struct DisplayMode {
    // In hertz; 0 or 1 when the display does not know it.
    int refreshRate = 0;
    // In scan lines.
    int height = 0;
};

struct RasterStatus {
    int scanLine = 0;
    bool inVerticalBlank = false;
};

// A display that tells where its beam is, so that a slide can be timed to the frame.
class ScanningDisplay {
public:
    virtual ~ScanningDisplay() = default;

    virtual DisplayMode Mode() const = 0;
    // The scan line just below the window.
    virtual int WindowBottom() const = 0;
    // Nothing when the reading fails.
    virtual std::optional<RasterStatus> ReadRaster() = 0;
    // A steady clock, fine enough to tell scan lines apart.
    virtual std::chrono::nanoseconds Now() const = 0;
};

class SlideSurface {
public:
    virtual ~SlideSurface() = default;

    // Makes the picture behind the window. Unless that succeeds, nothing else is called.
    virtual bool Prepare() = 0;

    // Makes the picture white.
    virtual void Clear() = 0;
    virtual void Draw(const QIVPlotStroke& stroke) = 0;
    // Shows the picture before it returns. False when it has not appeared.
    virtual bool Present() = 0;

    // Null for a display without a scan line.
    virtual ScanningDisplay* Display() { return nullptr; }
};

}  // namespace murvel
