/*
 * Shows and hides the controls of a box by its conditions and tells a custom box about it, each
 * only when something has changed.
 */
#include "client/screen/boxes/window_info.h"

#include <algorithm>
#include <utility>

#include "calc/language/text_functions.h"

namespace murvel {

void QIVWindowInfo::ApplyDisplayCondition(CMultiVarTable& tables, ControlList& list) {
    const bool shown = std::ranges::all_of(m_conditions, [&](const ConditionText* condition) {
        return EvaluateCondition(*condition, tables, true);
    });
    if (std::exchange(m_shown, shown) == shown) {
        return;
    }
    for (const ControlId id : controls) {
        list.SetVisible(id, shown);
    }
    TellCustomBox(list);
}

void QIVWindowInfo::TellCustomBox(const ControlList& list) {
    // ApplyDisplayCondition returns early while the conditions stay as they were, so a new or
    // removed observer reaches the custom box only through a direct call.
    const bool shown = m_shown && list.HasObserver();
    if (!custom || std::exchange(m_customBoxShown, shown) == shown) {
        return;
    }
    if (shown) {
        custom->OnShown();
    } else {
        custom->OnHidden();
    }
}

}  // namespace murvel
