/*
 * Paints a push button from the outside in: black edge, face, bevel and then the content. The
 * bevel's two shades are derived from the face colour, so SetColor needs to store just one. A
 * derived class can replace DrawContent alone and keeps the rest, including the shift of a pressed
 * button.
 */
#include "client/ui/controls/colored_button.h"

#include <cstdint>

#include <QPainter>

#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr Color kLightest{255, 255, 255};
constexpr Color kDarkest{64, 64, 64};
constexpr float kShareOfFace = 0.3F;
constexpr int kBevelWidth = 2;
constexpr int kFocusMargin = 2;

// So much of `a`, and the rest of `b`.
Color MixColor(Color a, Color b, double share) {
    // A share from 0 to 1 keeps the result within a byte. A channel of 100 mixed with 0.3 of 255
    // gives 146.5, which is cut to 146.
    const auto mix = [&](std::uint8_t Color::*channel) {
        return static_cast<std::uint8_t>(b.*channel * (1 - share) + a.*channel * share);
    };
    return {mix(&Color::red), mix(&Color::green), mix(&Color::blue)};
}

// Each ring lies one pixel further in. The bottom and right edges are painted last and so own the
// two corners they share with the light side.
void DrawBevel(QPainter& painter, QRect rect, Color topLeft, Color bottomRight) {
    for (int ring = 0; ring < kBevelWidth; ++ring, rect.adjust(1, 1, -1, -1)) {
        painter.fillRect(rect.left(), rect.top(), rect.width(), 1, ToQColor(topLeft));
        painter.fillRect(rect.left(), rect.top(), 1, rect.height(), ToQColor(topLeft));
        painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, ToQColor(bottomRight));
        painter.fillRect(rect.right(), rect.top(), 1, rect.height(), ToQColor(bottomRight));
    }
}

}  // namespace

void CColoredButton::SetColor(Color color) {
    m_color = color;
    update();
}

// A disabled button looks like any other: the lock after each response would make it blink.
void CColoredButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The two fills together leave out the four corner pixels, which makes the black edge look
    // rounded.
    painter.fillRect(rect().adjusted(1, 0, -1, 0), Qt::black);
    painter.fillRect(rect().adjusted(0, 1, 0, -1), Qt::black);

    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const Color light = MixColor(m_color, kLightest, kShareOfFace);
    const Color dark = MixColor(m_color, kDarkest, kShareOfFace);
    painter.fillRect(inside, ToQColor(m_color));
    // Swapping the shades makes the face look sunken while the button is down.
    DrawBevel(painter, inside, isDown() ? dark : light, isDown() ? light : dark);

    if (isDown()) {
        painter.translate(1, 1);
    }
    painter.setPen(ToQColor(kTextColor));
    DrawContent(painter);
}

void CColoredButton::DrawContent(QPainter& painter) {
    // As in labels, the first letter decides on which side the punctuation stands.
    painter.setLayoutDirection(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    QRect caption;
    // Also reports the rectangle that the text takes up, around which the dotted frame is drawn.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextHideMnemonic, text(), &caption);
    if (isDown() || hasFocus()) {
        painter.setPen(Qt::DotLine);
        // An outline reaches one pixel beyond its rectangle at the right and bottom, so the margin
        // there is one less.
        painter.drawRect(caption.adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin - 1, kFocusMargin - 1));
    }
}

}  // namespace murvel
