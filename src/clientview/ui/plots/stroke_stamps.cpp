/*
 * Keeps smoothed pictures of small polygons, keyed by their style and by their points relative to
 * the top left corner of the bounds, so that the same figure elsewhere finds the same picture. The
 * first call for a key leaves an empty entry and returns null, the second paints the picture, and
 * later calls return it. The entry returned last is compared first, without building a key. A
 * returned pointer lasts until a later call empties the full map.
 */
#include "clientview/ui/plots/stroke_stamps.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include <QPainter>

namespace murvel {
namespace {

// A larger figure covers so many pixels that copying them saves little, and its stamp takes memory.
constexpr int kLargestStamp = 64;
// Figures that all differ, such as points that grow with a value, are not worth keeping for long.
constexpr std::size_t kMostStamps = 256;

Point From(Point origin, Point point) {
    return {point.x - origin.x, point.y - origin.y};
}

}  // namespace

std::size_t StrokeStamps::KeyHash::operator()(const Key& key) const {
    const auto mix = [](std::uint64_t seed, std::uint64_t value) {
        return seed ^ (value + 0x9E3779B97F4A7C15 + (seed << 6) + (seed >> 2));
    };
    const auto colorBits = [](Color color) {
        return std::uint64_t{color.red} << 16 | std::uint64_t{color.green} << 8 | color.blue;
    };
    const StrokeStyle& style = key.style;
    std::uint64_t seed = mix(static_cast<std::uint32_t>(style.lineWidth), colorBits(style.lineColor));
    // Black has the colour bits 0, so the 1 added keeps a black fill apart from no fill.
    seed = mix(seed, style.fillColor ? colorBits(*style.fillColor) + 1 : 0);
    for (const Point point : key.points) {
        seed = mix(seed, std::uint64_t{static_cast<std::uint32_t>(point.x)} << 32 |
                             static_cast<std::uint32_t>(point.y));
    }
    return static_cast<std::size_t>(seed);
}

bool StrokeStamps::Fits(const Key& key, const QIVPolygonPlotStroke& polygon, Point origin) {
    return key.style == polygon.style && std::ranges::equal(key.points, polygon.points, {}, {},
                                                            [&](Point point) { return From(origin, point); });
}

const QImage* StrokeStamps::Find(const QIVPolygonPlotStroke& polygon, const Rect& bounds,
                                 const Painting& paint) {
    // Empty bounds are turned away too, since no picture could be made of them.
    if (bounds.Width() > kLargestStamp || bounds.Height() > kLargestStamp || bounds.IsEmpty()) {
        return nullptr;
    }
    const Point origin{bounds.left, bounds.top};
    if (m_last && Fits(m_last->first, polygon, origin)) {
        return &m_last->second;
    }
    Key key{polygon.style, {}};
    key.points.reserve(polygon.points.size());
    std::ranges::transform(polygon.points, std::back_inserter(key.points),
                           [&](Point point) { return From(origin, point); });
    // The map is emptied whole, which would leave m_last pointing at a destroyed entry; hence the
    // reset. Mere growth is harmless, because an unordered_map does not move its elements when it
    // rehashes.
    if (m_stamps.size() >= kMostStamps) {
        m_stamps.clear();
        m_last = nullptr;
    }
    const auto [entry, isNew] = m_stamps.try_emplace(std::move(key));
    if (isNew) {
        return nullptr;
    }
    QImage& stamp = entry->second;
    if (stamp.isNull()) {
        stamp = QImage(bounds.Width(), bounds.Height(), QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        QPainter painter(&stamp);
        painter.setRenderHint(QPainter::Antialiasing);
        // With bounds that start at (100, 40), a point at (103, 42) lands on pixel (3, 2) of the
        // stamp.
        painter.translate(-origin.x, -origin.y);
        paint(painter);
    }
    m_last = &*entry;
    return &stamp;
}

}  // namespace murvel
