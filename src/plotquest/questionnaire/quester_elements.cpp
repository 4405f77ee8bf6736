/*
 * Turns the edited texts of form elements into what a form works with: option lists, answer names
 * and pixel widths. A ruler's four size texts go through ParseRulerSize into its pixel fields,
 * borders first, because the other two are measured against the width that the borders leave. Each
 * Serialize method fixes the stored order of its fields, and derived values are stored beside
 * their texts.
 */
#include "plotquest/questionnaire/quester_elements.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "model/boxes/box_size.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

// Assigns `pixels` on failure too, so that no width from an earlier layout stays beside a text
// that cannot be read.
bool ComputeSize(std::string_view what, std::string_view text, int referenceWidth, int& pixels) {
    const std::optional<int> size = ParseRulerSize(text, referenceWidth);
    pixels = size.value_or(0);
    if (!size) {
        ShowMessage(fmt::format("Error in {}. Give a number and unit (p or %).", what));
    }
    return size.has_value();
}

}  // namespace

void QIVQuesterItem::ParseOptions() {
    options.clear();
    for (const std::string_view line : Split(optionsText, '\n')) {
        // The lines " Yes ", "" and "No" give the two options "Yes" and "No".
        if (const std::string_view option = Trim(line); !option.empty()) {
            options.emplace_back(option);
        }
    }
}

std::string QIVQuesterItem::AnswerName() const {
    if (variable.empty() || !input) {
        return {};
    }
    if (type == QuestionType::RadioLine && longFormat) {
        return variable;
    }
    // The variable "a\1" with the label text "3" gives the name "a3".
    return ReplaceAll(variable, "\\1", label.Text());
}

bool QIVQuesterItem::ShowsButton() const {
    // Looks at the edited text and not at the parsed list, so a text of nothing but blanks shows
    // no button.
    return IsButton() && input && !variable.empty() && !Trim(optionsText).empty();
}

void QIVQuesterItem::ResetPlacement() {
    constexpr int kImportedTextLines = 11;
    // The final assignment replaces the whole question, so the id and the option list are put into
    // the blank one beforehand.
    QIVQuesterItem blank;
    blank.id = id;
    blank.numTextLines = kImportedTextLines;
    blank.options = std::move(options);
    *this = std::move(blank);
}

void QIVQuesterItem::Serialize(CVersionArchive& archive) {
    SerializeText(archive, label);
    archive.Enum32(type);
    archive.Text(variable);
    SerializeWord(archive, input);
    SerializeWord(archive, longFormat);
    SerializeWord(archive, emptyAllowed);
    SerializeReal(archive, min);
    SerializeReal(archive, max);
    SerializeReal(archive, resolution);
    archive.Int32(numTextLines);
    archive.Int32(spaceAroundMiddle);
    archive.Text(optionsText);
    archive.TextList(options);
    archive.Text(reserved);
}

std::optional<int> ParseRulerSize(std::string_view text, int referenceWidth) {
    if (text.empty()) {
        return std::nullopt;
    }
    const bool isPercent = text.ends_with(kPercentUnit);
    if (!isPercent && !text.ends_with(kPointsUnit)) {
        // Without a unit "0" gives 0, while "12" fails.
        return ParseNumber(text) == 0.0 ? std::optional(0) : std::nullopt;
    }
    const std::optional<double> number = ParseNumber(text.substr(0, text.size() - 1));
    if (!number) {
        return std::nullopt;
    }
    // Points are rounded with halves going up, so "7.5p" gives 8. For a percentage the width
    // counts: "61%" of 400 is 244.
    return ToInteger(isPercent ? referenceWidth * *number / 100 : std::floor(*number + 0.5));
}

bool QIVQuesterRuler::ComputeLayout(int width) {
    // The first border that fails ends the layout, so one message appears and the later pixel
    // fields keep their old values.
    if (!ComputeSize("left border", leftBorder, width, leftBorderPixels) ||
        !ComputeSize("right border", rightBorder, width, rightBorderPixels)) {
        return false;
    }
    // With a width of 640 and borders of 5 each, the remaining sizes refer to 630. Subtracting as
    // double avoids an int overflow with huge borders.
    const int innerWidth = ToInteger(static_cast<double>(width) - rightBorderPixels - leftBorderPixels);
    return ComputeSize("space", space, innerWidth, spacePixels) &&
           ComputeSize("labelsize", labelSize, innerWidth, labelSizePixels);
}

void QIVQuesterRuler::ResetPlacement() {
    leftBorder = rightBorder = space = labelSize = "";
}

void QIVQuesterRuler::Serialize(CVersionArchive& archive) {
    archive.Text(leftBorder);
    archive.Int32(leftBorderPixels);
    archive.Text(rightBorder);
    archive.Int32(rightBorderPixels);
    archive.Text(space);
    archive.Int32(spacePixels);
    archive.Text(labelSize);
    archive.Int32(labelSizePixels);
}

void QIVQuesterButton::Serialize(CVersionArchive& archive) {
    archive.Text(name);
}

}  // namespace murvel
