/*
 * Gives each trigger pulse its number by the time since the pulse before it. Count first fills a
 * gap that is too long with missed pulses, then skips the pulse if it is too early, and otherwise
 * numbers it and keeps it as a point. FitLine later draws its line through those points only.
 * Numbering goes on from the earlier pulses, and offsets should be passed in rising order.
 */
#include "tools/timefile/pulse_counter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "foundation/text/numbers.h"

namespace murvel {
namespace {

// With a step of 2 seconds, a gap from 1600 to 2400 milliseconds is taken as one step.
constexpr double kShortestGapInSteps = 0.8;
constexpr double kLongestGapInSteps = 1.2;
// A wrong start trigger or date makes millions of pulses go missing.
constexpr std::size_t kMaxListedPulses = 1000;

}  // namespace

PulseCounter::PulseCounter(double stepSeconds, const EarlierPulses& earlier)
    : m_step(stepSeconds * kMillisecondsPerSecond),
      m_shortestGap(RoundToMilliseconds(kShortestGapInSteps * stepSeconds)),
      m_longestGap(RoundToMilliseconds(kLongestGapInSteps * stepSeconds)),
      m_count(earlier.count),
      m_lastSeen(earlier.lastOffset) {}

std::optional<std::int64_t> PulseCounter::Count(Milliseconds offset) {
    // With a step of 2000 and a longest gap of 2400, a gap of 6400 has an excess of 4000, so two
    // pulses are missed and 2400 remains, which is accepted. The minimum of 1 makes each round
    // shorten the gap even when the excess is a small part of a step.
    while (GapBefore(offset) > m_longestGap) {
        const auto excess = static_cast<double>(GapBefore(offset) - m_longestGap);
        CountMissed(std::max<std::int64_t>(1, ToInteger<std::int64_t>(excess / m_step)));
    }
    if (GapBefore(offset) < m_shortestGap) {
        return std::nullopt;
    }
    ++m_count;
    m_lastSeen = offset;
    m_missedSinceLastSeen = 0;
    m_points.push_back({static_cast<double>(offset), static_cast<double>(m_count)});
    return m_count;
}

std::optional<PulseCounter::Line> PulseCounter::FitLine() const {
    if (m_points.size() < 2) {
        return std::nullopt;
    }
    // The line runs through the two means, so the slope is all that is left to find.
    Line line;
    for (const Point& point : m_points) {
        line.meanOffset += point.offset;
        line.meanCount += point.count;
    }
    line.meanOffset /= static_cast<double>(m_points.size());
    line.meanCount /= static_cast<double>(m_points.size());

    // Numbered pulses are at least a millisecond apart, so the variance is never 0.
    double covariance = 0;
    double variance = 0;
    for (const Point& point : m_points) {
        const double distance = point.offset - line.meanOffset;
        covariance += distance * (point.count - line.meanCount);
        variance += distance * distance;
    }
    line.countsPerMillisecond = covariance / variance;
    return line;
}

// Since the last pulse, be that one seen or missed.
Milliseconds PulseCounter::GapBefore(Milliseconds offset) const {
    // The total is rounded once, so fractions of a step do not pile up: five missed steps of
    // 1000.4 make 5002 milliseconds, not 5000.
    const double missedTime = static_cast<double>(m_missedSinceLastSeen) * m_step;
    return offset - m_lastSeen - ToInteger<Milliseconds>(std::round(missedTime));
}

void PulseCounter::CountMissed(std::int64_t pulses) {
    // The list stops at 1000 numbers and one "...", but the counts below still take in every
    // missed pulse. They change after the loop, since the numbers are built on the old count.
    for (std::int64_t i = 1; i <= pulses && m_missed.size() <= kMaxListedPulses; ++i) {
        m_missed.push_back(m_missed.size() < kMaxListedPulses ? std::to_string(m_count + i) : "...");
    }
    m_count += pulses;
    m_missedSinceLastSeen += pulses;
}

}  // namespace murvel
