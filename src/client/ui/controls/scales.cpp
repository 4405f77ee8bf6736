/*
 * Paints a scroll bar with an outline and a slider with its own track, ticks and handle. The
 * slider asks the style for the place of the handle at a given position and derives all its
 * drawing from that, so the picture agrees with where the mouse takes hold.
 */
#include "client/ui/controls/scales.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include "client/ui/look.h"

namespace murvel {
namespace {

constexpr int kTrackHeight = 3;
constexpr int kTickHeight = 9;
constexpr double kHandleRounding = 2;
constexpr int kHandleInset = 2;
constexpr QColor kHandleColor(85, 85, 85);

}  // namespace

void ScaleScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    QPainter painter(this);
    DrawOutline(painter, rect(), hasFocus() ? palette().highlight().color() : kLineColor);
}

ScaleSlider::ScaleSlider(int maximum, bool tickMarks, QWidget* parent)
    : ScaleBar(maximum, parent), m_tickMarks(tickMarks) {}

void ScaleSlider::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Both ends are included, so equal ends give a line one pixel wide. The result is centred in
    // the height.
    const auto around = [this](int left, int right, int thickness) {
        return QRect(QPoint(left, (height() - thickness) / 2), QSize(right - left + 1, thickness));
    };
    // The union holds in both layout directions, whichever end has the minimum. With handles 11
    // wide the inset is 5, so the track runs between the middles of the outermost handles.
    const QRect ends = HandleAt(minimum()) | HandleAt(maximum());
    const int inset = HandleAt(minimum()).width() / 2;
    painter.fillRect(around(ends.left() + inset, ends.right() - inset, kTrackHeight), kFaintLineColor);
    // One tick for each position from 0, under the middle of the handle when it stands there.
    for (int position = 0; m_tickMarks && position <= maximum(); ++position) {
        const int x = HandleAt(position).center().x();
        painter.fillRect(around(x, x, kTickHeight), kLineColor);
    }

    // The slider position follows the mouse during a drag, even if the value is not updated until
    // release.
    const QRect handle = HandleAt(sliderPosition());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hasFocus() ? palette().highlight() : kHandleColor);
    painter.drawRoundedRect(
        around(handle.left() + kHandleInset, handle.right() - kHandleInset, handle.height()), kHandleRounding,
        kHandleRounding);
}

// Where the style, which handles the mouse, has the handle.
QRect ScaleSlider::HandleAt(int position) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Replaces the current position, so that the style answers for any position without the slider
    // moving.
    option.sliderPosition = position;
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

}  // namespace murvel
