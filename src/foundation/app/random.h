// The random numbers of treatments, matchings and the server.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace murvel {

// Park and Miller's minimal standard generator with the shuffle of Bays and Durham.
class RandomGenerator {
public:
    // A seed below 1 counts as 1.
    explicit RandomGenerator(std::int32_t seed);

    // Above 0 and at most 0.99999988.
    double Uniform();
    // From 0 to `highest`, both included.
    int Integer(int highest);
    // Standard normal, by the polar method, which makes two at a time.
    double Gauss();

private:
    std::int32_t Advance();

    std::int32_t m_state;
    std::int32_t m_output = 0;
    std::array<std::int32_t, 32> m_shuffle{};
    std::optional<double> m_waitingGauss;
};

// The seed of a generator that starts at a calendar time. From January 2038 on the seconds no longer fit a
// signed 32-bit seed, and cut to one they would all count as 1, so every session would draw the same numbers.
// They wrap around the generator's modulus instead, which changes nothing before then.
std::int32_t SeedOfTime(std::int64_t secondsSince1970);

// These draw from the generator of GetTheApp().
double UniformRandom();
int RandomInteger(int highest);
double RandomGauss();

}  // namespace murvel
