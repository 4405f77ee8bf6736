// What Sorvane asks of the desktop beyond Qt.
#pragma once

#include <filesystem>

namespace murvel {

struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
};

// All are off where the window system does not tell.
LockKeys ReadLockKeys();

// Shows a file in the program that the user has chosen for its kind. Unlike one that Qt starts, that program
// inherits none of the session's connections.
bool OpenInViewer(const std::filesystem::path& file);

}  // namespace murvel
