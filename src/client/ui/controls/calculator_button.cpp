/*
 * Paints a small calculator where the base class would draw its caption. The base has painted the
 * face and bevel by then, and has moved the painter if the button is down.
 */
#include "client/ui/controls/calculator_button.h"

#include <QPainter>

namespace murvel {
namespace {

// The picture, with its corner at the origin.
constexpr QRect kCase(0, 0, 16, 20);
constexpr QRect kDisplay(2, 2, 12, 4);
constexpr QRect kFirstKey(2, 8, 3, 2);
// Offsets from the first key. The last column covers x 11 to 13 and so ends flush with the
// display.
constexpr int kKeyColumns[] = {0, 4, 9};
constexpr int kKeyRows[] = {0, 4, 8};

constexpr QColor kCaseColor(55, 65, 80);
constexpr QColor kDisplayColor(200, 230, 200);

}  // namespace

CCalculatorButton::CCalculatorButton(QWidget* parent) : CColoredButton(parent) {
    setAccessibleName("Calculator");
}

void CCalculatorButton::DrawContent(QPainter& painter) {
    painter.translate(rect().center() - kCase.center());
    painter.fillRect(kCase, kCaseColor);
    painter.fillRect(kDisplay, kDisplayColor);
    for (const int y : kKeyRows) {
        for (const int x : kKeyColumns) {
            painter.fillRect(kFirstKey.translated(x, y), Qt::white);
        }
    }
}

}  // namespace murvel
