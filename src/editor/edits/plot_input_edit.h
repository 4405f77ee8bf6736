// The edit of a plot input: its key as the dialog shows it, and the actions that each event allows.
#pragma once

#include <string>

#include "editor/edits/edit.h"
#include "editor/trees/edit_context.h"
#include "plotquest/plot/plot_input.h"

namespace murvel {

class PlotInputEdit : public Edit<QIVPlotInput> {
public:
    PlotInputEdit(QIVPlotInput& input, const EditContext& place);

    // These count in place of the draft's key and modifiers. The key is the first character that is no blank,
    // or else the blank.
    std::string keyText;
    bool shift;
    bool alt;
    bool ctrl;

    bool Allows(PlotInputAction action) const;
    // Replaces an action that the new event does not allow.
    void OnEventClicked();

private:
    void StoreKey(QIVPlotInput& trial) const;
};

}  // namespace murvel
