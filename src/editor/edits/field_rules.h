// How the fields of a node appear in its dialog, where that is more than one control for each: choices that
// stand for several fields, and fields that only count together with others.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/boxes/plain_boxes.h"
#include "model/items/contract_button.h"
#include "plotquest/plot/plot_shapes.h"
#include "plotquest/questionnaire/quester_elements.h"

namespace murvel {

// Button

enum class LeaveStage { Normal, Yes, No };
LeaveStage GetLeaveStage(const QIVContractButton& button);
void SetLeaveStage(QIVContractButton& button, LeaveStage choice);

// A colour of the button's own is shown as Gray, and stays until the user chooses.
enum class ButtonColor { Automatic, Gray, Red };
ButtonColor GetButtonColor(const QIVContractButton& button);
// Automatic leaves the colour that the button had when the dialog opened.
void SetButtonColor(QIVContractButton& button, std::int32_t originalColor, ButtonColor choice);

// Multimedia box

bool IsResized(const QIVMultimediaWindow& box);
void OnResizingClicked(QIVMultimediaWindow& box);

// Plot rectangle. Its picture is either centred or resized; if a document has both, either can be taken back.

bool CanToggleResizeToFit(const QIVPlotRect& rect);
bool CanToggleCentered(const QIVPlotRect& rect);
void OnPictureOptionClicked(QIVPlotRect& rect);

// Slide

std::string_view DurationUnit(const NodePath& ancestors);

// Question

struct QuestionFields {
    bool input = true;
    bool emptyAllowed = false;
    bool options = false;
    // The minimum and the maximum.
    bool range = false;
    bool resolution = false;
    bool numRows = false;
    bool spaceAroundMiddle = false;
};

// The fields that count for the question's type. The others are hidden, but keep their values.
QuestionFields ShownFields(const QIVQuesterItem& question);

}  // namespace murvel
