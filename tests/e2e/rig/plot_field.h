// Finds places in a plot by looking at the screen, as a subject does, and so owes nothing to the program's
// own geometry. The plot must show a large white square whose sides run from -10 to 10.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include "tests/e2e/rig/computer.h"

namespace murvel::test {

class PlotField {
public:
    // Waits for the square.
    explicit PlotField(Computer& computer);

    QPoint PixelOf(QPointF world) const;
    // Until the place has that colour.
    void AwaitColor(QPointF world, QColor color) const;

private:
    Computer& m_computer;
    QRectF m_square;
};

// Allows for the rounding of a treatment's rgb().
bool LooksLike(QColor seen, QColor color);

}  // namespace murvel::test
