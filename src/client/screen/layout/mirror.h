// Layouts are worked out from left to right, and then reflected for the languages that read the other way.
#pragma once

#include "client/screen/control.h"

namespace murvel {

// Each leaves its argument as it is while the current language reads from left to right.

// Reflects the rectangle between the two edges.
[[nodiscard]] Rect MirrorHorizontal(int left, int right, Rect rect);
[[nodiscard]] Alignment MirrorAlignment(Alignment alignment);

}  // namespace murvel
