// A window's placement as the profile keeps it for the program dialog: one record of 44 bytes, eleven 32-bit
// little-endian numbers. They are the record's length, flags (0), the show command (1 normal, 3 maximised),
// the minimised and the maximised position (-1 and -1 each, for none) and the window's rectangle when it is
// neither (left, top, right and bottom, without the frame).
#pragma once

#include <optional>

#include <QByteArray>
#include <QRect>

namespace murvel::form {

struct WindowPlacement {
    QRect normal;
    bool maximized = false;
};

QByteArray EncodePlacement(const WindowPlacement& placement);
// Nothing for a record of another size, or one that places no window.
std::optional<WindowPlacement> DecodePlacement(const QByteArray& record);

}  // namespace murvel::form
