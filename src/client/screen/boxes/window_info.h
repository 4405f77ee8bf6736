// One box on the screen: its place, its controls, and whether they are shown.
#pragma once

#include <memory>
#include <vector>

#include "client/screen/control_list.h"
#include "client/screen/custom_box.h"
#include "model/boxes/window.h"

namespace murvel {

class QIVWindowInfo {
public:
    // `conditions` are those of the containers around the box, and its own.
    QIVWindowInfo(const QIVWindow& box, Rect rect, std::vector<const ConditionText*> conditions)
        : box(box), rect(rect), m_conditions(std::move(conditions)) {}

    // Shows the controls while all conditions hold. One that does not compile counts as true.
    void ApplyDisplayCondition(CMultiVarTable& tables, ControlList& list);

    // To a custom box, being shown means that a window shows it.
    void TellCustomBox(const ControlList& list);

    const QIVWindow& box;
    const Rect rect;
    std::vector<ControlId> controls;
    std::unique_ptr<CustomBox> custom;

private:
    std::vector<const ConditionText*> m_conditions;
    bool m_shown = false;
    bool m_customBoxShown = false;
};

}  // namespace murvel
