// The widget of a push button, radio button or check box control, as a screen and a questionnaire form both
// show it. Its owner decides what a click does and which buttons take the focus.
#pragma once

#include <QAbstractButton>

#include "client/screen/control.h"

namespace murvel {

// A push button in the control's colour with its caption, or a ChoiceButton with its text.
QAbstractButton* MakeControlButton(const Control& control, QWidget* parent);

}  // namespace murvel
