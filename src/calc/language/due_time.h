// When a delayed program is due.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace murvel {

// The time in milliseconds that lies `seconds` after `now`. A delay that is no number counts as 0, and none
// reaches further than a century.
inline std::int64_t DueTimeAfter(std::int64_t now, double seconds) {
    constexpr double kCentury = 100.0 * 365 * 24 * 60 * 60;
    const double delay = std::isnan(seconds) ? 0 : std::clamp(seconds, -kCentury, kCentury);
    return static_cast<std::int64_t>(static_cast<double>(now) + delay * 1000);
}

}  // namespace murvel
