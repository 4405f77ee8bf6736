/*
 * Reflects rectangles and alignments for screens that read from right to left.
 */
#include "client/screen/layout/mirror.h"

namespace murvel {

Rect MirrorHorizontal(ReadingDirection direction, int left, int right, Rect rect) {
    if (direction == ReadingDirection::LeftToRight) {
        return rect;
    }
    // The old right edge gives the new left one, so the order holds: between 0 and 100, 10..30
    // becomes 70..90.
    return {left + right - rect.right, rect.top, left + right - rect.left, rect.bottom};
}

Alignment MirrorAlignment(ReadingDirection direction, Alignment alignment) {
    if (direction == ReadingDirection::LeftToRight || alignment == Alignment::Center) {
        return alignment;
    }
    return alignment == Alignment::Left ? Alignment::Right : Alignment::Left;
}

}  // namespace murvel
