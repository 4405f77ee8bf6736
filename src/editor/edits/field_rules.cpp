/*
 * Translates between the stored flags of a node and the choices its dialog offers, and tells which
 * controls apply. The getters read several fields as one choice, and the setters write that choice
 * back to all of them. The click handlers drop an option that has lost its basis. Nothing is kept
 * between calls: every answer comes from the arguments alone.
 */
#include "editor/edits/field_rules.h"

#include "model/boxes/slide_show.h"

namespace murvel {
namespace {

// Red is in the lowest byte: (255, 90, 90) gives 255 + 90 * 256 + 90 * 65536 = 5921535. Each part
// must lie in 0..255, or it spills into the next.
constexpr std::int32_t PackColor(int red, int green, int blue) {
    return red | green << 8 | blue << 16;
}

constexpr std::int32_t kGray = PackColor(200, 200, 200);
constexpr std::int32_t kRed = PackColor(255, 90, 90);

}  // namespace

// If both flags are set, doNotTerminateStage wins, just as AdmitNode resolves it.
LeaveStage GetLeaveStage(const QIVContractButton& button) {
    if (button.doNotTerminateStage) {
        return LeaveStage::No;
    }
    return button.terminateStage ? LeaveStage::Yes : LeaveStage::Normal;
}

// Writes both flags, so at most one is set afterwards.
void SetLeaveStage(QIVContractButton& button, LeaveStage choice) {
    button.terminateStage = choice == LeaveStage::Yes;
    button.doNotTerminateStage = choice == LeaveStage::No;
}

ButtonColor GetButtonColor(const QIVContractButton& button) {
    if (!button.specialButtonColor) {
        return ButtonColor::Automatic;
    }
    return button.buttonColor == kRed ? ButtonColor::Red : ButtonColor::Gray;
}

void SetButtonColor(QIVContractButton& button, std::int32_t originalColor, ButtonColor choice) {
    button.specialButtonColor = choice != ButtonColor::Automatic;
    switch (choice) {
    case ButtonColor::Automatic: button.buttonColor = originalColor; break;
    case ButtonColor::Gray: button.buttonColor = kGray; break;
    case ButtonColor::Red: button.buttonColor = kRed; break;
    }
}

bool IsResized(const QIVMultimediaWindow& box) {
    return box.enlargeToFit || box.shrinkToFit;
}

// The aspect ratio only matters while the box is resized, so it goes when the last of the two
// options does.
void OnResizingClicked(QIVMultimediaWindow& box) {
    box.maintainAspectRatio = box.maintainAspectRatio && IsResized(box);
}

// Switching off is possible at any time, switching on only while the picture is not centered.
bool CanToggleResizeToFit(const QIVPlotRect& rect) {
    return rect.resizeToFit || !rect.centered;
}

bool CanToggleCentered(const QIVPlotRect& rect) {
    return rect.centered || !rect.resizeToFit;
}

void OnPictureOptionClicked(QIVPlotRect& rect) {
    rect.maintainAspectRatio = rect.maintainAspectRatio && rect.resizeToFit;
}

// The last slide show in the path decides, and without one the unit is seconds.
std::string_view DurationUnit(const NodePath& ancestors) {
    bool countsFrames = false;
    for (const QIVStageTreeItem* ancestor : ancestors) {
        if (const auto* show = NodeAs<QIVSlideShowWindow>(ancestor)) {
            countsFrames = show->vsync;
        }
    }
    return countsFrames ? "frames" : "seconds";
}

// Members not named in an initializer keep their defaults, so `input` stays true except for the
// header.
QuestionFields ShownFields(const QIVQuesterItem& question) {
    const bool input = question.input;
    const bool wide = question.longFormat;
    switch (question.type) {
    case QuestionType::Number: return {.emptyAllowed = input, .range = input, .resolution = true};
    case QuestionType::Text: return {.emptyAllowed = input, .numRows = wide};
    case QuestionType::Radio:
    case QuestionType::Button:
    case QuestionType::CheckBox: return {.emptyAllowed = input, .options = true};
    case QuestionType::RadioLine:
    case QuestionType::Slider:
    case QuestionType::ScrollBar:
        return {.emptyAllowed = input,
                .options = wide,
                .range = true,
                .resolution = true,
                .spaceAroundMiddle = question.type == QuestionType::RadioLine};
    case QuestionType::RadioLineHeader: return {.input = false, .options = true};
    }
    // Reached only by a type without a case above, which gets every field.
    return {.emptyAllowed = true,
            .options = true,
            .range = true,
            .resolution = true,
            .numRows = true,
            .spaceAroundMiddle = true};
}

}  // namespace murvel
