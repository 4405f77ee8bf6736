#include "client/screen/layout/mirror.h"

#include "foundation/app/app.h"

namespace murvel {

Rect MirrorHorizontal(int left, int right, Rect rect) {
    if (GetTheApp().IsLeftToRight()) {
        return rect;
    }
    return {left + right - rect.right, rect.top, left + right - rect.left, rect.bottom};
}

Alignment MirrorAlignment(Alignment alignment) {
    if (GetTheApp().IsLeftToRight() || alignment == Alignment::Center) {
        return alignment;
    }
    return alignment == Alignment::Left ? Alignment::Right : Alignment::Left;
}

}  // namespace murvel
