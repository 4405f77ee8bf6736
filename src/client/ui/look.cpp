#include "client/ui/look.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

namespace murvel {
namespace {

constexpr QColor kHighlightColor(0, 102, 204);

}  // namespace

void ApplyMirrelLook() {
    QApplication::setStyle("Fusion");
    QPalette palette(kFaceColor, kFaceColor);
    palette.setColor(QPalette::Highlight, kHighlightColor);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Dark, kLineColor);
    QApplication::setPalette(palette);
    // The style files its arrows under a new key for every new scroll bar, which would add up over a session.
    QPixmapCache::setCacheLimit(0);
}

void SetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

void DrawOutline(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

}  // namespace murvel
