// Numbers trigger pulses that should come at a fixed step: one that is too early is skipped, and those that
// failed to come are counted in. A straight line through the numbered pulses then gives any moment its count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/timefile/time_rows.h"

namespace murvel {

class PulseCounter {
public:
    struct Line {
        double countsPerMillisecond = 0;
        double meanOffset = 0;
        double meanCount = 0;

        double CountAt(Milliseconds offset) const {
            return meanCount + countsPerMillisecond * (static_cast<double>(offset) - meanOffset);
        }
    };

    // The step is at least a millisecond.
    PulseCounter(double stepSeconds, const EarlierPulses& earlier);

    // The pulse's number, or nothing when it is skipped.
    std::optional<std::int64_t> Count(Milliseconds offset);

    // The numbers of the pulses that failed to come. A very long list ends in "...".
    const std::vector<std::string>& Missed() const { return m_missed; }

    // By least squares. Nothing with fewer than two numbered pulses.
    std::optional<Line> FitLine() const;

private:
    struct Point {
        double offset;
        double count;
    };

    Milliseconds GapBefore(Milliseconds offset) const;
    void CountMissed(std::int64_t pulses);

    double m_step;  // milliseconds
    Milliseconds m_shortestGap;
    Milliseconds m_longestGap;

    std::int64_t m_count;
    Milliseconds m_lastSeen;
    std::int64_t m_missedSinceLastSeen = 0;
    std::vector<std::string> m_missed;
    std::vector<Point> m_points;
};

}  // namespace murvel
