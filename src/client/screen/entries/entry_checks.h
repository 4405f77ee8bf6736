// The checks of a typed number or text. Each gives the message for the subject, in their language, or nothing
// when the entry passes; none shows anything. The field strMarkedField gets the "marked field" wording.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace murvel {

class QIVApp;

using EntryFault = std::optional<std::string>;

// Typed decimals and computed numbers differ in their last digits, so every comparison forgives that much.
struct EntryBounds {
    double minimum = 0;
    double maximum = 0;

    bool IsBelow(double value) const;
    bool IsAbove(double value) const;
    bool Contains(double value) const { return !IsBelow(value) && !IsAbove(value); }
};

// The messages come in the language of `texts`.

// The form of the number, then its bounds, then its step.
EntryFault CheckNumberEntry(const QIVApp& texts, std::string_view text, EntryBounds bounds, double step,
                            std::string_view field);

// A step of 0 allows every value.
EntryFault CheckResolution(const QIVApp& texts, double value, double step, std::string_view field);

// The length counts bytes.
EntryFault CheckStringEntry(const QIVApp& texts, std::string_view text, EntryBounds bounds,
                            std::string_view field);

// The decimals that it takes to write every multiple of the step: two for 0.25, one for 2.5.
int DecimalsOfMultiples(double step);

// The value as a text that passes CheckResolution.
std::string FormatEntry(double value, double step);

}  // namespace murvel
