// What the programs ask of the desktop beyond Qt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace murvel {

struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// All are off where the window system does not tell.
LockKeys ReadLockKeys();

// The native scan code of the key that gives 1 in the row of digits, which lies in the same place on every
// keyboard.
std::uint32_t ScanCodeOfDigitOne();

// Shows a file in the program that the user has chosen for its kind. Unlike one that Qt starts, that program
// inherits none of the session's connections. `onFailure` runs when there is no such program: at once, or
// through the loop when the desktop's opener has tried in vain. A viewer that fails once it has been running
// for a while is not the opener's failure.
void OpenInViewer(const std::filesystem::path& file, const std::function<void()>& onFailure);

}  // namespace murvel
