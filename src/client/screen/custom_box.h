// The plot, slide-show and multimedia boxes, which a higher layer supplies. The screen places and frames such
// a box, shows it by its display condition, and gives it one control of the kind Custom.
#pragma once

#include <memory>

#include "foundation/geometry.h"

namespace murvel {

class QIVWindow;
class ScreenContext;

// Starts hidden.
class CustomBox {
public:
    virtual ~CustomBox() = default;

    // Once when all boxes have been built, and after every change of the tables, shown or not.
    virtual void Refresh() {}

    // Not before the screen has an observer, so the widgets exist. Closing the screen hides the box.
    virtual void OnShown() {}
    virtual void OnHidden() {}

    // The server has answered a response.
    virtual void OnUnlock() {}
};

class CustomBoxFactory {
public:
    virtual ~CustomBoxFactory() = default;

    // `rect` is the control's, inside the frame if there is one. `box` and `screen` outlive the result. Null
    // leaves the box empty.
    virtual std::unique_ptr<CustomBox> MakeBox(const QIVWindow& box, Rect rect, ScreenContext& screen) = 0;
};

}  // namespace murvel
