/*
 * Turns typed text into a number, or shows the reason for refusing it and returns nothing.
 * ParseRealEntry leaves the judgement to FindRealEntryFault, so a caller who asks for the fault
 * alone gets the same verdict.
 */
#include "foundation/app/entry.h"

#include <algorithm>

#include "foundation/app/app.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

std::nullopt_t Refuse(TextId reason, std::string_view fieldName) {
    if (!fieldName.empty()) {
        QIVApp& app = GetTheApp();
        app.ShowMessage(app.FormatFieldText(reason, fieldName));
    }
    return std::nullopt;
}

bool HasDigitBeforeExponent(std::string_view text) {
    // Digits of the exponent do not count: "1e5" passes with "1", while "e5" has nothing before
    // the exponent.
    return std::ranges::any_of(text.substr(0, text.find_first_of("eE")), IsDigit);
}

}  // namespace

std::optional<int> ParseIntegerEntry(std::string_view text, std::string_view fieldName) {
    if (text.empty()) {
        return Refuse(TextId::NoEntry, fieldName);
    }
    const std::optional<int> value = ParseLeadingInteger(text);
    return value ? value : Refuse(TextId::NotANumber, fieldName);
}

std::optional<double> ParseRealEntry(std::string_view text, std::string_view fieldName) {
    const std::optional<TextId> fault = FindRealEntryFault(text);
    return fault ? Refuse(*fault, fieldName) : ParseNumber(text);
}

std::optional<TextId> FindRealEntryFault(std::string_view text) {
    if (text.empty()) {
        return TextId::NoEntry;
    }
    // Checked before the number is parsed, so that "1,5" gets the text about the comma and not the
    // general one.
    if (text.find(',') != std::string_view::npos) {
        return TextId::DecimalComma;
    }
    if (!ParseNumber(text) || !HasDigitBeforeExponent(text)) {
        return TextId::NotANumber;
    }
    return std::nullopt;
}

}  // namespace murvel
