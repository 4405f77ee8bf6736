#include "calc/language/builtins/arithmetic.h"

#include <cmath>
#include <numbers>

#include "foundation/app/random.h"

namespace murvel::builtins {
namespace {

// From this mean on, rejection is cheaper than multiplying uniform numbers.
constexpr double kLargePoissonMean = 12;

// With a tolerance, so that the 1/3 of a cube root passes when it is turned over.
bool IsOdd(double number) {
    constexpr double kTolerance = 1e-6F;
    const double magnitude = std::abs(number);
    const double nearestOdd = 2 * std::floor((magnitude + 1) * 0.5 + 0.5) - 1;
    return std::abs((nearestOdd - magnitude) / magnitude) < kTolerance;
}

// The series of Lanczos.
double LogGamma(double x) {
    constexpr double kCoefficients[] = {76.18009173,  -86.50532033,  24.01409822,
                                        -1.231739516, 0.00120858003, -0.00000536382};
    constexpr double kRootOfTwoPi = 2.50662827465;
    const double z = x - 1;
    const double t = z + 5.5;
    double series = 1;
    int term = 0;
    for (const double coefficient : kCoefficients) {
        series += coefficient / (z + ++term);
    }
    return std::log(kRootOfTwoPi * series) + (z + 0.5) * std::log(t) - t;
}

double PoissonByMultiplying(RandomGenerator& random, double mean) {
    const double limit = std::exp(-mean);
    double events = 0;
    for (double product = random.Uniform(); product > limit; product *= random.Uniform()) {
        ++events;
    }
    return events;
}

// Draws from a Lorentzian curve that lies above the distribution.
double PoissonByRejection(RandomGenerator& random, double mean) {
    const double width = std::sqrt(2 * mean);
    const double logMean = std::log(mean);
    const double peak = mean * logMean - LogGamma(mean + 1);
    while (true) {
        const double angle = std::numbers::pi * random.Uniform();
        const double y = std::sin(angle) / std::cos(angle);
        const double events = std::floor(width * y + mean);
        if (events < 0) {
            continue;
        }
        const double ratio = 0.9 * (1 + y * y) * std::exp(events * logMean - LogGamma(events + 1) - peak);
        if (std::isnan(ratio)) {
            return mean;  // it is so large that the formula overflows and no deviation would show
        }
        if (random.Uniform() <= ratio) {
            return events;
        }
    }
}

}  // namespace

double Power(double base, double exponent) {
    if (base == 0) {
        return 0;
    }
    const double magnitude = std::pow(std::abs(base), exponent);
    const bool negative = base < 0 && exponent != 0 && (IsOdd(exponent) || IsOdd(1 / exponent));
    return negative ? -magnitude : magnitude;
}

double RandomPoisson(RandomGenerator& random, double mean) {
    if (!std::isfinite(mean) || mean <= 0) {
        return 0;
    }
    return mean < kLargePoissonMean ? PoissonByMultiplying(random, mean) : PoissonByRejection(random, mean);
}

}  // namespace murvel::builtins
