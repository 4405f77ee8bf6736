/*
 * Turns font options and a role into a QFont. ScreenFont chooses the face, the size and the
 * weight, and MakeFont brings the size into range.
 */
#include "client/ui/text/screen_fonts.h"

#include <algorithm>

namespace murvel {
namespace {

constexpr int kLargestPixelSize = 2000;

}  // namespace

QFont MakeFont(const QString& face, int pixelSize, bool bold) {
    QFont font(face);
    // Qt refuses a pixel size of 0 or less, so 0 becomes 1 here.
    font.setPixelSize(std::clamp(pixelSize, 1, kLargestPixelSize));
    font.setBold(bold);
    return font;
}

QFont ScreenFont(const FontOptions& options, FontRole role) {
    // An empty buttonFace means that buttons share the general face.
    const bool ownFace = role == FontRole::Button && !options.buttonFace.empty();
    return MakeFont(QString::fromStdString(ownFace ? options.buttonFace : options.face),
                    FontSizeOf(role, options.size), role != FontRole::Normal && role != FontRole::Small);
}

}  // namespace murvel
