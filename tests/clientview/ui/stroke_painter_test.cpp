#include "clientview/ui/plots/stroke_painter.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "clientview/ui/plots/qt_plot_resources.h"

namespace murvel::test {
namespace {

constexpr int kSide = 120;
constexpr int kSmoothingNoise = 12;

std::vector<Point> Moved(const std::vector<Point>& figure, int dx, int dy) {
    std::vector<Point> moved;
    for (const Point point : figure) {
        moved.push_back({point.x + dx, point.y + dy});
    }
    return moved;
}

// Figures that overlap in rows, as the points of a dense graph do, and a few too large for a stamp.
std::vector<QIVPlotStroke> CrowdedFigures() {
    const std::vector<Point> diamond{{0, -5}, {5, 0}, {0, 5}, {-5, 0}, {0, -5}};
    const std::vector<Point> triangle{{0, -6}, {5, 4}, {-5, 4}, {0, -6}};
    const std::vector<Point> star{{0, 0}, {6, -2}, {0, 0}, {-3, 5}, {0, 0}, {-2, -6}};
    const std::vector<Point> large{{0, 0}, {80, 10}, {30, 70}, {0, 0}};
    const Color red{200, 30, 20};
    const Color blue{20, 90, 220};
    std::vector<QIVPlotStroke> strokes;
    for (int step = 0; step < 20; ++step) {
        const int x = 8 + 5 * step;
        strokes.emplace_back(QIVPolygonPlotStroke{.style = {1, {}, blue}, .points = Moved(diamond, x, 10)});
        strokes.emplace_back(QIVPolygonPlotStroke{.style = {2, red, step % 2 ? blue : red},
                                                  .points = Moved(triangle, x, 30 + step % 3)});
        strokes.emplace_back(QIVPolygonPlotStroke{.style = {1, blue}, .points = Moved(star, x, 50)});
        strokes.emplace_back(QIVPolygonPlotStroke{.style = {0, {}, red}, .points = Moved(diamond, x, 68)});
    }
    for (int step = 0; step < 3; ++step) {
        strokes.emplace_back(QIVPolygonPlotStroke{.style = {3, blue, Color{250, 250, 0}},
                                                  .points = Moved(large, 10 + 7 * step, 40 + step)});
    }
    return strokes;
}

// On a white picture, with a painter that `setUp` has moved or scaled. Each stroke may have a painter of its
// own, which has seen no other figure.
QImage Paint(const std::vector<QIVPlotStroke>& strokes, const std::function<void(QPainter&)>& setUp,
             bool eachOnItsOwn) {
    QtPlotResources resources{FontOptions{}};
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    setUp(painter);
    const QRect area(-kSide, -kSide, 3 * kSide, 3 * kSide);
    if (eachOnItsOwn) {
        for (const QIVPlotStroke& stroke : strokes) {
            StrokePainter(painter, area, resources).Draw(stroke);
        }
    } else {
        StrokePainter all(painter, area, resources);
        std::ranges::for_each(strokes, [&](const QIVPlotStroke& stroke) { all.Draw(stroke); });
    }
    return image;
}

int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb one = a.pixel(x, y);
            const QRgb other = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(one) - qRed(other)),
                                std::abs(qGreen(one) - qGreen(other)), std::abs(qBlue(one) - qBlue(other))});
        }
    }
    return largest;
}

int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    return inked;
}

TEST(StrokePainterTest, FiguresThatComeAgainLookAsIfEachWerePaintedAlone) {
    const std::vector<QIVPlotStroke> strokes = CrowdedFigures();
    const struct {
        const char* painter;
        std::function<void(QPainter&)> setUp;
    } cases[] = {
        {"as it is", [](QPainter&) {}},
        {"moved by whole pixels", [](QPainter& painter) { painter.translate(3, -2); }},
        {"moved by parts of a pixel", [](QPainter& painter) { painter.translate(0.5, 0.25); }},
        {"scaled", [](QPainter& painter) { painter.scale(1.5, 1.5); }},
    };
    for (const auto& row : cases) {
        const QImage together = Paint(strokes, row.setUp, false);
        // Qt smooths the same figure a few units of colour differently from place to place. A figure that
        // is out of place by a pixel, or cut, or of another colour, differs by much more.
        EXPECT_LE(LargestDifference(together, Paint(strokes, row.setUp, true)), kSmoothingNoise)
            << row.painter;
        EXPECT_GT(InkedPixels(together), kSide * kSide / 3) << row.painter;
    }
}

}  // namespace
}  // namespace murvel::test
