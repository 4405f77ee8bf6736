/*
 * Finds the input that an action of the subject triggers on a drawn object, and tells whether two
 * drawings show the same object. The finders share one search and differ in the action they ask
 * for and in the trigger test they pass to it. ScopeRecords yields the list that SameAs takes, so
 * an object can be found again after a redraw.
 */
#include "clientview/plots/input/clickable_object.h"

#include <algorithm>
#include <iterator>

namespace murvel {
namespace {

template <class Trigger>
const QIVPlotInput* FindInput(const std::vector<const QIVPlotInput*>& inputs, PlotInputAction action,
                              PlotKeyModifiers modifiers, Trigger isTriggered) {
    // If several inputs match, their order decides. Modifiers must be equal, so an input for Shift
    // does not answer to Shift with Ctrl.
    const auto found = std::ranges::find_if(inputs, [&](const QIVPlotInput* input) {
        return input->action == action && input->keyModifiers == modifiers && isTriggered(*input);
    });
    return found != inputs.end() ? *found : nullptr;
}

}  // namespace

CLongArray QIVPlotClickableObject::ScopeRecords() const {
    CLongArray records;
    std::ranges::transform(scopes, std::back_inserter(records), &ScopePosition::record);
    return records;
}

bool QIVPlotClickableObject::SameAs(int id, const CLongArray& scopeRecords) const {
    // Lists of different lengths are unequal, and the same item drawn for another record is
    // another object.
    return id == itemId && std::ranges::equal(scopes, scopeRecords, {}, &ScopePosition::record);
}

const QIVPlotInput* QIVPlotClickableObject::FindDragInput(MouseButton button,
                                                          PlotKeyModifiers modifiers) const {
    return FindInput(inputs, PlotInputAction::Drag, modifiers, [=](const QIVPlotInput& input) {
        // A drag on one of the pointer's events takes either button.
        return input.event == ClickEventOf(button) || input.event == PlotInputEvent::MouseEnter ||
               input.event == PlotInputEvent::MouseLeave;
    });
}

const QIVPlotInput* QIVPlotClickableObject::FindKeyInput(PlotKey key, PlotKeyModifiers modifiers) const {
    return FindInput(inputs, PlotInputAction::Select, modifiers, [=](const QIVPlotInput& input) {
        return input.event == PlotInputEvent::KeyPressed && key.Is(input.key);
    });
}

const QIVPlotInput* QIVPlotClickableObject::FindSelectInput(PlotInputEvent event,
                                                            PlotKeyModifiers modifiers) const {
    return FindInput(inputs, PlotInputAction::Select, modifiers,
                     [=](const QIVPlotInput& input) { return input.event == event; });
}

}  // namespace murvel
