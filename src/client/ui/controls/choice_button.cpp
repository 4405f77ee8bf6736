#include "client/ui/controls/choice_button.h"

#include <algorithm>

#include <QPainter>
#include <QStyle>

#include "client/ui/look.h"
#include "client/ui/text/text_layout.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr int kMarkSize = 13;
// The mark with the room around it.
constexpr int kMarkWidth = 18;
constexpr double kDotRadius = 3.2;
constexpr double kTickPenWidth = 1.8;
// From the middle of the box.
constexpr QPointF kTick[] = {{-3.2, 0.2}, {-1, 2.6}, {3.2, -2.8}};
constexpr QColor kOutlineColor(90, 90, 90);

}  // namespace

ChoiceButton::ChoiceButton(Mark mark, std::string_view text, QWidget* parent)
    : QAbstractButton(parent), m_mark(mark), m_text(ReadPlainText(text)) {
    setCheckable(true);
    setAccessibleName(ToQString(text));
}

void ChoiceButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawText(painter);
    const QRect place(1, (height() - kMarkSize) / 2, kMarkSize, kMarkSize);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawMark(painter,
             QRectF(QStyle::visualRect(layoutDirection(), rect(), place)).adjusted(0.5, 0.5, -0.5, -0.5));
}

// The outline shows the focus, which is how a message points at "the marked field".
void ChoiceButton::DrawMark(QPainter& painter, const QRectF& place) const {
    const QColor outline = isEnabled() ? kOutlineColor : kLineColor;
    painter.setPen(hasFocus() ? QPen(palette().highlight(), 2) : QPen(outline));
    painter.setBrush(isEnabled() && !isDown() ? QColor(Qt::white) : kFaceColor);
    if (m_mark == Mark::Radio) {
        painter.drawEllipse(place);
    } else {
        painter.drawRect(place);
    }
    if (!isChecked()) {
        return;
    }
    const QColor ink = isEnabled() ? ToQColor(kTextColor) : kOutlineColor;
    painter.translate(place.center());
    if (m_mark == Mark::Radio) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(), kDotRadius, kDotRadius);
    } else {
        painter.setPen(QPen(ink, kTickPenWidth));
        painter.drawPolyline(kTick, std::size(kTick));
    }
}

void ChoiceButton::DrawText(QPainter& painter) const {
    const Alignment alignment = isRightToLeft() ? Alignment::Right : Alignment::Left;
    int room = width() - kMarkWidth;
    TextLayout layout(m_text, font(), room, alignment);
    // A text that has no room for a second line had better lose its end than all its later words.
    if (layout.Height() > height() && height() < 2 * fontMetrics().height()) {
        room = TextLayout(m_text, font(), TextLayout::kNoWrap).Width();
        layout = TextLayout(m_text, font(), room, alignment);
    }
    layout.Draw(painter, {isRightToLeft() ? width() - kMarkWidth - room : kMarkWidth,
                          std::max((height() - layout.Height()) / 2, 0)});
}

}  // namespace murvel
