// Text sizes that can be worked out by hand: every byte is equally wide, and a line breaks wherever it is
// full.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "client/screen/text_measurer.h"
#include "client/text/rich_text.h"
#include "foundation/text/text.h"

namespace murvel::test {

// Plain and rich text share one calculation: rich text is first reduced to its plain text, then
// measured like any other. Sizes count bytes, so a character of several bytes in UTF-8 is as wide
// as several letters.
class FixedWidthMeasurer : public TextMeasurer {
public:
    static constexpr int kNormalWidth = 6;
    static constexpr int kBoldWidth = 7;
    static constexpr int kLineHeight = 14;

    int MeasureTextWidth(std::string_view text, FontRole font) override {
        int widest = 0;
        for (const std::string_view line : Split(text, '\n')) {
            widest = std::max(widest, WidthOf(line, font));
        }
        return std::min(widest, kMeasuringWidth);
    }

    int MeasureTextHeight(std::string_view text, int width, FontRole font) override {
        int lines = 0;
        for (const std::string_view line : Split(text, '\n')) {
            // An empty line still takes one line. Subtracting 1 keeps a line that fits exactly
            // from wrapping: 60 wide in 60 gives 1 + 59 / 60 = 1, in 30 it gives 1 + 59 / 30 = 2.
            // The lower bound on the width prevents a division by zero.
            lines += 1 + std::max(WidthOf(line, font) - 1, 0) / std::max(width, kBoldWidth);
        }
        return lines * kLineHeight;
    }

    int MeasureRichWidth(std::string_view text, FontRole font) override {
        const bool oneLine = MeasureRichHeight(text, kMeasuringWidth, font) == kLineHeight;
        // Text of one line gets 2 to spare over its plain width; text of several lines claims the
        // full measuring width.
        return oneLine ? MeasureTextWidth(PlainText(text), font) + 2 : kMeasuringWidth;
    }

    int MeasureRichHeight(std::string_view text, int width, FontRole font) override {
        return MeasureTextHeight(PlainText(text), width, font);
    }

    std::string PlainText(std::string_view text) override { return PlainTextOf(text); }

private:
    static int WidthOf(std::string_view line, FontRole font) {
        return static_cast<int>(line.size()) * (font == FontRole::Normal ? kNormalWidth : kBoldWidth);
    }
};

}  // namespace murvel::test
