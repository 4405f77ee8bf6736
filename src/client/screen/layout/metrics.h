// The distances of a screen's layout, in pixels. Treatments are laid out against them and against the
// formulas that use them, overlaps and all.
#pragma once

#include <cmath>
#include <numbers>

namespace murvel {

// Between a box's rectangle and its contents.
inline constexpr int kMargin = 2;
// Beside the label and field columns.
inline constexpr int kColumnPad = 3;
inline constexpr int kButtonGap = 5;

// Those that depend on the size of the font.
struct Metrics {
    explicit Metrics(int fontSize)
        : checkSize(static_cast<int>(std::ceil(fontSize / std::numbers::e)) + 12),
          radioSize(checkSize + 1),
          lineHeight(5 * fontSize / 4),
          labelGap(lineHeight),
          entryHeight(10 * fontSize / 6),
          entryWidth(4 * entryHeight),
          buttonHeight(5 * fontSize / 2),
          minimumButtonWidth(4 * buttonHeight) {}

    int checkSize;
    int radioSize;
    int lineHeight;
    int labelGap;
    int entryHeight;
    int entryWidth;
    int buttonHeight;
    int minimumButtonWidth;
};

}  // namespace murvel
