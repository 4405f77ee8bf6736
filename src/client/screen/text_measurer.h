// The sizes of texts in pixels, which is all that the layout of a screen needs to know of fonts. Texts are
// 8-bit. An empty text is one line high.
#pragma once

#include <string>
#include <string_view>

#include "client/screen/control.h"

namespace murvel {

// Widths are measured in a space of this width.
inline constexpr int kMeasuringWidth = 1000;

// A width that is passed in may be 0 or less. Nothing is const, so that an implementation can keep a cache.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Plain text, wrapped at words as a Label shows it.
    virtual int MeasureTextWidth(std::string_view text, FontRole font) = 0;
    virtual int MeasureTextHeight(std::string_view text, int width, FontRole font) = 0;

    // Plain or rich text as a RichLabel shows it. The width is that of the one line plus 2, or
    // kMeasuringWidth for a text of more lines.
    virtual int MeasureRichWidth(std::string_view text, FontRole font) = 0;
    virtual int MeasureRichHeight(std::string_view text, int width, FontRole font) = 0;

    // Rich text without its markup; any other text as it is.
    virtual std::string PlainText(std::string_view text) = 0;
};

}  // namespace murvel
