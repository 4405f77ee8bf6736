/*
 * Grabs the display until its white pixels span a large square, and keeps that square as the scale
 * for turning plot coordinates into pixels. The square is measured once, in the constructor, so a
 * PlotField holds only as long as the plot stays in place.
 */
#include "tests/e2e/rig/plot_field.h"

#include <cstdlib>

#include <QImage>

namespace murvel::test {
namespace {

constexpr double kSideInWorld = 20;
constexpr int kLeastSide = 300;
// For the outline and the outermost grid lines.
constexpr int kSideTolerance = 4;

// A null rectangle united with a pixel gives that pixel, so no special first case is needed. White
// anywhere else widens the result, which the caller's test for a square then rejects.
QRect BoundsOfWhite(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 255, 255)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

}  // namespace

PlotField::PlotField(Computer& computer) : m_computer(computer) {
    computer.AwaitCondition("a white square", [&] {
        m_square = BoundsOfWhite(computer.Display().Grab());
        return m_square.width() > kLeastSide &&
               std::abs(m_square.width() - m_square.height()) <= kSideTolerance;
    });
}

QPoint PlotField::PixelOf(QPointF world) const {
    // The y axis is turned round, as pixels count downwards. In a square of side 400 centred at
    // (200, 200), the point (5, 5) lies at (300, 100).
    return (m_square.center() + QPointF(world.x(), -world.y()) * m_square.width() / kSideInWorld).toPoint();
}

void PlotField::AwaitColor(QPointF world, QColor color) const {
    m_computer.AwaitCondition(QString("%1 at (%2, %3)").arg(color.name()).arg(world.x()).arg(world.y()), [&] {
        return LooksLike(m_computer.Display().Grab().pixelColor(PixelOf(world)), color);
    });
}

bool LooksLike(QColor seen, QColor color) {
    constexpr int kTolerance = 2;
    return std::abs(seen.red() - color.red()) <= kTolerance &&
           std::abs(seen.green() - color.green()) <= kTolerance &&
           std::abs(seen.blue() - color.blue()) <= kTolerance;
}

}  // namespace murvel::test
