/*
 * Paints two kinds of frame in the window's own colours. The box fills its whole area, while the
 * group paints only its outline and a patch behind the caption.
 */
#include "client/ui/controls/decorations.h"

#include <QPainter>
#include <QStyle>

#include "client/ui/look.h"

namespace murvel {
namespace {

constexpr int kCaptionIndent = 6;
constexpr int kCaptionPadding = 3;

}  // namespace

void BoxFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    DrawOutline(painter, rect(), kLineColor);
}

GroupFrame::GroupFrame(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(caption);
}

void GroupFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The upper edge is lowered by half the height of the text, so that it runs through the middle
    // of the caption.
    DrawOutline(painter, rect().adjusted(0, metrics.height() / 2, 0, 0), kFaintLineColor);
    if (m_caption.isEmpty()) {
        return;
    }
    const QRect place(kCaptionIndent, 0, metrics.horizontalAdvance(m_caption) + 2 * kCaptionPadding,
                      metrics.height());
    const QRect caption = QStyle::visualRect(layoutDirection(), rect(), place);
    // Covers the piece of the outline behind the caption, so this must come after the outline.
    painter.fillRect(caption, palette().window());
    // The caption's own letters decide its reading direction, whatever side it stands on.
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, m_caption);
}

}  // namespace murvel
