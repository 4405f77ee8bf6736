// What a plot control needs of the window that shows it. Points are in the control's own pixels.
#pragma once

#include <optional>

#include "foundation/geometry.h"
#include "plotquest/plot/plot_input.h"

namespace murvel {

class PlotView {
public:
    virtual ~PlotView() = default;

    // The area is to be painted again. It lies inside the control.
    virtual void Invalidate(const Rect& area) = 0;

    // It may be outside the control. Nothing when it cannot be read.
    virtual std::optional<Point> PointerPosition() const = 0;
    virtual void MovePointer(Point position) = 0;

    // Those held at this moment.
    virtual PlotKeyModifiers HeldModifiers() const = 0;
};

}  // namespace murvel
