/*
 * Integer and Gauss both draw through Uniform, which hands out a shuffled state and puts the next
 * one in its place. The sequence therefore depends on the seed and on the order of all calls,
 * whichever kind they are. The free functions share the generator of the application.
 */
#include "foundation/app/random.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/app/app.h"

namespace murvel {
namespace {

constexpr std::int64_t kMultiplier = 16807;
constexpr std::int64_t kModulus = 2147483647;
constexpr int kDiscardedStates = 8;
// 2147483648 / 32, so that dividing a state by it gives an index into the shuffle: the highest
// state, 2147483646, gives 31.
constexpr std::int32_t kOutputsPerShuffleEntry = 67108864;
constexpr double kHighestUniform = 0.99999988;

}  // namespace

// The modulus itself would be a state of 0, which the generator never leaves.
RandomGenerator::RandomGenerator(std::int32_t seed) : m_state(seed < 1 || seed == kModulus ? 1 : seed) {
    for (int count = 0; count < kDiscardedStates; ++count) {
        Advance();
    }
    std::generate(m_shuffle.rbegin(), m_shuffle.rend(), [this] { return Advance(); });
    m_output = m_shuffle.front();
}

std::int32_t RandomGenerator::Advance() {
    // The 64-bit multiplier widens the product, which would overflow 32 bits.
    m_state = static_cast<std::int32_t>(m_state * kMultiplier % kModulus);
    return m_state;
}

double RandomGenerator::Uniform() {
    m_output = std::exchange(m_shuffle[m_output / kOutputsPerShuffleEntry], Advance());
    return std::min(m_output * (1.0 / kModulus), kHighestUniform);
}

int RandomGenerator::Integer(int highest) {
    // Adding 1.0 makes the sum a double, so the highest int does not overflow. With 5, a draw of
    // 0.5 gives floor(3.0) = 3.
    return std::min(highest, static_cast<int>(std::floor(Uniform() * (highest + 1.0))));
}

double RandomGenerator::Gauss() {
    if (m_waitingGauss) {
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked above
        return *std::exchange(m_waitingGauss, std::nullopt);
    }
    while (true) {
        const double a = 2 * Uniform() - 1;
        const double b = 2 * Uniform() - 1;
        const double radiusSquared = a * a + b * b;
        // 0 would be divided by, and points outside the unit circle are drawn again.
        if (radiusSquared > 0 && radiusSquared < 1) {
            const double factor = std::sqrt(-2 * std::log(radiusSquared) / radiusSquared);
            m_waitingGauss = a * factor;
            return b * factor;
        }
    }
}

std::int32_t SeedOfTime(std::int64_t secondsSince1970) {
    // 2147483650 becomes 3. A multiple of the modulus or a negative time becomes 1.
    return static_cast<std::int32_t>(std::max<std::int64_t>(secondsSince1970 % kModulus, 1));
}

double UniformRandom() {
    return GetTheApp().Random().Uniform();
}

int RandomInteger(int highest) {
    return GetTheApp().Random().Integer(highest);
}

double RandomGauss() {
    return GetTheApp().Random().Gauss();
}

}  // namespace murvel
