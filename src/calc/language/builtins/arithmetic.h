// The numeric functions of the treatment language that the standard library does not supply as they are.
#pragma once

namespace murvel {
class RandomGenerator;
}

namespace murvel::builtins {

// Any power of 0 is 0. A negative base keeps its sign for an odd exponent or an odd root, and otherwise
// counts as its absolute value, so the result is never NaN.
double Power(double base, double exponent);

// 0 for a mean that is not finite or not above 0.
double RandomPoisson(RandomGenerator& random, double mean);

}  // namespace murvel::builtins
