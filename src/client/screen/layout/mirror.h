// Layouts are worked out from left to right, and then reflected for the languages that read the other way.
#pragma once

#include "client/screen/control.h"

namespace murvel {

enum class ReadingDirection { LeftToRight, RightToLeft };

constexpr ReadingDirection ReadingDirectionOf(bool leftToRight) {
    return leftToRight ? ReadingDirection::LeftToRight : ReadingDirection::RightToLeft;
}

// Each leaves its argument as it is for a language that reads from left to right.

// Reflects the rectangle between the two edges.
[[nodiscard]] Rect MirrorHorizontal(ReadingDirection direction, int left, int right, Rect rect);
[[nodiscard]] Alignment MirrorAlignment(ReadingDirection direction, Alignment alignment);

}  // namespace murvel
