/*
 * Reads a question's answer from its controls as text and decides whether it may be sent.
 * CheckAnswer judges the text that GetAnswerText returns, so what is checked is what the data will
 * hold. The range supplies the numbers of a scale and the limits of a typed number.
 */
#include "clientview/forms/questionnaire_item.h"

#include <algorithm>
#include <cmath>

#include "client/screen/entries/entry_checks.h"
#include "foundation/app/app.h"
#include "foundation/app/entry.h"
#include "foundation/text/cell_text.h"
#include "foundation/text/numbers.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr int kMostSteps = 100'000'000;

// Neither 0 nor negative, so it can be divided by; the direction of a scale comes from its two
// ends instead.
double StepOf(const AnswerRange& range) {
    return range.resolution == 0 ? 1 : std::abs(range.resolution);
}

// Unlike a treatment's entry, a decimal comma has no message of its own here.
EntryFault CheckNumber(const std::string& text, const AnswerRange& range, const std::string& label) {
    if (FindRealEntryFault(text)) {
        return GetTheApp().FormatFieldText(TextId::NotANumber, label);
    }
    return CheckNumberEntry(GetTheApp(), text, {range.minimum, range.maximum}, range.resolution, label);
}

}  // namespace

// An end that lies half a step or more beyond the last whole step gets one more.
int AnswerRange::StepCount() const {
    // From 0 to 10 in steps of 4 this is (2 + 10) / 4 = 3 steps, with the positions 0, 4, 8 and
    // 12.
    const double step = StepOf(*this);
    return std::min(ToInteger((step / 2 + std::abs(maximum - minimum)) / step), kMostSteps);
}

std::string AnswerRange::TextAt(int position) const {
    const double step = StepOf(*this);
    // The minimum counts as well as the step: from 0.25 in steps of 0.5, each position needs two
    // decimals although the step needs one.
    const int decimals =
        std::max({DecimalsForStep(step), DecimalsOfMultiples(step), DecimalsOfMultiples(std::abs(minimum))});
    // Position 1 of a range from 10 down to 0 in steps of 2.5 is 7.5.
    return FormatFixed(minimum + position * (minimum <= maximum ? step : -step), decimals);
}

std::string CQVQuestionnaireItem::GetAnswerText(const ControlList& controls) const {
    switch (kind) {
    case AnswerKind::None: break;
    case AnswerKind::Line:
    case AnswerKind::Number: return controls[firstControl].text;
    // The lab's data files end every line with CR LF, the answers of earlier sessions too.
    case AnswerKind::Lines: return EscapeSeparators(ToCrLf(controls[firstControl].text));
    case AnswerKind::Scale: return range.TextAt(controls[firstControl].value);
    case AnswerKind::OptionButtons: return pressedOption;
    case AnswerKind::Radio: {
        const int checked = controls.GetCheckedRadioButton(firstControl);
        return checked < 0 ? std::string() : options.at(checked);
    }
    case AnswerKind::CheckBoxes: {
        // Each ticked option is followed by a semicolon, as in A;C; and with none ticked the text
        // is empty, which CheckAnswer takes as no entry.
        std::string text;
        for (int option = 0; option < std::ssize(options); ++option) {
            if (controls[firstControl + option].value != 0) {
                text += options[option] + ";";
            }
        }
        return text;
    }
    }
    // Reached for None only. Since it is not empty, it passes CheckAnswer.
    return "???";
}

std::optional<std::string> CQVQuestionnaireItem::CheckAnswer(const ControlList& controls) const {
    const std::string text = GetAnswerText(controls);
    // Emptiness is settled first, so a number that may be left out does not meet the number check.
    // The other kinds need only some text.
    if (text.empty()) {
        if (emptyAllowed) {
            return std::nullopt;
        }
        return GetTheApp().FormatText1(TextId::NoEntry, label.empty() ? std::string(strMarkedField) : label);
    }
    return kind == AnswerKind::Number ? CheckNumber(text, range, label) : std::nullopt;
}

}  // namespace murvel
