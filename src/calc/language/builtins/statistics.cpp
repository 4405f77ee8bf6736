/*
 * Turns what Add has gathered into a deviation, a median and a slope, giving 0 where there is
 * nothing to divide by.
 */
#include "calc/language/builtins/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace murvel::builtins {

double StandardDeviation::Result() const {
    if (!m_x.varies) {
        return 0;
    }
    const double variance = (m_x.sumOfSquares - m_x.sum * m_x.sum / m_x.count) / m_x.count;
    // Rounding can push the variance of nearly equal values just below 0, whose root would be NaN.
    return variance < 0 ? 0 : std::sqrt(variance);
}

double Median::Result() {
    if (m_values.empty()) {
        return 0;
    }
    // NaN goes last: sorting needs an order without exceptions.
    std::ranges::sort(m_values,
                      [](double a, double b) { return a < b || (std::isnan(b) && !std::isnan(a)); });
    const std::size_t middle = m_values.size() / 2;
    return m_values.size() % 2 == 1 ? m_values[middle] : (m_values[middle - 1] + m_values[middle]) / 2;
}

double RegressionSlope::Result() const {
    const double denominator = m_x.count * m_x.sumOfSquares - m_x.sum * m_x.sum;
    if (!m_x.varies || denominator == 0) {
        return 0;
    }
    // For the points (1, 2) and (2, 4) this is (2 * 10 - 3 * 6) / (2 * 5 - 3 * 3) = 2.
    return (m_x.count * m_sumOfProducts - m_x.sum * m_sumOfY) / denominator;
}

}  // namespace murvel::builtins
