/*
 * Checks typed entries and returns the first fault as a finished message. A number passes through
 * its form, its bounds and its step in that order, and the later checks rely on the text being a
 * number. Bounds and steps are compared through IsClose, so a difference in the last digits
 * refuses nothing. FormatEntry goes the other way and writes a value with the decimals that its
 * step needs.
 */
#include "client/screen/entries/entry_checks.h"

#include <cmath>

#include "foundation/app/app.h"
#include "foundation/app/entry.h"
#include "foundation/text/numbers.h"

namespace murvel {
namespace {

constexpr double kRelativeTolerance = 5e-13;
constexpr int kMostDecimals = 30;

bool IsClose(double reference, double value) {
    // The tolerance grows with the value: at 1e12 it is about 0.5. Zero has no such margin and is
    // close only to zero, which also avoids the division.
    return value == 0 ? reference == 0 : std::abs(reference / value - 1) < kRelativeTolerance;
}

std::string FaultText(const QIVApp& texts, TextId id, std::string_view field, double bound) {
    return texts.FormatFieldText(id, field, FormatReal(bound));
}

}  // namespace

bool EntryBounds::IsBelow(double value) const {
    return value < minimum && !IsClose(minimum, value);
}

bool EntryBounds::IsAbove(double value) const {
    // With a maximum of 0.3, a computed 0.30000000000000004 is not above it.
    return value > maximum && !IsClose(maximum, value);
}

EntryFault CheckNumberEntry(const QIVApp& texts, std::string_view text, EntryBounds bounds, double step,
                            std::string_view field) {
    if (const std::optional<TextId> fault = FindRealEntryFault(text)) {
        return texts.FormatFieldText(*fault, field);
    }
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): a text without fault is a number
    const double value = *ParseNumber(text);
    if (bounds.IsBelow(value)) {
        return FaultText(texts, TextId::BelowMinimum, field, bounds.minimum);
    }
    if (bounds.IsAbove(value)) {
        return FaultText(texts, TextId::AboveMaximum, field, bounds.maximum);
    }
    return CheckResolution(texts, value, step, field);
}

EntryFault CheckResolution(const QIVApp& texts, double value, double step, std::string_view field) {
    if (IsClose(RoundToStep(value, step), value)) {
        return std::nullopt;
    }
    return FaultText(texts, step == 1 ? TextId::IntegersOnly : TextId::NotAMultiple, field, step);
}

EntryFault CheckStringEntry(const QIVApp& texts, std::string_view text, EntryBounds bounds,
                            std::string_view field) {
    const auto length = static_cast<double>(text.size());
    if (bounds.IsBelow(length)) {
        return FaultText(texts, TextId::TextTooShort, field, bounds.minimum);
    }
    if (bounds.IsAbove(length)) {
        return FaultText(texts, TextId::TextTooLong, field, bounds.maximum);
    }
    return std::nullopt;
}

int DecimalsOfMultiples(double step) {
    // Such a step never comes close to a whole number, so the loop would run to its limit.
    if (!std::isfinite(step)) {
        return 0;
    }
    int decimals = 0;
    // Counts the shifts by ten until the step is whole within the tolerance: 0.25, 2.5, 25 makes
    // two. A third stops at 13, where its fraction has become too small to matter; a step such as
    // 1e-40 ends at the limit.
    for (double scaled = step; decimals < kMostDecimals && !IsClose(std::round(scaled), scaled);
         scaled *= 10) {
        ++decimals;
    }
    return decimals;
}

std::string FormatEntry(double value, double step) {
    return step == 0 ? FormatReal(value) : FormatFixed(RoundToStep(value, step), DecimalsOfMultiples(step));
}

}  // namespace murvel
