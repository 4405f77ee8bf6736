/*
 * Rounds numbers to steps and turns them into text and back. The formatters print the magnitude
 * through Print, correct exact ties so that halves go away from zero, and put the sign in front
 * last. The parsers cut pieces off the front of a string_view, sign first and then digits, and
 * judge by what is left. Non-finite values take a path of their own in both directions, through
 * NonFiniteText.
 */
#include "foundation/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr int kRealDigits = 16;
constexpr int kLowestPlainExponent = -4;
constexpr double kLowestExponentFormInteger = 1e16;
constexpr int kFloatDigits = 7;

const char* NonFiniteText(double value) {
    if (std::isnan(value)) {
        return kNotANumberText;
    }
    return value > 0 ? kInfinityText : kMinusInfinityText;
}

std::string Print(double magnitude, std::chars_format format, int precision) {
    constexpr int kRoomBesidePrecision = 8;
    constexpr int kMostIntegerDigits = std::numeric_limits<double>::max_exponent10 + 1;
    // Sized for the longest fixed form, 309 integer digits plus the decimals, with room for point
    // and exponent, so to_chars always fits and its error code needs no check.
    std::string text(kMostIntegerDigits + precision + kRoomBesidePrecision, '\0');
    const char* end = std::to_chars(text.data(), text.data() + text.size(), magnitude, format, precision).ptr;
    return text.substr(0, end - text.data());
}

// A binary number lies halfway between two of d decimals when it is an odd multiple m of 2^-(d+1). The
// library then takes the even last digit, which is the lower one when m is 1 modulo 4. Raising it carries
// nothing over.
bool WasTieRoundedDown(double magnitude, int decimals) {
    // 0.125 to 2 decimals gives 0.125 * 8 = 1, a tie printed as 0.12 that must be raised; 0.375
    // gives 3 and is already printed as 0.38.
    return decimals >= 0 && std::fmod(std::ldexp(magnitude, decimals + 1), 4.0) == 1.0;
}

struct Scientific {
    // Without trailing zeros.
    std::string digits;
    int exponent = 0;
};

Scientific ToScientific(double magnitude) {
    const std::string text = Print(magnitude, std::chars_format::scientific, kRealDigits - 1);
    std::string_view rest = text;
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the printer always writes an exponent
    Scientific number{ReplaceAll(TakeUntil(rest, 'e'), ".", ""), *ParseLeadingInteger(rest)};
    // 16 significant digits mean 15 - exponent decimals: 13 for 123.456, whose exponent is 2.
    if (WasTieRoundedDown(magnitude, kRealDigits - 1 - number.exponent)) {
        ++number.digits.back();
    }
    // Trimmed after the tie is raised, as the raised digit may itself be a trailing 0. FormatReal
    // keeps zero away from here, which would lose all its digits.
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    return number;
}

// Pads with zeros where the digits do not reach the point.
std::string WithPoint(std::string digits, int integerDigits) {
    if (integerDigits <= 0) {
        return "0." + std::string(-integerDigits, '0') + digits;
    }
    if (std::ssize(digits) > integerDigits) {
        return digits.insert(integerDigits, 1, '.');
    }
    digits.resize(integerDigits, '0');
    return digits;
}

int DecimalsOfFraction(double step) {
    // Keeps a step that is a hair below a power of ten from getting a further decimal.
    constexpr double kTolerance = 0.0001;
    // A step of 0.05 has -log10 of about 1.3 and so needs 2 decimals; 0.01 gives 2 as well.
    return static_cast<int>(std::ceil(-std::log10(step) - kTolerance));
}

// Takes an optional sign and tells whether it was a minus.
bool TakeMinus(std::string_view& rest) {
    const bool minus = rest.starts_with('-');
    if (minus || rest.starts_with('+')) {
        rest.remove_prefix(1);
    }
    return minus;
}

std::string_view TakeDigits(std::string_view& rest) {
    const std::string_view digits(rest.begin(), std::ranges::find_if_not(rest, IsDigit));
    rest.remove_prefix(digits.size());
    return digits;
}

// Summed as a double, so a long run of digits loses precision instead of overflowing an integer.
// No digits give 0.
double WholeNumber(std::string_view digits) {
    double value = 0;
    for (const char digit : digits) {
        value = 10 * value + (digit - '0');
    }
    return value;
}

double AddFraction(double value, std::string_view digits) {
    double weight = 1;
    for (const char digit : digits) {
        weight /= 10;
        value += (digit - '0') * weight;
    }
    return value;
}

}  // namespace

double FloorToStep(double value, double step) {
    // A step of 0 means no rounding, here and in the two functions below.
    return step == 0 ? value : std::floor(value / step) * step;
}

double CeilToStep(double value, double step) {
    return step == 0 ? value : std::ceil(value / step) * step;
}

double RoundToStep(double value, double step) {
    if (step == 0) {
        return value;
    }
    const double steps = value / step;
    // Halves go away from zero: -2.5 by 1 takes floor(0.5 + 2.5) = 3 and gives -3.
    return value >= 0 ? std::floor(steps + 0.5) * step : -(std::floor(0.5 - steps) * step);
}

double RoundToSignificantDigits(float value) {
    const double wide = value;
    if (wide == 0 || !std::isfinite(wide)) {
        return wide;
    }
    // The step is the seventh significant digit: 0.1f has the decimal exponent -1, so it is
    // rounded to 1e-7, which drops the tail that widening reveals. Zero has no logarithm and is
    // returned earlier.
    return RoundToStep(wide, std::pow(10.0, std::floor(std::log10(std::abs(wide))) - (kFloatDigits - 1)));
}

std::string FormatReal(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const double magnitude = std::abs(value);
    // Below 1e16 the cast to std::int64_t cannot overflow. Zero ends here too, and -0 loses its
    // sign.
    if (magnitude < kLowestExponentFormInteger && value == std::trunc(value)) {
        return fmt::format_int(static_cast<std::int64_t>(value)).str();
    }
    const auto [digits, exponent] = ToScientific(magnitude);
    const std::string sign = value < 0 ? "-" : "";
    if (exponent >= kLowestPlainExponent && exponent < kRealDigits) {
        // The exponent is one less than the count of integer digits: 0.0001234 has -4, so
        // WithPoint gets -3 and puts three zeros after the point.
        return sign + WithPoint(digits, exponent + 1);
    }
    // The exponent has a sign and at least three digits, as in 1.234e-005 or 1e+016.
    return fmt::format("{}{}e{:+04}", sign, WithPoint(digits, 1), exponent);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const double magnitude = std::abs(value);
    std::string text = Print(magnitude, std::chars_format::fixed, decimals);
    if (WasTieRoundedDown(magnitude, decimals)) {
        ++text.back();
    }
    // A negative value that rounds to nothing gets no minus: -0.004 to 2 decimals is "0.00".
    const bool showsZero = text.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !showsZero ? '-' + text : text;
}

int DecimalsForStep(double step) {
    // The lower bound keeps the result at 16 decimals or fewer; zero, negative and NaN steps give
    // 0.
    return step > std::numeric_limits<double>::epsilon() && step < 1 ? DecimalsOfFraction(step) : 0;
}

std::string FormatRoundedToStep(double value, double step) {
    return FormatFixed(RoundToStep(value, step), DecimalsForStep(step));
}

std::string FormatIntegerForStep(int value, double step) {
    const int digits = step > 0 && step < 1 ? std::max(DecimalsOfFraction(step), 1) : 1;
    // Pads to the decimals of the step: 7 for 0.01 becomes "07", and the minus does not count
    // towards the width. Widening first gives the lowest int a magnitude.
    return fmt::format("{}{:0{}}", value < 0 ? "-" : "", std::abs(std::int64_t{value}), digits);
}

std::optional<double> ParseNumber(std::string_view text) {
    const bool negative = TakeMinus(text);
    const std::size_t lengthWithMantissa = text.size();
    double magnitude = WholeNumber(TakeDigits(text));
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        magnitude = AddFraction(magnitude, TakeDigits(text));
    }
    // The sizes differ once a digit or point was taken, so "e5" is refused. Missing digits count
    // as 0: ".5", "5." and "1e" are accepted, and empty text gives 0.
    if (text.size() < lengthWithMantissa && (text.starts_with('e') || text.starts_with('E'))) {
        text.remove_prefix(1);
        const bool negativeExponent = TakeMinus(text);
        const double exponent = WholeNumber(TakeDigits(text));
        const double scale = std::pow(10.0, negativeExponent ? -exponent : exponent);
        // Zero times infinity would be NaN.
        magnitude = magnitude == 0 || scale == 0 ? 0 : magnitude * scale;
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

std::optional<double> ParseNonFinite(std::string_view text) {
    using Limits = std::numeric_limits<double>;
    for (const double value : {Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()}) {
        // Compared with what the formatters write, so both directions agree on the exact spelling.
        if (text == NonFiniteText(value)) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<int> ParseLeadingInteger(std::string_view text) {
    text = TrimLeft(text);
    const bool negative = TakeMinus(text);
    const std::string_view digits = TakeDigits(text);
    if (digits.empty()) {
        return std::nullopt;
    }
    // Whatever follows the digits is ignored, so "12ab" is read as 12.
    return ToInteger(negative ? -WholeNumber(digits) : WholeNumber(digits));
}

}  // namespace murvel
