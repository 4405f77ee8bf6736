/*
 * Evaluates the texts of plot items to numbers, colours and pixels, always against the context as
 * it stands at the call, so a result may differ from record to record.
 */
#include "clientview/plots/drawing/item_strokes.h"

#include <algorithm>

#include "calc/language/text_functions.h"

namespace murvel {

bool HoldsOrIsEmpty(const ConditionText& condition, CMultiVarTable& context) {
    return condition.IsEmpty() || EvaluateCondition(condition, context, false);
}

double RenderTarget::Number(const ExpressionText& text, double fallback) const {
    return EvaluateExpressionText(text, context, fallback);
}

Color RenderTarget::ColorOf(const ColorText& text) const {
    return EvaluateColorText(text, context, Color{});
}

std::optional<Color> RenderTarget::FillOf(const ColorText& text) const {
    // Emptiness is checked first, because ColorOf would turn an empty text into a colour and so
    // fill the figure.
    return text.IsEmpty() ? std::nullopt : std::optional(ColorOf(text));
}

StrokeStyle RenderTarget::Outline(const ColorText& color, const ExpressionText& width) const {
    constexpr int kMaxLineWidth = 10'000;
    // A width below 0 becomes 0 and so draws no outline, and 20000 becomes 10000.
    return {.lineWidth = std::clamp(ToPixels(Number(width)), 0, kMaxLineWidth), .lineColor = ColorOf(color)};
}

WorldPoint RenderTarget::World(const ExpressionText& x, const ExpressionText& y) const {
    return {Number(x), Number(y)};
}

std::optional<Point> RenderTarget::Pixel(const ExpressionText& x, const ExpressionText& y) const {
    return transform.WorldToPixel(World(x, y));
}

}  // namespace murvel
