// The colours and lines that all of Mirrel's views share. They do not follow the desktop's theme, so every
// subject in a lab sees the same screen and a treatment's own colours stay readable.
#pragma once

#include <QColor>
#include <QPalette>

class QPainter;
class QRect;
class QWidget;

namespace murvel {

inline constexpr QColor kFaceColor(240, 240, 240);
// Of frames and borders.
inline constexpr QColor kLineColor(128, 128, 128);
// Of group boxes and the lines between cells.
inline constexpr QColor kFaintLineColor(190, 190, 190);

// Sets the style and the palette of the whole application.
void ApplyMirrelLook();

void SetColor(QWidget& widget, QPalette::ColorRole role, const QColor& color);

// One pixel wide, just inside the rectangle.
void DrawOutline(QPainter& painter, const QRect& rect, const QColor& color);

}  // namespace murvel
