// A text item: a stroke for each of its lines.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/language/text_functions.h"
#include "clientview/plots/drawing/item_strokes.h"
#include "foundation/text/text.h"
#include "plotquest/plot/plot_shapes.h"

namespace murvel {
namespace {

PlotFont FontOf(const QIVPlotText& item, const RenderTarget& target) {
    // Whoever sets anything about the font gets this size, not the screen's.
    constexpr int kDefaultSize = 12;
    constexpr int kMaxSize = 2000;
    PlotFont font{.face = item.font,
                  .bold = EvaluateCondition(item.bold, target.context, false),
                  .italic = EvaluateCondition(item.italic, target.context, false),
                  .underline = EvaluateCondition(item.underline, target.context, false)};
    if (font != PlotFont{} || !item.fontSize.IsEmpty()) {
        font.size = std::min(std::abs(ToPixels(target.Number(item.fontSize, kDefaultSize))), kMaxSize);
    }
    return font;
}

bool IsLeadByte(unsigned char byte, int codePage) {
    constexpr int kShiftJis = 932;
    constexpr int kGbk = 936;
    const bool isKatakana = byte >= 0xA0 && byte <= 0xDF;
    return byte > 0x80 && (codePage == kGbk || (codePage == kShiftJis && !isKatakana));
}

class LineBreaker {
public:
    LineBreaker(PlotResources& resources, const PlotFont& font, int width, int codePage)
        : m_resources(resources), m_font(font), m_width(width), m_codePage(codePage) {}

    // The last line is what remains after the last cut, even if that is nothing.
    std::vector<std::string> Break(std::string_view text) const {
        if (Fits(text)) {
            return {std::string(text)};
        }
        std::vector<std::string> lines;
        const std::string paragraphs = ToLf(text);
        for (std::string_view rest : Split(paragraphs, '\n')) {
            while (const auto cut = FindCut(rest)) {
                lines.emplace_back(rest.substr(0, *cut));
                rest.remove_prefix(*cut + (rest.substr(*cut).starts_with(' ') ? 1 : 0));
            }
            lines.emplace_back(rest);
        }
        return lines;
    }

private:
    bool Fits(std::string_view text) const { return m_resources.MeasureText(text, m_font).width <= m_width; }

    // At the last blank up to which the text fits, or else within the word; never before the first character.
    // Nothing for a text that fits.
    std::optional<std::size_t> FindCut(std::string_view text) const {
        std::vector<std::size_t> ends;
        // Measuring takes time, so look twice as far each time and then bisect.
        do {
            if (!ExtendCharacterEnds(text, ends)) {
                return std::nullopt;
            }
        } while (Fits(text.substr(0, ends.back())));
        const auto tooLong =
            std::ranges::partition_point(ends, [&](std::size_t end) { return Fits(text.substr(0, end)); });
        const std::size_t fitting = tooLong == ends.begin() ? 0 : *(tooLong - 1);
        const std::size_t blank = text.rfind(' ', fitting);
        return std::max(blank != std::string_view::npos ? blank : fitting, ends.front());
    }

    // Doubles the list of the places at which a character ends. False when it was complete.
    bool ExtendCharacterEnds(std::string_view text, std::vector<std::size_t>& ends) const {
        const std::size_t known = ends.size();
        std::size_t end = ends.empty() ? 0 : ends.back();
        while (end < text.size() && ends.size() <= 2 * known) {
            end = std::min(end + (IsLeadByte(text[end], m_codePage) ? 2 : 1), text.size());
            ends.push_back(end);
        }
        return ends.size() > known;
    }

    PlotResources& m_resources;
    const PlotFont& m_font;
    int m_width;
    int m_codePage;
};

// How far the block reaches above its anchor.
int RiseOf(PlotVerticalAlignment alignment, int blockHeight, int firstLineHeight) {
    switch (alignment) {
    case PlotVerticalAlignment::FirstLine: return firstLineHeight;
    case PlotVerticalAlignment::Center: return blockHeight / 2;
    case PlotVerticalAlignment::Bottom: return blockHeight;
    case PlotVerticalAlignment::Top: break;
    }
    return 0;
}

// How far a line reaches to the left of its anchor.
int LeadOf(PlotHorizontalAlignment alignment, int lineWidth) {
    switch (alignment) {
    case PlotHorizontalAlignment::Center: return lineWidth / 2;
    case PlotHorizontalAlignment::Right: return lineWidth;
    case PlotHorizontalAlignment::Left: break;
    }
    return 0;
}

}  // namespace

void RenderText(const QIVPlotText& item, const RenderTarget& target) {
    constexpr double kLineSpacing = 1.2;
    const auto anchor = target.Pixel(item.x, item.y);
    if (!anchor) {
        return;
    }
    const double orientation = target.Number(item.orientation);
    QIVTextPlotStroke stroke{
        .color = target.ColorOf(item.textColor),
        .font = FontOf(item, target),
        .orientation = std::isfinite(orientation) ? std::fmod(orientation, kFullTurn) : 0,
        .pivot = *anchor};
    const auto measure = [&](std::string_view line) {
        return target.resources.MeasureText(line, stroke.font);
    };

    const std::string text = ExpandInserts(item.text, target.context);
    const int givenWidth = ToPixels(target.Number(item.width));
    const int width = givenWidth >= 1 ? givenWidth : measure(text).width;
    const std::vector<std::string> lines =
        LineBreaker(target.resources, stroke.font, width, target.codePage).Break(text);

    const int count = static_cast<int>(lines.size());
    const double height = measure(lines.front()).height;
    const int blockHeight = ToPixels(height * count * kLineSpacing - height * (1 - kLineSpacing));
    const int blockTop = anchor->y - RiseOf(item.verticalAlignment, blockHeight, ToPixels(height));
    const int lineHeight = (blockHeight + count / 2) / count;
    for (int index = 0; index < count; ++index) {
        stroke.text = lines[index];
        const int left = anchor->x - LeadOf(item.horizontalAlignment, measure(stroke.text).width);
        const int top = blockTop + static_cast<int>(std::int64_t{blockHeight} * index / count);
        stroke.rect = {left, top, left + width, top + lineHeight};
        target.strokes.emplace_back(stroke);
    }
}

}  // namespace murvel
