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

// These draw from the generator of GetTheApp().
double UniformRandom();
int RandomInteger(int highest);
double RandomGauss();

}  // namespace murvel
