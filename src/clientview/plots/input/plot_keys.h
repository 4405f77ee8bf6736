// Keys as plot inputs know them. A key's code is its virtual-key code, which is also what a serial response
// box sends: a digit or a capital letter is its own code, and so is the blank.
#pragma once

#include <cstdint>

namespace murvel {

using KeyCode = std::uint8_t;

// The key of the numeric pad for 0. Those for 1 to 9 follow.
inline constexpr KeyCode kKeypadZero = 0x60;
// For a key that has no code.
inline constexpr KeyCode kNoKeyCode = 0xFF;

// The key that bears the character on a US keyboard, with or without Shift.
KeyCode KeyCodeOf(char character);

struct PlotKey {
    KeyCode code = kNoKeyCode;
    // What the key bears in the keyboard's own layout, or 0 if that is not known. It lets a treatment use
    // the keys that other layouts have or have elsewhere.
    char character = 0;

    // Whether it is the key that a plot input names.
    bool Is(char inputKey) const;
};

}  // namespace murvel
