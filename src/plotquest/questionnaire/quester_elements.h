// What a form of a questionnaire is made of: questions, rulers and the button that sends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/language/source_text.h"
#include "model/tree/stage_tree_item.h"

namespace murvel {

class QuesterElement : public QIVStageTreeItem {
public:
    // Whether it is meant to send the form, and whether the subject really gets a button for that.
    virtual bool IsButton() const { return false; }
    virtual bool ShowsButton() const { return IsButton(); }

protected:
    QuesterElement() = default;
};

// A loaded question keeps a number that is none of these.
enum class QuestionType : std::int32_t {
    Number = 0,
    Text = 1,
    Radio = 2,
    RadioLine = 3,
    Button = 4,
    CheckBox = 5,
    Slider = 6,
    ScrollBar = 7,
    RadioLineHeader = 8,
};

// A question, a line of text or a row of column titles.
class QIVQuesterItem : public QuesterElement {
public:
    MURVEL_PERSISTENT("QIVQuesterItem")

    // May be rich text.
    InsertText label;
    QuestionType type = QuestionType::Text;
    // The name under which the answer is recorded or, without input, the expression that is shown.
    std::string variable;
    bool input = true;
    // The editor's "Wide".
    bool longFormat = false;
    bool emptyAllowed = false;
    double min = 0;
    double max = 1;
    double resolution = 1;
    int numTextLines = 1;
    // In points: the gap at the middle of a radio line, or the inset of a wide slider or scroll bar.
    int spaceAroundMiddle = 0;
    // One option a line, as it is edited, and the list made of it. Both are stored.
    std::string optionsText;
    std::vector<std::string> options;
    // Stored, but without meaning.
    std::string reserved;

    // Rebuilds `options` from the lines of `optionsText`, trimmed and without the empty ones.
    void ParseOptions();
    // The name under which a subject's answer comes back: the variable, in which "\1" stands for the label's
    // own text, except on a wide radio line. Empty when the question takes no answer.
    std::string AnswerName() const;

    bool IsButton() const override { return type == QuestionType::Button; }
    // It takes an input variable and at least one option.
    bool ShowsButton() const override;
    // The defaults, but with 11 text lines; `options` stay.
    void ResetPlacement() override;
    bool HasInput() const override { return input; }
    void Serialize(CVersionArchive& archive) override;
};

// The columns of the questions that follow it.
class QIVQuesterRuler : public QuesterElement {
public:
    MURVEL_PERSISTENT("QIVQuesterRuler")

    // Sizes as ParseRulerSize reads them.
    std::string leftBorder = "5p";
    std::string rightBorder = "5p";
    // Between the label and the answer.
    std::string space = "7p";
    std::string labelSize = "61%";

    // What ComputeLayout has found. It is stored too.
    int leftBorderPixels = 5;
    int rightBorderPixels = 5;
    int spacePixels = 7;
    int labelSizePixels = 0;

    // The borders refer to `width`, the other two to what the borders leave. At the first size that cannot be
    // read it shows a message, sets that size to 0 and returns false.
    bool ComputeLayout(int width);

    // Empties the texts.
    void ResetPlacement() override;
    void Serialize(CVersionArchive& archive) override;
};

// The pixels of a number followed by "p", or by "%" of the reference width. Only zero needs no unit.
std::optional<int> ParseRulerSize(std::string_view text, int referenceWidth);

class QIVQuesterButton : public QuesterElement {
public:
    MURVEL_PERSISTENT("QIVQuesterButton")

    // Its caption.
    std::string name = "OK";

    bool IsButton() const override { return true; }
    void ResetPlacement() override { name.clear(); }
    void Serialize(CVersionArchive& archive) override;
};

}  // namespace murvel
