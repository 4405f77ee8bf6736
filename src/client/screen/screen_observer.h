// How a window hears of the changes of a subject's screen. Every call comes after the change. An observer
// updates its widgets and does not call back into the screen, except to read.
#pragma once

#include "client/screen/control.h"

namespace murvel {

// All that can change in a control, apart from a list's rows.
enum class ControlProperty {
    Text,
    Visible,
    Enabled,
    Value,
    SelectedRow,
    // Also reported when the number is the same as before, since the subject may have scrolled meanwhile.
    TopRow,
};

// From row `first` on, `removed` old rows have given way to `inserted` new ones. All others are unchanged.
struct RowSplice {
    int first = 0;
    int removed = 0;
    int inserted = 0;

    bool operator==(const RowSplice&) const = default;
};

class ScreenObserver {
public:
    virtual ~ScreenObserver() = default;

    // Not called for text that the subject typed or a row that the subject selected.
    virtual void OnControlChanged(ControlId id, ControlProperty property) = 0;

    // The list keeps the number of its first visible row. A change of the selected or top row follows.
    virtual void OnRowsChanged(ControlId id, RowSplice splice) = 0;

    // The control gets the keyboard focus, an entry with its whole text selected.
    virtual void OnFocusWanted(ControlId id) = 0;
};

}  // namespace murvel
