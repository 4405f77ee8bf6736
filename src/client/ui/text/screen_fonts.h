// The fonts of Mirrel's views. Qt keeps what it has loaded, so asking again for a font is cheap.
#pragma once

#include <QFont>
#include <QString>

#include "client/screen/control.h"
#include "client/startup/client_options.h"

namespace murvel {

// The size is the height of the characters in pixels, and is brought into the range that can be drawn.
QFont MakeFont(const QString& face, int pixelSize, bool bold = false);

QFont ScreenFont(const FontOptions& options, FontRole role);

}  // namespace murvel
