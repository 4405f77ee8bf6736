// One drawing of a plot item that the subject can select or drag: in a graph there is one for each record.
#pragma once

#include <cstddef>
#include <vector>

#include "calc/context/scope_stack.h"
#include "clientview/plots/input/plot_keys.h"
#include "foundation/objects/arrays.h"
#include "plotquest/plot/plot_input.h"

namespace murvel {

enum class MouseButton { Right = 0, Left = 1 };

constexpr PlotInputEvent ClickEventOf(MouseButton button) {
    return button == MouseButton::Left ? PlotInputEvent::LeftClick : PlotInputEvent::RightClick;
}

struct QIVPlotClickableObject {
    int itemId = 0;
    // Those that were open when it was drawn. The innermost is the object's record.
    ScopeList scopes{};
    // Among the strokes of its plot.
    std::size_t firstStroke = 0;
    std::size_t strokeCount = 0;
    // The item's inputs whose condition held.
    std::vector<const QIVPlotInput*> inputs{};

    // Together with the item's id they name the object from one drawing to the next.
    CLongArray ScopeRecords() const;
    bool SameAs(int id, const CLongArray& scopeRecords) const;

    // Each gives the first such input that asks for exactly these modifiers, or null.
    const QIVPlotInput* FindDragInput(MouseButton button, PlotKeyModifiers modifiers) const;
    const QIVPlotInput* FindKeyInput(PlotKey key, PlotKeyModifiers modifiers) const;
    const QIVPlotInput* FindSelectInput(PlotInputEvent event, PlotKeyModifiers modifiers) const;
};

}  // namespace murvel
