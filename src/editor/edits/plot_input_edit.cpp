/*
 * Keeps a plot input's key and modifiers in separate dialog fields and writes them into the trial
 * just before it is checked. It also keeps the action in line with the chosen event.
 */
#include "editor/edits/plot_input_edit.h"

#include <utility>

#include "editor/edits/node_edit.h"

namespace murvel {

// The check holds `place` by reference, so `place` must outlive the edit. A zero key gives an
// empty text.
PlotInputEdit::PlotInputEdit(QIVPlotInput& input, const EditContext& place)
    : Edit(input,
           [this, &place](QIVPlotInput& trial) {
               StoreKey(trial);
               trial.reserved = 0;
               return AdmitNode(trial, place);
           }),
      keyText(input.key == '\0' ? 0 : 1, input.key),
      shift(input.HasModifier(PlotKeyModifier::Shift)),
      alt(input.HasModifier(PlotKeyModifier::Alt)),
      ctrl(input.HasModifier(PlotKeyModifier::Ctrl)) {}

bool PlotInputEdit::Allows(PlotInputAction action) const {
    switch (draft.event) {
    case PlotInputEvent::KeyPressed: return action != PlotInputAction::Drag;
    case PlotInputEvent::MouseEnter:
    case PlotInputEvent::MouseLeave: return action == PlotInputAction::Select;
    default: return true;
    }
}

void PlotInputEdit::OnEventClicked() {
    if (!Allows(draft.action)) {
        // New replaces Drag for a pressed key. Entering or leaving with the mouse allows neither,
        // so Select is left.
        draft.action = Allows(PlotInputAction::New) ? PlotInputAction::New : PlotInputAction::Select;
    }
}

void PlotInputEdit::StoreKey(QIVPlotInput& trial) const {
    const auto first = keyText.find_first_not_of(' ');
    // " a" stores 'a'; an empty text stores a blank.
    trial.key = first == std::string::npos ? ' ' : keyText[first];
    // Starts from none, so that modifiers switched off in the dialog do not linger.
    trial.keyModifiers = 0;
    for (const auto& [held, modifier] : {std::pair(shift, PlotKeyModifier::Shift),
                                         {alt, PlotKeyModifier::Alt},
                                         {ctrl, PlotKeyModifier::Ctrl}}) {
        if (held) {
            trial.AddModifier(modifier);
        }
    }
}

}  // namespace murvel
