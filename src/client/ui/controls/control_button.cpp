/*
 * Chooses the widget for a button control and fills it from the control's text and colour. The
 * parent given here owns the result, as usual in Qt.
 */
#include "client/ui/controls/control_button.h"

#include "client/ui/controls/choice_button.h"
#include "client/ui/controls/colored_button.h"
#include "platform/qt_conversions.h"

namespace murvel {

QAbstractButton* MakeControlButton(const Control& control, QWidget* parent) {
    if (control.kind == ControlKind::PushButton) {
        auto* button = new CColoredButton(parent);
        button->SetColor(control.backColor.value_or(kPlainButtonColor));
        button->setText(ToCaption(control.text));
        button->setAccessibleName(ToQString(control.text));
        return button;
    }
    // Whatever is neither a push button nor a radio button becomes a check box.
    const auto mark =
        control.kind == ControlKind::RadioButton ? ChoiceButton::Mark::Radio : ChoiceButton::Mark::Check;
    return new ChoiceButton(mark, control.text, parent);
}

}  // namespace murvel
