// One question of a form that takes an answer: where its controls are, how they give its text, and what that
// text must satisfy.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/screen/control_list.h"

namespace murvel {

// The numbers that a question allows. A scale runs from `minimum` towards `maximum`, which may be the lower.
struct AnswerRange {
    double minimum = 0;
    double maximum = 0;
    double resolution = 1;

    // One fewer than the scale has positions.
    int StepCount() const;
    // With as many decimals as the minimum and the resolution need.
    std::string TextAt(int position) const;
};

enum class AnswerKind { None, Radio, Line, Lines, Number, CheckBoxes, Scale, OptionButtons };

struct CQVQuestionnaireItem {
    std::string GetAnswerText(const ControlList& controls) const;
    // The message for an answer that may not be sent.
    std::optional<std::string> CheckAnswer(const ControlList& controls) const;

    std::string name;
    // Plain text, for messages.
    std::string label;
    bool emptyAllowed = false;

    AnswerKind kind = AnswerKind::None;
    // The controls of the options follow it.
    ControlId firstControl = kNoControl;
    std::vector<std::string> options{};
    AnswerRange range{};
    std::string pressedOption{};
};

}  // namespace murvel
