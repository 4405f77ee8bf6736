// Small figures that come again and again in one style, such as the points of a graph, are smoothed once into
// a picture of their own, a stamp, which is then only copied. A shift by whole pixels leaves the smoothing as
// it is, so a stamp gives the pixels that painting the figure there would give, but for the rounding of the
// last bit of a colour.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QImage>

#include "clientview/plots/drawing/plot_strokes.h"

class QPainter;

namespace murvel {

class StrokeStamps {
public:
    // Paints the figure at its points, on a painter that has been moved so that it lands on the stamp.
    using Painting = std::function<void(QPainter& painter)>;

    // The stamp of a figure that has come before; null the first time, when painting it directly costs less.
    // `bounds` holds every pixel that the figure can touch.
    const QImage* Find(const QIVPolygonPlotStroke& polygon, const Rect& bounds, const Painting& paint);

private:
    struct Key {
        StrokeStyle style;
        // From the top left corner of the bounds.
        std::vector<Point> points;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    static bool Fits(const Key& key, const QIVPolygonPlotStroke& polygon, Point origin);

    std::unordered_map<Key, QImage, KeyHash> m_stamps;
    // Most figures look like the one before.
    const std::pair<const Key, QImage>* m_last = nullptr;
};

}  // namespace murvel
